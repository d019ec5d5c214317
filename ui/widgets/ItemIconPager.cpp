/*
 * Builds the pager's row of category icons from frames already in the sprite frame cache. Names
 * and positions come from virtual methods, so a subclass can change the row and still use this
 * init.
 */
#include "ui/widgets/ItemIconPager.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"

namespace nsMenu {

namespace {

constexpr float kPreviewScale = 0.8f;

}  // namespace

std::vector<std::string> ItemIconPager::iconFrameNames() const {
    return {"menu/ITEM_ICON_16", "menu/ITEM_ICON_13", "menu/ITEM_ICON_14",
            "menu/ITEM_ICON_15", "menu/ITEM_ICON_17", "menu/ITEM_ICON_18"};
}

cocos2d::Vec2 ItemIconPager::iconPosition(int i) const {
    // Icons stand 48 apart: icon 0 at x = 110, icon 5 at 350.
    return cocos2d::Vec2(110.0f + 48.0f * static_cast<float>(i), -288.0f);
}

bool ItemIconPager::init(cocos2d::Node* host, bool empty) {
    if (!cocos2d::Node::init()) return false;
    controlHost = host;
    pageHost = this;
    // An empty pager keeps its hosts but gets no icons, swipe control or arrows.
    if (empty) return true;

    const std::vector<std::string> names = iconFrameNames();
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (frame == nullptr) return false;
        // iconFrames holds plain pointers, so this reference keeps a frame alive if the cache
        // drops it.
        frame->retain();
        iconFrames.push_back(frame);
    }
    count = static_cast<int>(iconFrames.size());
    for (int i = 0; i < count; ++i) {
        if (!addIcon(i, iconPosition(i))) return false;
    }
    createSwipeControl();
    createArrows();
    setCurrent(0);
    // Comes after the inherited setup calls because previews is not filled here; null entries are
    // skipped.
    for (cocos2d::Sprite* preview : previews) {
        if (preview != nullptr) preview->setScale(kPreviewScale);
    }
    return true;
}

}  // namespace nsMenu
