/*
 * Fills the Pager base with a row of character icons: it collects the pictures, places the icons,
 * adds the controls and selects the first page.
 */
#include "ui/widgets/party/CharaIconPager.h"

#include <string>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"

namespace nsMenu {

bool CharaIconPager::init(cocos2d::Node* host) {
    if (!cocos2d::Node::init() || characterIds == nullptr) return false;
    controlHost = host;
    pageHost = this;
    count = static_cast<int>(characterIds->size());
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (int c : *characterIds) {
        cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName("menu/chricon" + std::to_string(c));
        if (frame == nullptr) return false;
        // Retained so that the frame survives a purge of the sprite-frame cache.
        frame->retain();
        iconFrames.push_back(frame);
    }
    for (int i = 0; i < count; ++i) {
        // Icons stand 40 points apart: x is 112, 152, 192.
        if (!addIcon(i, cocos2d::Vec2(112.0f + 40.0f * static_cast<float>(i), -294.0f))) return false;
    }
    if (count >= 2) {
        createSwipeControl();
        createArrows();
    }
    setCurrent(0);
    return true;
}

}  // namespace nsMenu
