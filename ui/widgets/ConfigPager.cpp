/*
 * Builds a pager whose page icons are dots, each a button that reports its index to onIconTap.
 * setCurrent repaints the row by swapping frames on the existing sprites, so init calls it only
 * after the dots are made.
 */
#include "ui/widgets/ConfigPager.h"

#include "engine/2d/Sprite.h"
#include "ui/widgets/CustomButton.h"

namespace nsMenu {

namespace {

constexpr int kDotPitch = 54;
constexpr float kDotY = -302.0f;
constexpr float kDotButtonSize = 40.0f;

}  // namespace

bool ConfigPager::init(cocos2d::Node* host, int dotCount) {
    if (!cocos2d::Node::init()) return false;
    controlHost = host;
    pageHost = this;
    count = dotCount;
    // Centres the row on x = 240 together with the 6 added below: three dots give x0 = 240 - (162
    // - 42) / 2 = 180 and centres at 186, 240 and 294.
    const int x0 = 240 - (kDotPitch * count - 42) / 2;
    for (int i = 0; i < count; ++i) {
        cocos2d::Sprite* dot = cocos2d::Sprite::createWithSpriteFrameName("menu/dotWhite");
        if (dot == nullptr) return false;
        dot->setPosition(cocos2d::Vec2(kDotButtonSize / 2, kDotButtonSize / 2));
        CustomButton* button = CustomButton::create(dot, nullptr, nullptr);
        if (button == nullptr) return false;
        // Replaces the size that create took from the dot, giving a 40 x 40 touch area with the
        // dot in its middle.
        button->setContentSize(cocos2d::Size(kDotButtonSize, kDotButtonSize));
        button->setPosition(cocos2d::Vec2(static_cast<float>(x0 + kDotPitch * i + 6), kDotY));
        button->addClickEventListener([this, i](cocos2d::Ref*) { onIconTap(i); });
        addChild(button);
        icons.push_back(button);
    }
    createSwipeControl();
    createArrows();
    setCurrent(0);
    return true;
}

void ConfigPager::setCurrent(int index) {
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        CustomButton* dot = icons[static_cast<std::size_t>(i)];
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(dot->normalNode)) {
            sprite->setSpriteFrame(i == index ? "menu/dotWhite" : "menu/dotBlack");
        }
        dot->setEnabled(i != index);
    }
}

}  // namespace nsMenu
