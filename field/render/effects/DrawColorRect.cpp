#include "field/render/effects/DrawColorRect.h"

#include "engine/2d/Sprite.h"

namespace field {

namespace {

// One untextured sprite reused for every rectangle: each visit captures its
// own quad, so nothing is allocated per bar.
cocos2d::Sprite* colorRectBrush() {
    static cocos2d::Sprite* brush = [] {
        cocos2d::Sprite* sprite = cocos2d::Sprite::create();
        if (sprite != nullptr) {
            sprite->retain();
            sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        }
        return sprite;
    }();
    return brush;
}

}  // namespace

void drawColorRect(float x, float y, float width, float height, const cocos2d::Color3B& colour, uint8_t opacity) {
    if (width <= 0.0f || height <= 0.0f) return;
    cocos2d::Sprite* brush = colorRectBrush();
    if (brush == nullptr) return;
    brush->setTextureRect(cocos2d::Rect(0.0f, 0.0f, width, height));
    brush->setColor(colour);
    brush->setOpacity(opacity);
    brush->setPosition(cocos2d::Vec2(x, y));
    brush->visit();
}

}  // namespace field
