// The sprite palettes of a character: its own palette written into a slot
// of the palette banks, and the 16 x 1 palette texture of the bitmap pass
// built from that slot.

#include "core/state/GameWork.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/Character.h"

namespace {

constexpr int kPalSpritePaletteBase = 256;  // sprite palette n starts at bank colour 256 + 16n
constexpr int kPalSpritePalettes = 64;
constexpr int kPalBankCount = 3;
constexpr int kPalOutputBank = 2;
constexpr int kPalWholePaletteMode = 1;  // OptionData::graphicMode: the palette replaces the art
// setSpritePaletteTriple: a weapon colour set is three colours written to
// the last three entries of a sprite palette.
constexpr int kPalWeaponColourTable = 1;  // CommonData::colorTables[1], "WeaponColor.bin"
constexpr int kPalWeaponSetColours = 3;
// A set fills entries 13, 14 and 15, the end of a 16-colour palette. A larger first entry or a
// longer set would run into the next slot's colours.
constexpr int kPalWeaponFirstEntry = 13;
constexpr const char* kPalPaletteSampler = "u_texture1";

const cocos2d::Color4B kPalTransparentBlack(0, 0, 0, 0);

bool palSameColour(const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool palValidSlot(int slot) { return slot >= 0 && slot < kPalSpritePalettes; }

// Every bank access here goes through this index, and it checks nothing: slot 2, entry 13 gives
// 256 + 32 + 13 = 301. Callers test the slot with palValidSlot first.
int palSpriteColour(int slot, int entry) { return kPalSpritePaletteBase + Character::kPaletteColours * slot + entry; }

}  // namespace

void Character::applyPaletteToSlot(int slot) {
    if (unloaded || ownPalette.empty()) return;
    // The slot is kept even when it is negative. refreshPaletteTexture then builds the texture
    // from ownPalette instead of a bank.
    paletteSlot = slot;
    if (slot < 0 || gameWork == nullptr) return;
    if (!palValidSlot(slot)) return;
    CommonData& common = gameWork->commonData;
    // A palette shorter than 16 colours leaves the slot's remaining entries as they were. All
    // banks get the same colour, so the output bank that slotPalette reads agrees with ownPalette
    // until something else writes there.
    for (size_t i = 0; i < ownPalette.size() && i < static_cast<size_t>(kPaletteColours); ++i) {
        for (int bank = 0; bank < kPalBankCount; ++bank) {
            common.paletteBanks[bank][palSpriteColour(slot, static_cast<int>(i))] = ownPalette[i];
        }
    }
}

// Outside whole-palette mode the result is a difference: an entry that still equals ownPalette
// becomes transparent black, and only a changed colour is passed on. Right after
// applyPaletteToSlot entries 1 to 15 are therefore all transparent. On false the caller's array is
// untouched.
bool Character::slotPalette(int slot, cocos2d::Color4B colours[kPaletteColours]) const {
    if (unloaded || !hasPaletteBitmaps || !palValidSlot(slot) || gameWork == nullptr) return false;
    const cocos2d::Color4B* bank = gameWork->commonData.paletteBanks[kPalOutputBank];
    for (int i = 0; i < kPaletteColours; ++i) colours[i] = kPalTransparentBlack;
    colours[0] = bank[palSpriteColour(slot, 0)];
    const bool whole = gameWork->optionData.graphicMode == kPalWholePaletteMode;
    for (int i = 1; i < kPaletteColours; ++i) {
        const cocos2d::Color4B& shown = bank[palSpriteColour(slot, i)];
        if (whole) {
            colours[i] = shown;
            continue;
        }
        // Entries past the end of ownPalette have nothing to be compared with and stay
        // transparent.
        if (static_cast<size_t>(i) >= ownPalette.size()) break;
        colours[i] = palSameColour(shown, ownPalette[static_cast<size_t>(i)]) ? kPalTransparentBlack : shown;
    }
    return true;
}

void Character::setPaletteFromSlot(int slot) {
    cocos2d::Color4B colours[kPaletteColours];
    if (slotPalette(slot, colours)) setPaletteTexture(colours);
}

void Character::refreshPaletteTexture() {
    if (paletteSlot >= 0) {
        setPaletteFromSlot(paletteSlot);
        return;
    }
    // With no slot there are no bank colours to compare, so the texture is fully transparent
    // unless the whole palette replaces the art.
    cocos2d::Color4B colours[kPaletteColours];
    for (cocos2d::Color4B& c : colours) c = kPalTransparentBlack;
    if (gameWork != nullptr && gameWork->optionData.graphicMode == kPalWholePaletteMode) {
        for (size_t i = 0; i < ownPalette.size() && i < static_cast<size_t>(kPaletteColours); ++i) colours[i] = ownPalette[i];
    }
    setPaletteTexture(colours);
}

void Character::setPaletteTexture(cocos2d::Color4B colours[kPaletteColours]) {
    if (unloaded || !hasPaletteBitmaps) return;
    // Entry 0 is forced transparent in the caller's own array, whatever colour the bank held.
    colours[0].a = 0;
    if (programState == nullptr) return;
    cocos2d::Texture2D* texture = palette_.show(colours, kPaletteColours);
    if (texture == nullptr) return;
    programState->setUniformTexture(kPalPaletteSampler, texture);
    paletteTexture_ = texture;
}

// Set k starts at table entry 3k: k = 4 copies entries 12 to 14 and needs a table of at least 15.
// An incomplete set is not written at all. Only the banks change here, not a texture. It must
// follow applyPaletteToSlot, which would overwrite entries 13 to 15 of a full palette.
void setSpritePaletteTriple(int slot, int k) {
    if (gameWork == nullptr || !palValidSlot(slot) || k < 0) return;
    CommonData& common = gameWork->commonData;
    const std::vector<cocos2d::Color4B>& table = common.colorTables[kPalWeaponColourTable];
    const size_t first = static_cast<size_t>(k) * kPalWeaponSetColours;
    if (first + kPalWeaponSetColours > table.size()) return;
    for (int i = 0; i < kPalWeaponSetColours; ++i) {
        for (int bank = 0; bank < kPalBankCount; ++bank) {
            common.paletteBanks[bank][palSpriteColour(slot, kPalWeaponFirstEntry + i)] = table[first + static_cast<size_t>(i)];
        }
    }
}
