/*
 * Builds a row of character icon buttons and makes the first one current. characterIds must be set
 * before init, which collects all sprite frames, then creates one button per id, and adds the
 * swipe control and arrows only when there are at least two.
 */
#include "ui/CharaIconPager.h"

#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "ui/CustomButton.h"

namespace nsMenu {

namespace {

constexpr float kIconButtonSize = 40.0f;

}  // namespace

bool CharaIconPager::init(cocos2d::Node* host) {
    if (!cocos2d::Node::init() || characterIds == nullptr) return false;
    controlHost = host;
    pageHost = this;
    count = static_cast<int>(characterIds->size());
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    for (int c : *characterIds) {
        cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName("menu/chricon" + std::to_string(c));
        if (frame == nullptr) return false;
        // The pager holds its own reference, so a frame stays valid even if the cache drops it.
        frame->retain();
        iconFrames.push_back(frame);
    }
    for (int i = 0; i < count; ++i) {
        cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrame(iconFrames[static_cast<std::size_t>(i)]);
        if (sprite == nullptr) return false;
        sprite->setPosition(cocos2d::Vec2(kIconButtonSize / 2, kIconButtonSize / 2));
        CustomButton* icon = CustomButton::create(sprite, nullptr, nullptr);
        if (icon == nullptr) return false;
        icon->setContentSize(cocos2d::Size(kIconButtonSize, kIconButtonSize));
        const cocos2d::Size size = sprite->getContentSize();
        // Offsets by half the sprite size: with 40 by 40 sprites the first icon is at (132, -314),
        // the second at (172, -314).
        icon->setPosition(cocos2d::Vec2(112.0f + 40.0f * static_cast<float>(i) + size.width / 2, -294.0f - size.height / 2));
        // The tap passes on the position in the list, not the character id.
        icon->addClickEventListener([this, i](cocos2d::Ref*) { onIconTap(i); });
        addChild(icon);
        icons.push_back(icon);
    }
    if (count >= 2) {
        createSwipeControl();
        createArrows();
    }
    setCurrent(0);
    return true;
}

}  // namespace nsMenu
