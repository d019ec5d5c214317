#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

class Texture2D;

// A texture and a rectangle in points (never trimmed or rotated).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPoints);
    bool init(Texture2D* texture, const Rect& rectInPoints);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    Size getOriginalSize() const { return _rect.size; }

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
};

}  // namespace cocos2d
