// The battle event's palette-animation op: sets up one of the channels
// 4-11 from seven operand bytes, borrows a target unit's sprite colours
// for the palette-swap animations and spreads animations of 32 colours or
// more over the free channels 15-12, one sprite palette each.
#include <algorithm>
#include <iterator>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventBytes.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleDisplayOpAddresses.h"
#include "battle/event/ops/BattleEventPalAnimaOp.h"
#include "core/map/Work27000.h"
#include "core/state/BattleState.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"

namespace bpalanimaop {

constexpr int kOperands = 7;
constexpr int kTopChannel = 11;          // b5 & 7 counts down from channel 11
constexpr uint32_t kChannelPick = 0x07;
constexpr uint32_t kStepBits = 0xF8;
constexpr uint32_t kTypeBits = 0xF0;
constexpr uint32_t kLowNibble = 0x0F;
constexpr int kRowShift = 4;
constexpr int kRowColours = 16;
constexpr uint32_t kSpriteHalf = 0x80;   // first colours 0x80-0xFF lie in the sprite palettes
constexpr int kSpriteColours = 256;      // the sprite palettes follow the 256 background colours
constexpr int32_t kUnused = 0xFF;        // a target or level byte meaning "none"

// Events whose animation stays stopped when it has no target.
constexpr int kStoppedWithoutTarget[] = {0x44, 0x5C, 0x69};
// Events whose palette-swap animation (kind 5) takes a target's colours.
constexpr int kTargetColourEvents[] = {0x88, 0x89, 0x8A};
constexpr int32_t kSwapType = 0x50;
constexpr int kUnits = 11;
constexpr uint32_t kFirstUnitBit = 0x8000;
// The sprite palette of a unit: bits 1-3 of its palette attribute. Only
// eight sprite palettes exist, so the attribute is masked to them.
constexpr uint32_t kAttributePaletteMask = 0x07;
constexpr int kSpriteRowFirst = 8;       // paletteRowMap entries 8-15 are the sprite palettes
constexpr int kUntargetedRow = 9;
constexpr int kSwappedRow = 12;          // the sprite palette the borrowed colours go to
constexpr int kUnitRowMap = 555;         // on this map a monster's row is its unit number + 5
constexpr int kUnitRowBias = 5;
constexpr int kFirstMonster = 3;
constexpr int kWorkBank = 1;

// Rows whose animation may run on over the following sprite palettes.
constexpr int kSpreadRows[] = {9, 10, 13, 14};
constexpr int kSpreadMinBlocks = 2;       // 32 colours or more
constexpr int kSpreadChannels[] = {15, 14, 13, 12};
constexpr int kLastRow = 15;              // paletteRowMap has sixteen rows

bool isOneOf(int v, const int* first, const int* last) { return std::find(first, last, v) != last; }

using bevbytes::eventIdByte;

// The first colour of sprite palette `row` (an index into paletteRowMap).
int spriteRowColour(const GameWork& g, int row) { return kSpriteColours + kRowColours * g.battleData.paletteRowMap[row]; }

// Copies the colours of the target's sprite palette over sprite palette
// 12 in the work bank.
void borrowTargetColours(SceneBattle& b) {
    const int32_t mask = b.state->at(BattleState::kTargetMask);
    int row = kUntargetedRow;
    for (int u = 0; u < kUnits; ++u) {
        if ((static_cast<uint32_t>(mask) & (kFirstUnitBit >> u)) == 0) continue;
        if (b.play != nullptr && b.play->mapId == kUnitRowMap && u >= kFirstMonster) {
            row = u + kUnitRowBias;
        } else {
            row = static_cast<int>((b.rd8(dispimage::kUnitPaletteAttribute + static_cast<uint32_t>(u)) >> 1) & kAttributePaletteMask) +
                  kSpriteRowFirst;
        }
        break;
    }
    CommonData& common = b.gameWork->commonData;
    const int from = spriteRowColour(*b.gameWork, row);
    const int to = spriteRowColour(*b.gameWork, kSwappedRow);
    for (int c = 0; c < kRowColours; ++c) {
        if (from + c < 0 || from + c >= CommonData::kPaletteColors || to + c < 0 || to + c >= CommonData::kPaletteColors) continue;
        common.paletteBanks[kWorkBank][to + c] = common.paletteBanks[kWorkBank][from + c];
    }
}

// Runs the animation of channel `r` on over the sprite palettes after
// `row`, sixteen colours a free channel, until it fits or no channel is
// free. Rows past the last sprite palette are not spread to.
void spreadAnimation(SceneBattle& b, PalAnimaChannel& r, int row) {
    PalAnimaChannel* channels = b.gameWork->commonData.palAnimaChannels;
    const int blocks = r.count >> kRowShift;
    for (int j = 1; j < blocks; ++j) {
        if (row + j > kLastRow) return;
        PalAnimaChannel* free = nullptr;
        for (int c : kSpreadChannels) {
            if (channels[c].type == 0) {
                free = &channels[c];
                break;
            }
        }
        if (free == nullptr) return;
        *free = r;
        free->firstColour = kRowColours * (b.gameWork->battleData.paletteRowMap[row + j] + kRowColours);
        free->count = std::min(r.count - kRowColours, kRowColours);
        r.count -= kRowColours;
    }
}

}  // namespace bpalanimaop

void bevent::eventOpSetPalAnimaChannel(SceneBattle& b, int) {
    using namespace bpalanimaop;
    uint32_t op[kOperands];
    for (int i = 0; i < kOperands; ++i) op[i] = static_cast<uint32_t>(bevent::eventOperand(b, i));
    PalAnimaChannel& r = b.gameWork->commonData.palAnimaChannels[kTopChannel - static_cast<int>(op[5] & kChannelPick)];
    const int row = static_cast<int>(op[1] >> kRowShift);
    r.type = static_cast<int32_t>(op[0] & kTypeBits);
    r.p6 = static_cast<int32_t>(op[0] & kLowNibble);
    r.firstColour = kRowColours * b.gameWork->battleData.paletteRowMap[row] + static_cast<int32_t>(op[1] & kLowNibble);
    if (op[1] >= kSpriteHalf) r.firstColour += kSpriteColours;
    r.count = static_cast<int32_t>(op[2]);
    r.p7 = static_cast<int32_t>(op[3]);
    r.p8 = static_cast<int32_t>(op[4]);
    r.step = static_cast<int32_t>(op[5] & kStepBits);
    r.period = static_cast<int32_t>(op[6] & kLowNibble);
    r.tick = static_cast<int32_t>(op[6] >> kRowShift);

    const int e = eventIdByte(b);
    if (isOneOf(e, std::begin(kStoppedWithoutTarget), std::end(kStoppedWithoutTarget)) && r.p8 == kUnused) r.type = 0;
    if (isOneOf(e, std::begin(kTargetColourEvents), std::end(kTargetColourEvents)) && r.type == kSwapType) {
        if (r.p7 == kUnused) {
            r.p7 = 0;
            r.p8 = 0;
        }
        borrowTargetColours(b);
    }
    if (isOneOf(row, std::begin(kSpreadRows), std::end(kSpreadRows)) && (r.count >> kRowShift) >= kSpreadMinBlocks) {
        spreadAnimation(b, r, row);
    }
    bevent::setEventPc(b, bevent::eventPc(b) + kOperands - 1);
}
