// The per-frame colour effects of the object update: the party members'
// colour pulse and the two sprite-palette rotations.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/frame/BattlePalettePulse.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/runtime/Bgr555.h"
#include "core/state/BattleData.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace {

namespace ou = objupdate;

constexpr int kPulseWorkBank = 1, kPulseOutputBank = 2;  // the pulse and rotations change both
constexpr int kPulseSpritePaletteBase = 256;  // sprite palette s: colours 256 + 16 s of a bank
constexpr int kPulseRowColours = 16;
constexpr int kPulseFirstSlot = 8;            // paletteSlots 8-11: the party pulse by sprite palette 0-3
constexpr uint32_t kPulseStopPalette = 4;     // a member on sprite palette 4 ends the pass
constexpr int kPulseColourA = 1, kPulseColourB = 12;  // the two colours the pulse sets
constexpr uint32_t kPulsePhaseStep = 2;       // bytes per colour word
constexpr uint32_t kPulsePhaseEnd = 124;      // 62 colours a cycle
constexpr int kPulseMembers = 3;
constexpr int kRotationSlot = 12;             // paletteSlots 12: the first rotation's palette
constexpr int kRotationFirst = 1, kRotationLast = 12;
constexpr int kRotationRowLast = 15;
constexpr uint32_t kRotationRowMask = 0x0F;
// Start of each pulse kind's cycle in the colour table (kinds 0-15, others 0).
constexpr uint32_t kPulseStartOffsets[16] = {0, 0, 0, 0, 0, 0, 0x174, 0x1F0, 0, 0, 0, 0xF8, 0x7C, 0, 0, 0};

// Colours first..last of a bank move up one place, the last to first.
void rotateColours(CommonData& common, int base, int first, int last) {
    if (base < 0 || base + last >= CommonData::kPaletteColors || first >= last) return;
    for (int bank : {kPulseWorkBank, kPulseOutputBank}) {
        cocos2d::Color4B* row = common.paletteBanks[bank] + base;
        const cocos2d::Color4B moved = row[last];
        for (int k = last; k > first; --k) row[k] = row[k - 1];
        row[first] = moved;
    }
}

}  // namespace

void bframe::pulsePartyColours(SceneBattle& sb) {
    if (sb.rd8(ou::kNoPartyPulse) != 0) return;
    CommonData& common = sb.gameWork->commonData;
    for (int m = 0; m < kPulseMembers; ++m) {
        const uint32_t mm = static_cast<uint32_t>(m);
        if (sb.rd8(ou::kPulseOn + mm) == 0) continue;
        const uint32_t p = sb.rd8(ou::kSpriteAttribute + mm) >> 1;
        if (p == kPulseStopPalette) return;
        if (p > kPulseStopPalette) continue;  // no pulse slot for this palette
        const uint32_t kind = sb.rd8(ou::kPulseKind + mm);
        const uint32_t phase = sb.rd8(ou::kPulsePhase + mm);
        const uint32_t start = kind < 16 ? kPulseStartOffsets[kind] : 0;
        int r = 0, g = 0, b = 0;
        bgr555ToRgb(static_cast<uint16_t>(sb.rd16(ou::kPulseColours + start + phase)), r, g, b);
        const cocos2d::Color4B c(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
        const int base = kPulseSpritePaletteBase + kPulseRowColours * sb.gameWork->battleData.paletteSlots[kPulseFirstSlot + p];
        for (int bank : {kPulseWorkBank, kPulseOutputBank}) {
            for (int k : {kPulseColourA, kPulseColourB}) {
                if (base + k >= 0 && base + k < CommonData::kPaletteColors) common.paletteBanks[bank][base + k] = c;
            }
        }
        const uint32_t next = phase + kPulsePhaseStep;
        sb.wr8(ou::kPulsePhase + mm, next >= kPulsePhaseEnd ? 0 : next);
    }
}

void bframe::rotateSpritePalettes(SceneBattle& b) {
    if (b.rd8(ou::kRotationOn) == 0) return;
    const uint32_t countdown = (b.rd8(ou::kRotationCountdown) - 1) & 0xFF;
    b.wr8(ou::kRotationCountdown, countdown);
    if (countdown != 0) return;
    b.wr8(ou::kRotationCountdown, b.rd8(ou::kRotationPeriod));
    CommonData& common = b.gameWork->commonData;
    const int32_t* slots = b.gameWork->battleData.paletteSlots;
    rotateColours(common, kPulseSpritePaletteBase + kPulseRowColours * slots[kRotationSlot], kRotationFirst, kRotationLast);
    if (b.rd8(ou::kSecondRotationOn) == 0) return;
    const uint32_t selector = b.rd8(ou::kSecondRotationSelector);
    const uint32_t entry = selector >> 4;
    if (entry > static_cast<uint32_t>(kRotationSlot)) return;  // paletteSlots has 13 entries
    rotateColours(common, kPulseRowColours * slots[entry], static_cast<int>(selector & kRotationRowMask), kRotationRowLast);
}
