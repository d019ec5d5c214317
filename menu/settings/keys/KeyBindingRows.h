// The eleven rows of the key binding window: the function each binding slot
// drives, its caption line and its glyph, and the mouse legend beside them.
#pragma once

#include <cstdint>
#include <string>

struct ConfigData;

namespace nsMenu {

inline constexpr int kKeyBindingSlotCount = 11;

struct KeyBindingRow {
    uint32_t padBit;         // the PadButton bit the slot's key drives
    int captionLine;         // line of the "opemanual" message file
    const char* fixedGlyph;  // the row's glyph frame; null for a face function
};

// The rows in slot order (the order of ConfigData::keyBindings).
const KeyBindingRow& keyBindingRow(int slot);

// The glyph frame of the face button that carries padBit: the assignments of
// the buttons A, B, Y, X are searched in that order; "menu/BtnA" when none does.
std::string padGlyphForFunction(const ConfigData& config, uint32_t padBit);

// The glyph frame of face-button slot (A, B, Y, X); "menu/BtnA" outside them.
std::string faceButtonGlyph(int slot);
// The glyph frame shown on the row of slot.
std::string keyBindingGlyph(const ConfigData& config, int slot);

// The two frames of the mouse legend: the primary button beside the decide
// and direction rows, the secondary beside the cancel row; they change places
// when the system swaps the buttons.
struct MouseLegendFrames {
    const char* primary;
    const char* secondary;
};
MouseLegendFrames mouseLegendFrames(bool buttonsSwapped);

}  // namespace nsMenu
