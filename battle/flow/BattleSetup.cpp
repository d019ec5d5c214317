// Battle routine 0, the set-up before the first turn: the initial values of
// the display and movement bytes, the command input's lists, the battlefield
// grid, the sprite entries, the special members, and the opening poses.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleSetup.h"
#include "battle/flow/BattleSetupUnits.h"
#include "battle/flow/movement/BattlePositionRules.h"
#include "battle/flow/results/BattleEndPoses.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAtbGauges.h"
#include "core/map/Work20000.h"
#include "core/map/Work23000.h"
#include "core/map/Work26000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace bsetup {

// Gives a battle its starting state, held partly in the byte image reached through wr8 and wr16
// and partly in the fields of b.work. runSetupRoutine is the entry: prepareBattlefield lays down
// defaults and then runs the per-unit steps, after which the opening cue and poses are started.
// The order matters, because defaults are written broadly first and replaced by unit-specific
// values later, and because several steps read flags that an earlier one left in b.work. The
// tables at the top drive the fills, so most starting values are changed there and not in the
// functions.
constexpr int32_t kNoUnit = 0xFFFF;
constexpr int32_t kEmpty = 0xFF;
constexpr int kCharacterMask = 7;
constexpr int kCharacterFour = 4;   // a member with a special role of its own
constexpr int kCharacterSix = 6;
constexpr int32_t kMarkerAccessoryA = 0x3010;
constexpr int32_t kMarkerAccessoryB = 0x3024;
constexpr int kDoubleTechEntry = 10;
constexpr int kTripleTechEntry = 18;
constexpr int kInputOptionWord = 5;   // OptionData: the command input's option
constexpr int kGaugeOptionWord = 20;  // OptionData: the gauge display's option
constexpr int32_t kInputOptionOn = 0xFF;
constexpr int32_t kGaugeOptionOn = 0x80;
constexpr int32_t kMemberBaseY = -16;
constexpr int32_t kSetupListEmpty = 0xFFFF;
constexpr uint16_t kPoseRunning = 0x30;  // opening pose state of a member that takes part
// The battlefield grid: 16 x 16 cells whose outer ring always blocks.
constexpr int kGridSide = 16;
constexpr int kTopRows = 2;
constexpr int kBottomRowFirst = 13;
constexpr int kSideColumns = 2;
constexpr int kRightColumnFirst = 14;
// Equals kIgnorableCell and kWallCell together, so the field's attribute bits can add nothing to a
// ring cell.
constexpr int32_t kRingCell = 0xC0;
constexpr uint8_t kAttributeBit = 0x80;
constexpr int32_t kIgnorableCell = 0x80;
constexpr int32_t kWallCell = 0x40;
// Sprite entries.
constexpr uint8_t kSpriteAttribute = 0x29;
struct SpriteRun {
    int firstEntry;
    int firstValue;
};
// Each pair is a first entry and a first value, both counting up over sixteen entries: entry 32
// gets 0x00, entry 47 gets 0x0F, entry 48 gets 0x30 and entry 95 gets 0x4F. The values don't
// follow the entry order, since 0x30 comes before 0x10.
constexpr SpriteRun kSpriteRuns[] = {{32, 0x00}, {48, 0x30}, {64, 0x10}, {80, 0x40}};
constexpr int kSpriteRunLength = 16;

// Bytes of the image the set-up gives a fixed value.
struct ImageFill {
    uint32_t first;
    // Inclusive, so a run of 4 bytes from 0x100 ends at 0x103. A run needs a length of at least 1.
    uint32_t last;
    uint8_t value;
};
// Runs of n bytes from a place.
constexpr ImageFill run(uint32_t first, uint32_t n, uint8_t value) { return {first, first + n - 1, value}; }
constexpr ImageFill one(uint32_t at, uint8_t value) { return {at, at, value}; }
// The console's low-memory byte the set-up clears (outside the work memory).
constexpr uint32_t kLowMemoryByte = 0x00183;
constexpr uint32_t kMonsterSlots = SceneBattle::kMonsterSlots;
constexpr uint32_t kUnits = SceneBattle::kUnits;
constexpr uint32_t kLateObjects = 16;  // late objects with default display flags
constexpr uint32_t kMemberSlots = SceneBattle::kPartySlots;
// Defaults that later steps may replace. The half width, height, size and rows given here cover
// the member slots, while placeBattleUnits writes those of the monsters from their parameters. The
// collision byte starts at 0xC0 for each unit and drops to 0x80 for a monster that others can pass
// through.
constexpr ImageFill kImageFills[] = {
    one(kSetupDirectByte, 0x40), run(moveimage::kMonsterCountdown, 4, 1), run(kMonsterCountdownsB, 4, 2),
    one(kLowMemoryByte, 0), run(fieldimage::kScrollWorkBlock, 0x100, 0), one(objupdate::kCycle62, 0xFF),
    run(moveimage::kMoveKind, kMonsterSlots, 0xFF), run(moveimage::kTarget, kMonsterSlots, 0xFF),
    run(kMonsterSlotMarks, kMonsterSlots, 0xFF), run(objupdate::kLateAnchor, kMonsterSlots, 0xFF),
    run(battleimage::kUnitPose, kUnits, 0xFF), run(battleimage::kStatusVisual, kUnits, 0xFF),
    one(objupdate::kBlinkCountdown, 8), one(colourops::kExtraObjAttribute, 2), one(seqimage::kStatusEffectUnit, 3),
    run(kNoneRun, 15, 0xFF), one(kNoneRunEnd, 0), run(flowimage::kUnitHalfWidth, kMemberSlots, 8),
    run(flowimage::kUnitHeight, kMemberSlots, 8), run(flowimage::kUnitSpriteSize, kMemberSlots, 2),
    run(flowimage::kUnitSpriteRows, kMemberSlots, 1), run(flowimage::kSlotSizeOffset, 16, 0x20),
    run(flowimage::kUnitCollisionByte, kUnits, 0xC0),
};
// Bytes that take the start flags' high byte (0x285E3).
constexpr ImageFill kStartValueFills[] = {run(flowimage::kStartValueUnits, kUnits, 0),
                                          run(flowimage::kStartValueUnitsB, kUnits, 0),
                                          run(flowimage::kStartValueRun, kLateObjects, 0)};
// Runs of (0x00, 0x29) pairs.
constexpr uint32_t kPairRunABytes = 0x500;
constexpr uint32_t kPairRunBBytes = 0x180;
// The value field is unused for these runs, because fillPairs writes its own two bytes.
// prepareBattlefield fills the first two entries and initSpriteEntries the last two, so the order
// of the table matters.
constexpr ImageFill kPairFills[] = {run(kPairRunA, kPairRunABytes, 0), run(kPairRunB, kPairRunBBytes, 0),
                                    {flowimage::kSpritePairsA, flowimage::kSpritePairsAEnd, 0},
                                    {flowimage::kSpritePairsB, flowimage::kSpritePairsBEnd, 0}};
// The bit masks of the movement code: per 16 bytes, four of each bit.
constexpr uint8_t kMaskBits[4] = {0x01, 0x04, 0x10, 0x40};
constexpr uint32_t kMaskBytes = 0x200;
constexpr uint32_t kSixteenthsBytes = 512;
// The members' palette attributes.
constexpr uint8_t kMemberPalettes[3] = {10, 12, 14};

// The value is passed apart from the range, so that a range whose value is known only at run time
// can use the same loop; the start value runs do this and their own value field is ignored.
void fillImage(SceneBattle& b, const ImageFill& f, uint8_t value) {
    for (uint32_t a = f.first; a <= f.last; ++a) b.wr8(a, value);
}

void fillPairs(SceneBattle& b, const ImageFill& f) {
    // Tests the second byte of the pair against the inclusive end, so a range with an odd number
    // of bytes keeps its last byte unchanged rather than being overrun.
    for (uint32_t a = f.first; a + 1 <= f.last; a += 2) {
        b.wr8(a, 0);
        b.wr8(a + 1, kSpriteAttribute);
    }
}

}  // namespace bsetup

// prepareBattlefield has to come first: the remaining calls work on units that it has placed and
// on flags that it has reset. The start cue flag is raised just before the cue is played, and the
// poses are finished last.
void bflow::runSetupRoutine(SceneBattle& b) {
    bflow::prepareBattlefield(b);
    bframe::nextReadyUnit(b);
    bframe::updateUnitScreenBounds(b);
    bflow::markAccessoryWearer(b);
    bflow::applyStoredPoses(b);
    b.wr8(flowimage::kStartCueFlag, 1);
    bflow::playBattleStartCue(b);
    bflow::finishSetupPoses(b);
}

void bflow::prepareBattlefield(SceneBattle& b) {
    // Runs before the other writes, since a fill placed later would wipe out the unit values set
    // further down.
    for (const bsetup::ImageFill& f : bsetup::kImageFills) bsetup::fillImage(b, f, f.value);
    const uint8_t startValue = static_cast<uint8_t>(b.rd8(flowimage::kStartFlagsHigh));
    for (const bsetup::ImageFill& f : bsetup::kStartValueFills) bsetup::fillImage(b, f, startValue);
    for (uint32_t i = 0; i < bsetup::kMaskBytes; ++i) {
        // Dropping the low two bits of i gives four equal bytes in a row, and the next two bits
        // pick the mask: i = 0 to 3 gives 0x01, i = 4 to 7 gives 0x04, i = 12 gives 0x40, and i =
        // 16 starts again at 0x01. The second table holds the complement, such as 0xFE for 0x01.
        const uint8_t bit = bsetup::kMaskBits[(i >> 2) & 3];
        b.wr8(flowimage::kBitMasks + i, bit);
        b.wr8(flowimage::kInverseMasks + i, static_cast<uint8_t>(~bit));
    }
    // A lookup table for division by 16: index 15 holds 0, index 16 holds 1 and the last index,
    // 511, holds 31.
    for (uint32_t i = 0; i < bsetup::kSixteenthsBytes; ++i) b.wr8(flowimage::kSixteenths + i, i >> 4);
    for (int i = 0; i < 2; ++i) bsetup::fillPairs(b, bsetup::kPairFills[i]);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        // kMemberPalettes has three entries, so kPartySlots must not grow past three without
        // extending it.
        b.wr8(flowimage::kUnitPalette + static_cast<uint32_t>(m), bsetup::kMemberPalettes[m]);
        b.wr8(flowimage::kUnitPaletteCopy + static_cast<uint32_t>(m), bsetup::kMemberPalettes[m]);
    }
    // The command input's lists.
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        b.work->waitingMembers[m] = b.work->readySlots[m] = bsetup::kEmpty;
        b.work->commandOrder[m] = bsetup::kEmpty;
    }
    b.work->actingMember = b.work->selectedReadySlot = bsetup::kEmpty;
    // The 0xFF in the first half of a pair is what ends a command list. The lists must be emptied
    // before buildCommandLists, because appending looks for the first such pair.
    for (auto& pair : b.work->pairs) pair[0] = pair[1] = bsetup::kEmpty;
    for (int k = 0; k < 3; ++k) b.work->monsterKinds[k] = bsetup::kNoUnit;
    // Cleared for all units here; placeBattleUnits then sets it again for passable monsters.
    for (int32_t& f : b.work->collisionOff) f = 0;
    const OptionData& options = b.gameWork->optionData;
    // Any nonzero option word turns into one fixed flag value, so the stored flag doesn't carry
    // the option's own number.
    b.work->inputOptionFlag = options.word(bsetup::kInputOptionWord) != 0 ? bsetup::kInputOptionOn : 0;
    b.work->gaugeOptionFlag = options.word(bsetup::kGaugeOptionWord) != 0 ? bsetup::kGaugeOptionOn : 0;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        b.work->unitBaseX[m] = 0;
        b.work->unitBaseY[m] = bsetup::kMemberBaseY;
    }
    for (int32_t& w : b.work->setupWordList) w = bsetup::kSetupListEmpty;
    b.work->setupWordListFlag = 1;
    // The battlefield grid, with the field window's two attribute grids.
    for (int n = 0; n < bsetup::kGridSide * bsetup::kGridSide; ++n) {
        const int row = n / bsetup::kGridSide;
        const int column = n % bsetup::kGridSide;
        // The ring is not even: two rows at the top, three at the bottom and two columns on each
        // side. Rows 2 to 12 and columns 2 to 13 stay open unless an attribute closes them. Cell
        // 37, for example, is row 2, column 5 and starts at 0.
        const bool ring = row < bsetup::kTopRows || row >= bsetup::kBottomRowFirst || column < bsetup::kSideColumns ||
                          column >= bsetup::kRightColumnFirst;
        int32_t cell = ring ? bsetup::kRingCell : 0;
        // The two attribute grids are read with the same cell number as the battlefield grid. Each
        // one contributes a separate bit, so a cell marked in both ends up as 0xC0, the same as
        // the ring.
        if ((b.rd8(flowimage::kFieldAttributesA + static_cast<uint32_t>(n)) & bsetup::kAttributeBit) != 0) cell |= bsetup::kIgnorableCell;
        if ((b.rd8(flowimage::kFieldAttributesB + static_cast<uint32_t>(n)) & bsetup::kAttributeBit) != 0) cell |= bsetup::kWallCell;
        b.work->battlefieldGrid[n] = cell;
    }
    bflow::initSpriteEntries(b);
    bflow::findSpecialMembers(b);
    // The combo flags must be set before the list steps, which read them to decide on headers and
    // on the triple tech. The three list steps then append to the same lists and must keep this
    // order. placeBattleUnits has to precede the last two steps, which look up the monster ids it
    // stores.
    bflow::markMemberComboTechs(b);
    bflow::buildCommandLists(b);
    bflow::appendComboCommands(b);
    bflow::finishCommandLists(b);
    bflow::placeBattleUnits(b);
    bflow::applyBossCodes(b);
    bflow::countMonsterKinds(b);
}

void bflow::initSpriteEntries(SceneBattle& b) {
    bsetup::fillPairs(b, bsetup::kPairFills[2]);
    bsetup::fillPairs(b, bsetup::kPairFills[3]);
    // Resets whole tables first; the numbered runs below then overwrite the first half of entries
    // 32 to 95 and leave the attribute as set here.
    for (auto& e : b.work->spriteEntriesA) {
        e[0] = bsetup::kEmpty;
        e[1] = bsetup::kSpriteAttribute;
    }
    for (auto& e : b.work->spriteEntriesB) {
        e[0] = bsetup::kEmpty;
        e[1] = bsetup::kSpriteAttribute;
    }
    for (const bsetup::SpriteRun& run : bsetup::kSpriteRuns) {
        for (int i = 0; i < bsetup::kSpriteRunLength; ++i) b.work->spriteEntriesA[run.firstEntry + i][0] = run.firstValue + i;
    }
}

void bflow::findSpecialMembers(SceneBattle& b) {
    // 0xFFFF stays in place when no member matches. If two members matched, the later slot would
    // win.
    b.work->characterSlot4 = b.work->characterSlot6 = bsetup::kNoUnit;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.state->at(BattleState::kUnitIds + s);
        // An empty slot has to be skipped before unitPresent is set, or it would count as a
        // member.
        if (c == bsetup::kNoUnit) continue;
        // Compares the low three bits only, so ids 4 and 12 both match.
        if ((c & bsetup::kCharacterMask) == bsetup::kCharacterFour) b.work->characterSlot4 = s;
        if ((c & bsetup::kCharacterMask) == bsetup::kCharacterSix) {
            b.work->characterSlot6 = s;
            b.work->character6Present = 1;
        }
        b.work->unitPresent[s] = 1;
    }
}

void bflow::markMemberComboTechs(SceneBattle& b) {
    BattleData& data = b.gameWork->battleData;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        // Tests just the first entry of each kind: a double tech that sat in entry 11 with entry
        // 10 empty would not raise the flag.
        b.work->doubleTechFlag[m] = data.techEntry(m, bsetup::kDoubleTechEntry)[0] != BattleData::kEmptyTechEntry ? 1 : 0;
        b.work->tripleTechFlag[m] = data.techEntry(m, bsetup::kTripleTechEntry)[0] != BattleData::kEmptyTechEntry ? 1 : 0;
    }
}

void bflow::markAccessoryWearer(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        const int32_t c = b.state->at(BattleState::kUnitIds + s);
        // Guards the index into characters, so ids outside the table are passed over.
        if (c < 0 || c >= CommonData::kCharacters) continue;
        const int32_t accessory = common.characters[c].accessory();
        if (accessory == bsetup::kMarkerAccessoryA || accessory == bsetup::kMarkerAccessoryB) {
            b.work->accessoryMarker += 1;
            // Stops at the first wearer, so the marker goes up by at most one per call however
            // many members wear either accessory.
            return;
        }
    }
}

void bflow::finishSetupPoses(SceneBattle& b) {
    bflow::faceNearestMonsters(b);
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        // The states are 16-bit words, hence the step of 2. Excluded members get 0 and the others
        // 0x30, and this is done before startPartyPoseAnimation is called.
        b.wr16(flowimage::kPartyPoseStates + 2 * static_cast<uint32_t>(m), b.work->excludedMembers[m] != 0 ? 0 : bsetup::kPoseRunning);
    }
    b.wr8(flowimage::kPartyPoseRun, 1);
    b.wr8(flowimage::kPartyPoseAbsent, 0);
    bflow::startPartyPoseAnimation(b);
}
