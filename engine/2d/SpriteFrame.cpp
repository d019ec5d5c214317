/*
 * Keeps a texture referenced while the frame lives; init() refuses a null one, so a frame from
 * createWithTexture() has a texture to give a sprite.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPoints) {
    return createWithInit<SpriteFrame>(texture, rectInPoints);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPoints) {
    if (texture == nullptr) return false;
    safeAssign(_texture, texture);
    _rect = rectInPoints;
    return true;
}

SpriteFrame::~SpriteFrame() { CC_SAFE_RELEASE(_texture); }

}  // namespace cocos2d
