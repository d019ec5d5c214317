/*
 * Assembles a CustomButton from a frame sprite and a coloured layout, each carrying its own
 * centred icon. As the icons are children of those two pictures and not of the button, they appear
 * and vanish with them.
 */
#include "ui/widgets/IconButton.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/Layout.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"

namespace {

// A sprite of frameName centred on parent; nothing when the frame is missing.
void addCentredIcon(cocos2d::Node* parent, const std::string& frameName) {
    cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(frameName);
    if (icon == nullptr) return;
    const cocos2d::Size& size = parent->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    parent->addChild(icon);
}

}  // namespace

nsMenu::CustomButton* createIconButton(const std::string& frameName, const std::string& iconName,
                                       const std::string& pressedIconName,
                                       const std::function<void(cocos2d::Ref*)>& onClick) {
    cocos2d::Sprite* base = cocos2d::Sprite::createWithSpriteFrameName(frameName);
    if (base == nullptr) return nullptr;
    const cocos2d::Size size = base->getContentSize();
    base->setPosition(size.width / 2, size.height / 2);
    cocos2d::ui::Layout* pressedLook = createColorLayout(nsMenu::pressedHighlightColor);
    if (pressedLook == nullptr) return nullptr;
    // Must precede the icons, since addCentredIcon takes the centre from the parent's current
    // size.
    pressedLook->setContentSize(size);
    // hideNormal keeps its default of false, so the frame and its icon stay visible beneath the
    // translucent pressed look.
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(base, pressedLook, nullptr);
    if (button == nullptr) return nullptr;
    // An empty function is not installed, because calling one would throw.
    if (onClick) button->addClickEventListener(onClick);
    addCentredIcon(base, iconName);
    addCentredIcon(pressedLook, pressedIconName);
    return button;
}
