#include "menu/settings/keys/KeyBindingRows.h"

#include <iterator>

#include "core/state/ConfigData.h"

namespace nsMenu {

namespace {

// Slot -> the function, caption and glyph of its row; both shoulder rows
// share the shoulder caption.
constexpr KeyBindingRow kKeyBindingRows[kKeyBindingSlotCount] = {
    {0x80, 2, nullptr},               // decide
    {0x08, 3, nullptr},               // cancel
    {0x01, 4, nullptr},               // face function Y
    {0x40, 5, nullptr},               // face function X
    {0x20, 6, "menu/BtnL"},           // L
    {0x10, 6, "menu/BtnR"},           // R
    {0x02, 18, "menu/BtnStart"},      // start
    {0x800, 9, "menu/BtnUp"},         // up
    {0x200, 10, "menu/BtnLeft"},      // left
    {0x100, 11, "menu/BtnRight"},     // right
    {0x400, 12, "menu/BtnDown"},      // down
};

// Glyph of each physical face button, in the order of ConfigData::padAssignments.
constexpr const char* kKeyBindingFaceGlyphs[] = {"menu/BtnA", "menu/BtnB", "menu/BtnY", "menu/BtnX"};

}  // namespace

const KeyBindingRow& keyBindingRow(int slot) {
    if (slot < 0 || slot >= kKeyBindingSlotCount) slot = 0;
    return kKeyBindingRows[slot];
}

std::string padGlyphForFunction(const ConfigData& config, uint32_t padBit) {
    for (size_t i = 0; i < std::size(kKeyBindingFaceGlyphs); ++i) {
        if ((static_cast<uint32_t>(config.padAssignments[i]) & padBit) != 0) return kKeyBindingFaceGlyphs[i];
    }
    return kKeyBindingFaceGlyphs[0];
}

std::string faceButtonGlyph(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= std::size(kKeyBindingFaceGlyphs)) slot = 0;
    return kKeyBindingFaceGlyphs[slot];
}

std::string keyBindingGlyph(const ConfigData& config, int slot) {
    const KeyBindingRow& row = keyBindingRow(slot);
    return row.fixedGlyph != nullptr ? row.fixedGlyph : padGlyphForFunction(config, row.padBit);
}

MouseLegendFrames mouseLegendFrames(bool buttonsSwapped) {
    if (buttonsSwapped) return {"menu/MouseRight", "menu/MouseLeft"};
    return {"menu/MouseLeft", "menu/MouseRight"};
}

}  // namespace nsMenu
