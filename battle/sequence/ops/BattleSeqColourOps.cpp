// The sequence ops that recolour units: a colour set into an OBJ palette,
// the start of a palette-cycle channel, the flash of the slot's units into
// the flash palette and its restore, the flash palette's rotation and the
// blink between flash and normal colours. Colours go into the work and
// output banks; the source bank keeps the base colours a restore copies.
#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/sequence/BattleSeqSlotGroups.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleUnitLookAddresses.h"
#include "battle/sequence/ops/BattleSeqColourOps.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bcolour {

namespace ul = unitlook;
using cocos2d::Color4B;

constexpr int kSourceBank = 0;
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;
constexpr int kSpriteColours = 256;       // bank colours before the sprite palettes
constexpr int kPaletteColours = 16;
constexpr int kObjPaletteRows = 8;        // palette row map entry 8 + p: OBJ palette p
// The action's colour table: two bytes a record, the set number and flags.
constexpr int kRecordBytes = 2;
constexpr uint32_t kSevenColours = 0x80;  // flags: 7 colours from the 7-colour sets, else 3
constexpr uint32_t kObjPalette1 = 0x04;   // flags: OBJ palette 1 instead of 0 (op 0x60 only)
constexpr uint32_t kQuarterMask = 0x03;   // flags: q, the first entry written is 1 + 4q
constexpr int kEntriesPerQuarter = 4;
// The flash: OBJ palette 4 takes a 12-colour set at entries 1-12 and white
// at 13-15; a flashed unit's OBJ attribute becomes 8 (palette 4).
constexpr int kFlashPalette = 4;
constexpr uint32_t kFlashAttribute = 8;
constexpr int kFlashColours = 12;
constexpr int kFlashFirstEntry = 1;
constexpr int kFlashWhiteEntries = 3;
const Color4B kFlashWhite(255, 255, 255, 255);
// Flagged monsters are drawn with background colours from the range start
// up to colour 127.
constexpr int kBackgroundColourEnd = 128;
constexpr uint32_t kRangeRowShift = 4;
constexpr uint32_t kRangeColumnMask = 0x0F;
constexpr int32_t kFirstMonsterUnit = 3;
// Battle event 116 keeps its own glow: the cycle ops only set three colours.
constexpr uint32_t kFixedGlowEvent = 116;
const Color4B kFixedGlow[3] = {Color4B(255, 255, 222, 255), Color4B(164, 189, 213, 255), Color4B(98, 131, 189, 255)};
constexpr int kCycleStartStep = 255;      // the first step wraps to the first record
// Op lengths the flash and restore bodies advance by when run as ops.
constexpr uint32_t kFlashLength = 2;
constexpr uint32_t kRestoreLength = 1;
constexpr uint32_t kBlinkLength = 3;

bool inBanks(int index) { return index >= 0 && index < CommonData::kPaletteColors; }

// Writes one colour into the work and output banks; nothing outside them.
void putColour(CommonData& common, int index, const Color4B& c) {
    if (!inBanks(index)) return;
    common.paletteBanks[kWorkBank][index] = c;
    common.paletteBanks[kOutputBank][index] = c;
}

// Copies one colour from the source bank into the work and output banks.
void restoreColour(CommonData& common, int index) {
    if (!inBanks(index)) return;
    putColour(common, index, common.paletteBanks[kSourceBank][index]);
}

// Colour j of record `set` of a table read in records of `count` colours;
// null when the record number from data runs past the table.
const Color4B* setColour(const std::vector<Color4B>& table, uint32_t set, int count, int j) {
    const size_t at = static_cast<size_t>(set) * static_cast<size_t>(count) + static_cast<size_t>(j);
    return at < table.size() ? &table[at] : nullptr;
}

int spriteColour(const GameWork& g, int objPalette, int entry) {
    return kSpriteColours + kPaletteColours * g.battleData.paletteRowMap[kObjPaletteRows + objPalette] + entry;
}

// Bank index of the first background colour the flagged units are drawn with.
int backgroundRangeStart(const SceneBattle& b) {
    const uint32_t first = b.rd8(ul::kBackgroundRangeFirst);
    return kPaletteColours * b.gameWork->battleData.paletteRowMap[first >> kRangeRowShift] + static_cast<int>(first & kRangeColumnMask);
}

}  // namespace bcolour

void bseq::writeColourRecord(SceneBattle& b, int record, bool paletteBit) {
    using namespace bcolour;
    CommonData& common = b.gameWork->commonData;
    const uint32_t at = battleimage::kBattleDataImage +
                        ((static_cast<uint32_t>(b.work->colourOffset) + static_cast<uint32_t>(kRecordBytes * record)) & 0xFFFF);
    const uint32_t set = b.rd8(at);
    const uint32_t flags = b.rd8(at + 1);
    const bool seven = (flags & kSevenColours) != 0;
    const int count = seven ? 7 : 3;
    const int objPalette = paletteBit && (flags & kObjPalette1) != 0 ? 1 : 0;
    const std::vector<Color4B>& table = common.colorTables[seven ? kBattleColor8Table : kBattleColor4Table];
    const int first = spriteColour(*b.gameWork, objPalette, 1 + kEntriesPerQuarter * static_cast<int>(flags & kQuarterMask));
    for (int j = 0; j < count; ++j) {
        // A colour past the set table is left as it is.
        if (const Color4B* c = setColour(table, set, count, j)) putColour(common, first + j, *c);
    }
}

void bseq::seqOpLoadColourSet(SceneBattle& b, int) {
    bseq::writeColourRecord(b, bseq::readSequenceByte(b, 1), true);
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 2);
}

void bseq::seqOpStartPaletteCycle(SceneBattle& b, int op) {
    using namespace bcolour;
    constexpr int kFirstCycleOp = 0x61;
    if (b.rd8(battleimage::kBattleEventId) == kFixedGlowEvent) {
        for (int j = 0; j < 3; ++j) putColour(b.gameWork->commonData, spriteColour(*b.gameWork, 0, 1 + j), kFixedGlow[j]);
    } else {
        const int k = (op - kFirstCycleOp) & (BattleWork::kPaletteCycleChannels - 1);
        b.work->paletteCyclePeriod[k] = bseq::readSequenceByte(b, 1);
        b.work->paletteCycleFirst[k] = bseq::readSequenceByte(b, 2);
        b.work->paletteCycleLast[k] = bseq::readSequenceByte(b, 3);
        b.work->paletteCycleTimer[k] = 1;
        b.work->sequenceGates[k] = 1;
        b.work->paletteCycleStep[k] = kCycleStartStep;
    }
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 4);
}

// The flash body: the set number in the work byte, the length in the op
// length byte (0 when the blink runs it, so the PC stays).
void bseq::flashUnits(SceneBattle& b) {
    using namespace bcolour;
    b.wr8(ul::kFlaggedCount, 0);
    auto flash = [&b](int u, bool monstersOnly) {
        const uint32_t uu = static_cast<uint32_t>(u);
        if ((!monstersOnly || u >= kFirstMonsterUnit) && b.rd8(ul::kBackgroundRangeOn) != 0 && b.rd8(ul::kBackgroundFlag + uu) != 0) {
            b.wr8(ul::kFlaggedCount, b.rd8(ul::kFlaggedCount) + 1);
        }
        b.wr8(ul::kObjAttribute + uu, kFlashAttribute);
    };
    const int slot = b.work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int32_t u = b.work->slotUnit(slot);
        if (seqgroup::isUnit(u)) flash(static_cast<int>(u), true);
    } else {
        seqgroup::forEachListUnit(*b.work, seqgroup::kListOtherTargets, [&](int u) { flash(u, false); });
    }
    CommonData& common = b.gameWork->commonData;
    const std::vector<Color4B>& sets = common.colorTables[kBattleChangeColorTable];
    const uint32_t set = b.rd8(ul::kSetNumber);
    for (int j = 0; j < kFlashColours; ++j) {
        if (const Color4B* c = setColour(sets, set, kFlashColours, j)) {
            putColour(common, spriteColour(*b.gameWork, kFlashPalette, kFlashFirstEntry + j), *c);
        }
    }
    for (int j = 0; j < kFlashWhiteEntries; ++j) {
        putColour(common, spriteColour(*b.gameWork, kFlashPalette, kFlashFirstEntry + kFlashColours + j), kFlashWhite);
    }
    if (b.rd8(ul::kFlaggedCount) != 0) {
        const int first = backgroundRangeStart(b);
        for (int l = first, j = 0; l < kBackgroundColourEnd; ++l, ++j) {
            if (const Color4B* c = setColour(sets, set, kFlashColours, j % kFlashColours)) putColour(common, l, *c);
        }
    }
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(seqimage::kOpLength)));
}

void bseq::restoreUnits(SceneBattle& b) {
    using namespace bcolour;
    const int slot = b.work->currentSlot;
    if (seqgroup::isEarlySlot(slot)) {
        const int32_t u = b.work->slotUnit(slot);
        if (seqgroup::isUnit(u)) {
            const uint32_t uu = static_cast<uint32_t>(u);
            b.wr8(ul::kObjAttribute + uu, b.rd8(ul::kSavedObjAttribute + uu));
            const uint32_t first = b.rd8(ul::kBackgroundRangeFirst);
            if (u >= kFirstMonsterUnit && b.rd8(ul::kBackgroundRangeOn) != 0 && first < static_cast<uint32_t>(kBackgroundColourEnd)) {
                const int start = backgroundRangeStart(b);
                const int count = kBackgroundColourEnd - static_cast<int>(first);
                for (int j = 0; j < count; ++j) restoreColour(b.gameWork->commonData, start + j);
            }
        }
    } else {
        seqgroup::forEachListUnit(*b.work, seqgroup::kListOtherTargets, [&b](int t) {
            b.wr8(ul::kObjAttribute + static_cast<uint32_t>(t), b.rd8(ul::kSavedObjAttribute + static_cast<uint32_t>(t)));
        });
    }
    bseq::advanceSequencePc(b, static_cast<int>(b.rd8(seqimage::kOpLength)));
}

void bseq::seqOpFlashUnits(SceneBattle& b, int) {
    b.wr8(unitlook::kSetNumber, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    b.wr8(seqimage::kOpLength, bcolour::kFlashLength);
    bseq::flashUnits(b);
}

void bseq::seqOpRestoreUnits(SceneBattle& b, int) {
    b.wr8(seqimage::kOpLength, bcolour::kRestoreLength);
    bseq::restoreUnits(b);
}

void bseq::seqOpStartFlashRotation(SceneBattle& b, int) {
    using namespace bcolour;
    b.wr8(ul::kRotationPeriod, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    b.wr8(ul::kRotationCountdown, 1);
    b.wr8(ul::kRotationOn, 1);
    if (b.rd8(ul::kBackgroundRangeOn) != 0) {
        bool found = false;
        seqgroup::forEachListUnit(*b.work, seqgroup::kListFirstTarget, [&](int u) {
            const uint32_t uu = static_cast<uint32_t>(u);
            if (found || b.rd8(ul::kBackgroundFlag + uu) == 0 || b.rd8(ul::kObjAttribute + uu) != kFlashAttribute) return;
            b.wr8(ul::kBackgroundRotationCount, b.rd8(ul::kBackgroundRotationCount) + 1);
            found = true;
        });
    }
    bseq::advanceSequencePc(b, 2);
}

// Each blinking unit counts its countdown down; at 0 it restarts it and
// flips between the flash and its own colours. The op stays until sequence
// variable 0 is cleared, then restores and goes on.
void bseq::seqOpBlinkUnits(SceneBattle& b, int) {
    using namespace bcolour;
    b.wr8(seqimage::kOpLength, kBlinkLength);
    if (b.rd8(seqimage::kVariables) == 0) {
        bseq::restoreUnits(b);
        return;
    }
    b.wr8(ul::kSetNumber, static_cast<uint32_t>(bseq::readSequenceByte(b, 1)));
    b.wr8(ul::kBlinkPeriod, static_cast<uint32_t>(bseq::readSequenceByte(b, 2)));
    const int slot = b.work->currentSlot;
    if (seqgroup::isLateSlot(slot)) {
        bseq::advanceSequencePc(b, static_cast<int>(kBlinkLength));
        return;
    }
    // Restarts unit u's countdown and flips its phase; true for the flash.
    auto toggle = [&b](int u) {
        const uint32_t uu = static_cast<uint32_t>(u);
        b.wr8(ul::kBlinkCountdown + uu, b.rd8(ul::kBlinkPeriod));
        b.wr8(seqimage::kOpLength, 0);
        const uint32_t phase = b.rd8(ul::kBlinkPhase + uu) ^ 1;
        b.wr8(ul::kBlinkPhase + uu, phase);
        return phase != 0;
    };
    int due = -1;
    if (seqgroup::isEarlySlot(slot)) {
        // A slot without its unit has nothing to blink: it waits for the end.
        const int32_t u = b.work->slotUnit(slot);
        if (!seqgroup::isUnit(u)) return;
        const uint32_t at = ul::kBlinkCountdown + static_cast<uint32_t>(u);
        if (b.rd8(at) != 0) {
            b.wr8(at, b.rd8(at) - 1);
            return;
        }
        due = static_cast<int>(u);
    } else {
        seqgroup::forEachListUnit(*b.work, seqgroup::kListOtherTargets, [&](int u) {
            if (due >= 0) return;
            const uint32_t at = ul::kBlinkCountdown + static_cast<uint32_t>(u);
            if (b.rd8(at) == 0) {
                due = u;
            } else {
                b.wr8(at, b.rd8(at) - 1);
            }
        });
        if (due < 0) return;
    }
    if (toggle(due)) {
        bseq::flashUnits(b);
    } else {
        bseq::restoreUnits(b);
    }
}
