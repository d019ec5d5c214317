/*
 * Converts interface coordinates, whose y runs downwards, into layer points with y upwards, and
 * paints sprites, boxes and text at such points. The drawing helpers borrow a node from the
 * caller's pool, set it up and call visit() themselves, so nothing is added to a scene here and
 * the order of calls decides what lies on top. A pool that returns null makes the helper draw
 * nothing.
 */
#include "battle/menu/BattleMenuDraw.h"

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpritePool.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "ui/widgets/LabelPool.h"

namespace {

// The design height of the interface and the row that splits the two
// frames of reference of text lines.
constexpr float kDrawDesignHeight = 320.0f;
constexpr float kDrawHalfHeight = 160.0f;
constexpr float kDrawTextSize = 12.0f;
// The wide-screen margins of the panel's button row.
constexpr float kDrWideButtonRightInset = 180.0f;
constexpr float kDrWideButtonScale = 1.25f;
constexpr float kDrWideButtonMargin = 32.0f;
constexpr float kDrWideButtonGap = 2.0f;
constexpr float kDrWideButtonLeftX = 30.0f;

}  // namespace

namespace battledraw {

cocos2d::Vec2 designTop(float x, float y) { return cocos2d::Vec2(contentOffsetX + x, kDrawDesignHeight - y); }

// Adding the visible origin matters when the visible area does not start at 0: with origin y -20
// and height 360, row 18 lands at 322, while designTop gives 302.
cocos2d::Vec2 visibleTop(float x, float y) {
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    return cocos2d::Vec2(contentOffsetX + x, director->getVisibleSize().height + director->getVisibleOrigin().y - y);
}

// The comparison is strict, so row 160 itself is placed from the design top.
cocos2d::Vec2 halfPlaced(float x, float y) { return y < kDrawHalfHeight ? visibleTop(x, y) : designTop(x, y); }

float wideE() {
    return 0.5f * cocos2d::Director::getInstance()->getVisibleOrigin().x + kDrWideButtonScale * wideVisibleRect.origin.x;
}

float wideR() { return std::trunc(layoutRect.getMaxX()); }

// The result leaves out contentOffsetX, which drawCharacterPanel adds. On the right the three
// insets make 214, so a visible width of 568 with both origins at 0 gives 354.
float wideButtonX(bool panelOnRight) {
    if (!panelOnRight) return kDrWideButtonLeftX;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    return std::trunc(director->getVisibleSize().width + director->getVisibleOrigin().x - kDrWideButtonRightInset -
                      kDrWideButtonScale * wideVisibleRect.origin.x - kDrWideButtonMargin - kDrWideButtonGap);
}

void drawScaledCell(cocos2d::SpritePool& pool, cocos2d::Texture2D* texture, const cocos2d::Rect& cell,
                    const cocos2d::Vec2& topLeft, float width, float height) {
    // Without the picture: a white box of the cell's size.
    cocos2d::Sprite* sprite = pool.take(
        texture, texture != nullptr ? cell : cocos2d::Rect(0, 0, cell.size.width, cell.size.height));
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    sprite->setPosition(topLeft);
    // An empty cell skips the scaling, which would divide by zero. A 16 x 16 cell drawn at 32 x 8
    // gets the scales 2 and 0.5.
    if (cell.size.width > 0.0f && cell.size.height > 0.0f) {
        sprite->setScale(width / cell.size.width, height / cell.size.height);
    }
    sprite->visit();
}

void drawCell(cocos2d::SpritePool& pool, cocos2d::Texture2D* texture, const cocos2d::Rect& cell,
              const cocos2d::Vec2& topLeft) {
    drawScaledCell(pool, texture, cell, topLeft, cell.size.width, cell.size.height);
}

void drawBox(cocos2d::SpritePool& pool, const cocos2d::Vec2& topLeft, float width, float height,
             const cocos2d::Color3B& colour, uint8_t alpha) {
    cocos2d::Sprite* box = pool.take(nullptr, cocos2d::Rect(0, 0, width, height));
    if (box == nullptr) return;
    box->setColor(colour);
    box->setOpacity(alpha);
    box->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    box->setPosition(topLeft);
    box->visit();
}

void drawText(LabelPool& labels, const std::string& text, const cocos2d::Vec2& point, const cocos2d::Vec2& anchor,
              const cocos2d::Color3B& colour) {
    cocos2d::Label* label = labels.take(text, kDrawTextSize);
    if (label == nullptr) return;
    label->setAnchorPoint(anchor);
    label->setPosition(point);
    label->setColor(colour);
    // Black text goes without the shadow, which would merge with the letters and thicken them.
    if (!(colour == cocos2d::Color3B::BLACK)) label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    label->visit();
}

}  // namespace battledraw
