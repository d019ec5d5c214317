/*
 * Makes the parts the gallery pages share and wraps the sound and message calls they use. The
 * functions keep no state: a page calls them while it builds its content and attaches the buttons
 * and labels it gets back itself, while the status bar is attached here.
 */
#include "menu/gallery/GalleryPageKit.h"

#include "core/MsgData.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Layout.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

// A layout of size that shows nothing but takes the button's touches.
cocos2d::ui::Layout* transparentLayout(cocos2d::Size size) {
    cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
    if (layout == nullptr) return nullptr;
    layout->setContentSize(size);
    layout->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(cocos2d::Color3B(0, 0, 0));
    layout->setBackGroundColorOpacity(0);
    return layout;
}

}  // namespace

void playGalleryCursorSound() { playMenuSound(menusound::kCursor); }

void playGalleryRefusalSound() { playMenuSound(menusound::kRefusal); }

std::string galleryText(int slot, int line) {
    return msgData != nullptr ? msgData->getText(slot, line) : std::string();
}

// With a null content the bar is still returned but has no parent, so the caller must add or
// retain it to keep it alive.
nsMenu::StatusBar* addGalleryStatusBar(cocos2d::Node* content) {
    nsMenu::StatusBar* bar = nsMenu::StatusBar::create(std::string(), false, {}, {}, true);
    if (bar != nullptr && content != nullptr) content->addChild(bar);
    return bar;
}

cocos2d::Label* createGalleryLabel(const std::string& text, cocos2d::Vec2 position, cocos2d::Vec2 anchor) {
    return createShadowLabel(position, text, anchor, kGalleryFontSize);
}

nsMenu::CustomButton* createGalleryButton(cocos2d::Size size, float fingerY) {
    // Two separate layouts are made because a node can have only one parent.
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(transparentLayout(size), transparentLayout(size), nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    // If the finger sprite cannot be made, the button is returned all the same, without a
    // highlight.
    if (cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
        finger->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
        finger->setPosition(cocos2d::Vec2(0, fingerY));
        button->setFocusHighlight(finger);
    }
    return button;
}

// Sets the flag of this button only; it does not clear the flag of the button that had the focus
// before.
void showGalleryFocus(nsMenu::CustomButton* button) {
    if (button == nullptr) return;
    button->focused = true;
    button->updateVisual();
}
