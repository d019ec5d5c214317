// The buttons the two battle lists share: frame sprites, tab-like buttons
// and the return button.
#include <cstdio>

#include "battle/menu/BattleListMenuBase.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/CustomButton.h"

namespace nsBattleListMenu {

namespace {

const cocos2d::Vec2 kReturnTopLeft(438.0f, -168.0f);  // in the list node
constexpr int kCancelKeyEvent = 6;

}  // namespace

cocos2d::Sprite* createFrameSprite(const std::string& name) {
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame != nullptr ? cocos2d::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// A tab or return button from frame names; sprites stand with their
// bottom-left corner on the button's origin.
nsMenu::CustomButton* createFrameButton(const std::string& normalName, const std::string& pressedName) {
    cocos2d::Sprite* normal = createFrameSprite(normalName);
    if (normal == nullptr) normal = cocos2d::Sprite::create();
    cocos2d::Sprite* pressed = pressedName.empty() ? nullptr : createFrameSprite(pressedName);
    for (cocos2d::Sprite* sprite : {normal, pressed}) {
        if (sprite == nullptr) continue;
        const cocos2d::Size size = sprite->getContentSize();
        sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(normal->getContentSize());
    button->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    return button;
}

nsMenu::CustomButton* createListReturnButton(BattleListMenuBase* list) {
    nsMenu::CustomButton* button = createFrameButton("battle/ReturnOff", "battle/ReturnOn");
    if (button == nullptr) return nullptr;
    button->setPosition(kReturnTopLeft);
    button->addClickEventListener([list](cocos2d::Ref*) { list->reportReturn(); });
    addInputGlyph(button, PadButton::kCancel, kCancelKeyEvent);
    list->listNode->addChild(button);
    return button;
}

}  // namespace nsBattleListMenu
