#include "field/EventIconMark.h"

#include <string>

#include "core/files/UiTextureCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpritePool.h"
#include "engine/base/Create.h"

namespace {

constexpr int kMarkFramePixels = 18;  // frames of the strip, side by side
constexpr int kMarkOriginY = 224;     // the console picture's height

// The mark's picture name, made once: it is longer than a string holds
// without the heap, and the mark is drawn every frame it shows.
const std::string& markTextureName() {
    static const std::string name("exclamation_mark");
    return name;
}

// The mark's sprite, the same one every frame. Kept for the program's life
// and never destroyed: the engine may be gone before statics are.
cocos2d::SpritePool& markSprites() {
    static auto* pool = new cocos2d::SpritePool();
    return *pool;
}

}  // namespace

EventIconMark* EventIconMark::create() { return cocos2d::createWithInit<EventIconMark>(); }

bool EventIconMark::init() {
    if (!cocos2d::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void EventIconMark::update(float) {}

void EventIconMark::onEnter() {
    cocos2d::Layer::onEnter();
    entered = 1;
}

void EventIconMark::onExit() {
    cocos2d::Layer::onExit();
    entered = 0;
}

void drawEventIconMark(int x, int y, int frame) {
    cocos2d::Texture2D* texture = getUiTexture(markTextureName());
    if (texture == nullptr) return;
    const cocos2d::Rect rect(static_cast<float>(kMarkFramePixels * frame), 0.0f, kMarkFramePixels, kMarkFramePixels);
    cocos2d::Sprite* sprite = markSprites().take(texture, rect);
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    sprite->setPosition(static_cast<float>(x), static_cast<float>(kMarkOriginY - y));
    sprite->setScale(1.0f);
    sprite->visit();
}
