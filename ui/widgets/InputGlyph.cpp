/*
 * Shows one control's sign as a single child node and replaces that child when the player changes
 * between keyboard and pad. The update scheduled in init compares the hand last used with the one
 * shown, and show does the rebuilding.
 */
#include "ui/widgets/InputGlyph.h"

#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/ButtonGlyph.h"
#include "ui/widgets/KeyCap.h"
#include "ui/widgets/UiHelpers.h"

InputGlyph* InputGlyph::create(uint32_t button, int keyEvent) {
    return cocos2d::createWithInit<InputGlyph>(button, keyEvent);
}

bool InputGlyph::init(uint32_t buttonBit, int event) {
    if (!Node::init()) return false;
    button = buttonBit;
    keyEvent = event;
    // Needed before the first update: keyCapShown starts as false, so for a pad player update
    // would see no change and build nothing.
    show(currentVirtualController().keyboardLastUsed());
    scheduleUpdate();
    return true;
}

void InputGlyph::update(float /*dt*/) {
    const bool keyboard = currentVirtualController().keyboardLastUsed();
    if (keyboard != keyCapShown) show(keyboard);
}

void InputGlyph::show(bool keyCap) {
    if (shown != nullptr) shown->removeFromParent();
    // Cleared at once, so a failed creation below leaves null and not a pointer to the removed
    // node.
    shown = nullptr;
    // Recorded even when no picture can be made, so update does not try again on each frame.
    keyCapShown = keyCap;
    if (keyCap) {
        shown = createKeyCap(boundKeyName(button));
        if (shown != nullptr) shown->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    } else if (const char* frame = buttonGlyphFrame(keyEvent, true)) {
        shown = cocos2d::Sprite::createWithSpriteFrameName(frame);
    }
    if (shown == nullptr) return;
    // A sign fading with its button fades whichever picture it shows.
    if (isCascadeOpacityEnabled()) {
        // Set on the whole subtree, since a node without the cascade would not pass the fade to
        // its own children.
        forEachNodeRecursive(shown, [](cocos2d::Node* n) { n->setCascadeOpacityEnabled(true); });
    }
    addChild(shown);
}

InputGlyph* addInputGlyph(cocos2d::Node* node, uint32_t button, int keyEvent) {
    if (node == nullptr) return nullptr;
    InputGlyph* glyph = InputGlyph::create(button, keyEvent);
    if (glyph == nullptr) return nullptr;
    const cocos2d::Size& size = node->getContentSize();
    glyph->setPosition(size.width * 0.5f, size.height);
    glyph->setTag(keyEvent);
    node->addChild(glyph);
    return glyph;
}
