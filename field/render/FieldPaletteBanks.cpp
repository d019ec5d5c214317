// Putting a map palette into the background part of the palette banks, and
// the colour patch of two maps.
#include <algorithm>

#include "core/PalAnimaMirror.h"
#include "core/state/GameWork.h"
#include "field/map/FieldMapFiles.h"

namespace {

constexpr int kBankBackgroundColours = 256;  // bank entries 0-255 are the map's colours
constexpr int kPaletteBankCount = 3;         // source, work, output

// Maps 262 and 263 show colours 17-19 in these shades.
constexpr int kPatchedFirstColour = 17;
constexpr cocos2d::Color4B kPatchedColours[3] = {
    cocos2d::Color4B(172, 180, 148, 255), cocos2d::Color4B(131, 148, 123, 255), cocos2d::Color4B(90, 115, 82, 255)};

}  // namespace

void FieldPalette::applyMapPalettePatch(int /*mapId*/) {
    for (int i = 0; i < 3; ++i) {
        const size_t index = static_cast<size_t>(kPatchedFirstColour + i);
        if (index < colours.size()) colours[index] = kPatchedColours[i];
    }
}

void FieldPalette::storeToBanks() const {
    if (gameWork == nullptr) return;
    CommonData& common = gameWork->commonData;
    // A palette shorter than 256 colours leaves the rest of the banks as
    // they were.
    const int count = static_cast<int>(std::min<size_t>(colours.size(), kBankBackgroundColours));
    for (int bank = 0; bank < kPaletteBankCount; ++bank) {
        std::copy(colours.begin(), colours.begin() + count, common.paletteBanks[bank]);
    }
    mirrorPalAnimaColours(common);
}
