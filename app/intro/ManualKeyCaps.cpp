#include "app/intro/ManualKeyCaps.h"

#include <algorithm>

#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/settings/keys/KeyNames.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/UiHelpers.h"

namespace {

// The glyph rows' functions as binding slots: decide, cancel, the menu
// button, dash, the two page keys, the page keys again (skip), start and
// the four directions.
constexpr std::array<int, OpeManualScene::kGlyphRows> kManualKeySlots = {0, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 10};
constexpr int kManualKeySlotCount = 11;

// A cap as high as a glyph (16 points), at least as wide, with room
// around the name.
constexpr float kKeyCapHeight = 16.0f;
constexpr float kKeyCapMinWidth = 16.0f;
constexpr float kKeyCapPadding = 4.0f;
constexpr float kKeyCapFontSize = 10.0f;
const cocos2d::Color4B kKeyCapFace(70, 78, 120, 255);

}  // namespace

std::array<int, OpeManualScene::kGlyphRows> manualKeySlots() { return kManualKeySlots; }

std::array<std::string, OpeManualScene::kGlyphRows> manualKeyNames(const int32_t* keyBindings,
                                                                   const std::vector<std::string>& names) {
    std::array<std::string, OpeManualScene::kGlyphRows> result;
    if (keyBindings == nullptr) return result;
    for (size_t row = 0; row < result.size(); ++row) {
        const int slot = kManualKeySlots[row];
        if (slot >= 0 && slot < kManualKeySlotCount) result[row] = nsMenu::keyNameFor(keyBindings[slot], names);
    }
    return result;
}

cocos2d::Node* createManualKeyCap(const std::string& name) {
    cocos2d::ui::Layout* cap = createColorLayout(kKeyCapFace);
    if (cap == nullptr) return nullptr;
    cocos2d::Label* label = createShadowLabel(cocos2d::Vec2::ZERO, name, cocos2d::Vec2(0.5f, 0.5f), kKeyCapFontSize);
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
