/*
 * Turns a button-word bit into a small drawn key. The bit is looked up in the slot table, the slot
 * picks a key code from the settings' bindings, the code becomes a name, and the name is set on a
 * coloured cap. The slot is used directly as the index into keyBindings, so the table's order must
 * match that array's.
 */
#include "ui/widgets/KeyCap.h"

#include <algorithm>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "ui/input/PadButton.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/UiHelpers.h"

namespace {

// The functions of the eleven binding slots, in slot order.
constexpr uint32_t kKeySlotButtons[] = {
    PadButton::kDecide, PadButton::kCancel, PadButton::kY,    PadButton::kX,     PadButton::kL,    PadButton::kR,
    PadButton::kStart,  PadButton::kUp,     PadButton::kLeft, PadButton::kRight, PadButton::kDown,
};

// A cap as high as a glyph (16 points), at least as wide, with room
// around the name.
constexpr float kKeyCapHeight = 16.0f;
constexpr float kKeyCapMinWidth = 16.0f;
constexpr float kKeyCapPadding = 4.0f;
constexpr float kKeyCapFontSize = 10.0f;
const cocos2d::Color4B kKeyCapFace(70, 78, 120, 255);

// "keyboard.txt", read on first use; a game without it reads it again at
// the next use.
const std::vector<std::string>& glyphKeyNames() {
    static std::vector<std::string> names;
    if (names.empty()) names = nsMenu::loadKeyNames();
    return names;
}

}  // namespace

int keyBindingSlotOfButton(uint32_t button) {
    for (size_t slot = 0; slot < std::size(kKeySlotButtons); ++slot) {
        if (kKeySlotButtons[slot] == button) return static_cast<int>(slot);
    }
    return -1;
}

std::string boundKeyName(uint32_t button) {
    const int slot = keyBindingSlotOfButton(button);
    // The slot test keeps -1 from being used as an array index.
    if (slot < 0 || gameWork == nullptr) return "";
    return nsMenu::keyNameFor(gameWork->commonData.configData.keyBindings[slot], glyphKeyNames());
}

cocos2d::Node* createKeyCap(const std::string& name) {
    cocos2d::ui::Layout* cap = createColorLayout(kKeyCapFace);
    if (cap == nullptr) return nullptr;
    cocos2d::Label* label = createShadowLabel(cocos2d::Vec2::ZERO, name, cocos2d::Vec2(0.5f, 0.5f), kKeyCapFontSize);
    // A name 20 points wide gives a cap of 20 + 8 = 28; a name of 8 or less, or no label at all,
    // gives the minimum of 16.
    const float width =
        std::max(kKeyCapMinWidth, (label != nullptr ? label->getContentSize().width : 0.0f) + 2 * kKeyCapPadding);
    cap->setContentSize(cocos2d::Size(width, kKeyCapHeight));
    cap->setAnchorPoint(cocos2d::Vec2(0, 0.5f));
    if (label != nullptr) {
        label->setPosition(cocos2d::Vec2(width / 2, kKeyCapHeight / 2));
        cap->addChild(label);
    }
    return cap;
}

cocos2d::Node* addKeyCapGlyph(cocos2d::Node* node, uint32_t button, int tag) {
    if (node == nullptr) return nullptr;
    // A button without a key name still gets a cap, a blank one.
    cocos2d::Node* cap = createKeyCap(boundKeyName(button));
    if (cap == nullptr) return nullptr;
    const cocos2d::Size& size = node->getContentSize();
    // Replaces the left-middle anchor from createKeyCap, so half the cap's height stands above the
    // node's top edge.
    cap->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    cap->setPosition(size.width * 0.5f, size.height);
    cap->setTag(tag);
    node->addChild(cap);
    return cap;
}
