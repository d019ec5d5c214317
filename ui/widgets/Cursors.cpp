/*
 * Makes the menus' stretchable focus cursor and separator lines from atlas frames, leaving
 * placement in a parent to the caller.
 */
#include "ui/widgets/Cursors.h"

#include "engine/ui/Scale9Sprite.h"

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;

cocos2d::ui::Scale9Sprite* createFocusCursor(const Size& size) {
    // Only the one-texel centre at (4, 4) stretches, so the corners keep their size.
    auto* cursor = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("menu/CursorG", Rect(4, 4, 1, 1));
    if (cursor == nullptr) return nullptr;
    cursor->setContentSize(size);
    return cursor;
}

cocos2d::ui::Scale9Sprite* createSeparator(const Rect& area) {
    auto* line = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("menu/Separator", Rect(1, 0, 1, 3));
    if (line == nullptr) return nullptr;
    line->setAnchorPoint(Vec2(0.0f, 1.0f));
    const float x = area.origin.x;
    const float y = area.origin.y;
    const float width = area.size.width;
    const float height = area.size.height;
    if (width >= height) {
        line->setContentSize(Size(width, height));
        line->setPosition(Vec2(x, y));
    } else {
        // Turned about its top-left anchor, the line runs upwards, hence the start at the area's
        // bottom: an area at (10, 100) of 2 x 50 gets a 50 x 2 line placed at (10, 50).
        line->setRotation(-90.0f);
        line->setContentSize(Size(height, width));
        line->setPosition(Vec2(x, y - height));
    }
    return line;
}
