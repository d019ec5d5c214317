// The numbered battle routines and those of them that belong to the battle
// flow: the ready queue, the per-frame step, the defeated monsters' leaving
// and the area target selection.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleFlowSounds.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleSetup.h"
#include "battle/flow/movement/BattleMonsterMovement.h"
#include "battle/flow/movement/BattlePositionRules.h"
#include "battle/flow/results/BattleDepartures.h"
#include "battle/flow/results/BattleEndPoses.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleCommandInput.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/frame/BattleTargetCursor.h"
#include "battle/frame/BattleUnitAnimation.h"
#include "battle/menu/BattleMenu.h"
#include "battle/sequence/BattleSequence.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"

namespace broutine {

constexpr int32_t kNotInList = 0x80;      // input-list entry bit: the member is not in the command input
constexpr int32_t kEmpty = 0xFF;
constexpr int32_t kListRemoved = 0xFE;    // input-list state after a member left it
constexpr int32_t kReadyParity = 0x80;    // command record flag byte: the member's ready parity
constexpr int kReadyQueueEntries = 4;     // three members and the entry behind them
constexpr int kPortEffectB = 0x19;        // play on the second effect channel
constexpr int kPortCentre = 0x80;
constexpr int32_t kEscapeImpossible = 0x80;  // battleStartFlags
constexpr int kNoText = 255;
constexpr int kMessageKindList = 6;
constexpr int kNoEscapeText = 46;
constexpr uint8_t kEscapeMarker = 0x20;   // message marker of the escape text
constexpr uint8_t kNoEscapeTextId = 0x2E;
constexpr int kFirstMonsterUnit = 3;
constexpr int32_t kStaysOnField = 0x40;   // monster field record flag: the monster does not leave
constexpr int kSpritePaletteBase = 256;   // colour index of sprite palette 0
constexpr int kPaletteColours = 16;
constexpr int kDepartColourFirst = 1;
constexpr int kDepartColourLast = 12;
constexpr int kDepartPaletteEntry = 4;    // palette attribute 8 / 2
constexpr int kWorkBank = 1;
constexpr int kOutputBank = 2;

}  // namespace broutine

// Dispatches by number. Routine 8 is the one whose result is passed back; the others, and an
// unknown number, return 0. Routines 1 and 2 take their member from kRoutineMember, which must be
// written before the call.
int bflow::callBattleRoutine(SceneBattle& b, int id) {
    switch (id) {
    case 0: bflow::runSetupRoutine(b); break;
    case 1: bflow::queueReadyMember(b); break;
    case 2: bflow::removeReadyMember(b); break;
    case 3: bflow::battleFrameStep(b); break;
    case 4: bseq::runActionSequence(b); break;
    case 5: bflow::evaluatePositionRule(b); break;
    case 6: bflow::processDefeatMarks(b); break;
    case 7: bflow::selectAreaTargets(b); break;
    case 8: return bflow::finishVictory(b);
    case 9: bflow::finishEscape(b); break;
    default: break;
    }
    return 0;
}

// The queue holds the three members; one it has no room for (a count out
// of step with it) is not queued, and the count stays as it is.
void bflow::queueReadyMember(SceneBattle& b) {
    const int m = static_cast<int>(b.rd8(flowimage::kRoutineMember));
    // A member whose list entry lacks the 0x80 bit is already in the command input and is not
    // queued a second time.
    if (m >= SceneBattle::kPartySlots || (b.work->readySlots[m] & broutine::kNotInList) == 0) return;
    const int count = b.work->waitingCount;
    if (count < 0 || count >= SceneBattle::kPartySlots) return;
    b.work->memberCommands[m][0] |= broutine::kReadyParity;
    b.work->waitingMembers[count] = m;
    b.work->commandCursor[m] = b.work->savedCommandCursor[m];
    b.work->waitingCount = count + 1;
    b.sendPortCommand(broutine::kPortEffectB, bflowsound::kReadyChime, broutine::kPortCentre);
}

// Takes a member out of whichever stage it has reached: the waiting queue, the command input list,
// or the open command window. The queue case leaves ableCount alone; the other two lower it by
// one.
void bflow::removeReadyMember(SceneBattle& b) {
    const int m = static_cast<int>(b.rd8(flowimage::kRoutineMember));
    if (m >= SceneBattle::kPartySlots) return;
    const int32_t v = b.work->readySlots[m];
    if ((v & broutine::kNotInList) != 0) {
        for (int i = 0; i < SceneBattle::kPartySlots; ++i) {
            if (b.work->waitingMembers[i] != m) continue;
            // Closes the gap and fills the end with kEmpty: removing 0 from 0, 2, 1 leaves 2, 1,
            // 0xFF. The loop runs one step past the last member so that the final slot is emptied,
            // and the test on j keeps it from reading beyond the three entries.
            for (int j = i + 1; j < broutine::kReadyQueueEntries; ++j) {
                b.work->waitingMembers[j - 1] = j < SceneBattle::kPartySlots ? b.work->waitingMembers[j] : broutine::kEmpty;
            }
            b.work->waitingCount -= 1;
            return;
        }
        return;
    }
    b.work->ableCount -= 1;
    // The member is in the list but does not own the open window, so its slot is emptied and the
    // window stays with its owner. kEmpty contains the 0x80 bit, so the slot then reads as not in
    // the list.
    if (v != (b.work->actingMember & 0xFF)) {
        b.work->readySlots[m] = broutine::kEmpty;
        b.work->inputListState = broutine::kListRemoved;
        return;
    }
    // The member's command window is open: close it and hand it on.
    if (b.work->pendingListValue != 0) {
        b.work->pendingListValue = 0;
        b.work->pendingListExtra = 0;
    }
    b.work->commandWindowMode = 0;
    for (int32_t& w : b.work->commandWindowWords) w = 0;
    b.work->commandWindowExtra = 0;
    b.work->inputListState = broutine::kListRemoved;
    // The slot must be emptied before the search below, or the leaving member could be chosen
    // again.
    b.work->readySlots[m] = broutine::kEmpty;
    // Both stay at kEmpty if nobody else is in the list. Otherwise the lowest occupied slot takes
    // over: when member 0 leaves while 1 and 2 are listed, slot 1 is next.
    b.work->selectedReadySlot = b.work->actingMember = broutine::kEmpty;
    for (int i = 0; i < SceneBattle::kPartySlots; ++i) {
        if ((b.work->readySlots[i] & broutine::kNotInList) != 0) continue;
        b.work->selectedReadySlot = b.work->actingMember = b.work->readySlots[i];
        break;
    }
}

// One step spans two frame waits. Unit animation advances once, after the first wait; monster
// movement and screen bounds advance after both; commands, gauges and the target cursor run after
// the second, and then only if an input tick is pending.
void bflow::battleFrameStep(SceneBattle& b) {
    if (b.work->escapeRunning == 0) {
        b.work->sequenceCounter = 0;
        const bool held = (b.rd8(flowimage::kEscapeHoldA) | b.rd8(flowimage::kEscapeHoldB)) != 0;
        // In a battle that forbids escape the hold is wiped on every step, while the refusal is
        // attempted once, guarded by escapeRefusedShown. That flag is set before the message
        // tests, so a text held back by them is not retried later.
        if (held && (b.gameWork->commonData.battleStartFlags & broutine::kEscapeImpossible) != 0) {
            b.wr8(flowimage::kEscapeHoldA, 0);
            b.wr8(flowimage::kEscapeHoldB, 0);
            if (b.work->escapeRefusedShown == 0) {
                b.work->escapeRefusedShown = 1;
                bframe::postMessage(b, broutine::kMessageKindList, broutine::kNoText);
                const uint32_t marker = b.rd8(flowimage::kMessageMarker);
                // A nonzero lock under another marker means a different message is up, and the
                // refusal gives way to it. The next test avoids showing the same text again while
                // a marker is set and the last message id is already this one.
                const bool otherMessage = marker != broutine::kEscapeMarker && b.rd16(flowimage::kMessageLock) != 0;
                const bool alreadyShown = marker != 0 && b.rd8(flowimage::kLastMessageId) == broutine::kNoEscapeTextId;
                if (!otherMessage && !alreadyShown) {
                    b.wr8(flowimage::kLastMessageId, broutine::kNoEscapeTextId);
                    if (b.menu != nullptr) b.menu->showMessage(broutine::kMessageKindList, broutine::kNoEscapeText);
                    b.wr8(flowimage::kMessageTimerRunning, 0);
                    b.wr8(flowimage::kMessageByte, 0);
                    b.wr8(flowimage::kMessageMarker, broutine::kEscapeMarker);
                    b.wr8(battleimage::kMessageTimerRequest, 0);
                }
            }
        }
    }
    b.wr8(flowimage::kFrameStepCount, b.rd8(flowimage::kFrameStepCount) + 1);
    b.runHeldFrames();
    b.waitFrame();
    // The command cycle byte is put back after the animation step, so whatever that step leaves in
    // it does not reach the rest of the frame.
    b.wr8(flowimage::kCommandCycleSave, b.rd8(flowimage::kCommandCycle));
    bframe::stepUnitAnimations(b);
    b.wr8(flowimage::kCommandCycle, b.rd8(flowimage::kCommandCycleSave));
    bflow::stepMonsterMovement(b);
    bframe::updateUnitScreenBounds(b);
    // Zeroed ahead of the second wait and raised by one after it, so the byte tells code running
    // during the wait apart from code running after it.
    b.wr8(flowimage::kOutroCommandInput, 0);
    b.wr8(flowimage::kFrameStepCount, b.rd8(flowimage::kFrameStepCount) + 1);
    b.runHeldFrames();
    b.waitFrame();
    b.wr8(flowimage::kOutroCommandInput, b.rd8(flowimage::kOutroCommandInput) + 1);
    // The tick is consumed before the work it triggers. The buttons are cleared inside this
    // branch, so input gathered on a step without a tick is kept for a later one.
    if (b.work->inputTickPending != 0) {
        b.work->inputTickPending = 0;
        bframe::commitCommand(b);
        bframe::updateCommandInput(b);
        bframe::updateAtbGauges(b);
        bframe::updateTargetCursor(b);
        b.wr8(flowimage::kButtons, 0);
    }
    bflow::stepMonsterMovement(b);
    bframe::updateUnitScreenBounds(b);
}

// Handles each marked monster from the highest unit down to unit 3. A departure is played before
// the next monster is looked at, which matters because they all borrow the same destination
// palette.
void bflow::processDefeatMarks(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    const BattleData& data = b.gameWork->battleData;
    for (int u = SceneBattle::kUnits - 1; u >= broutine::kFirstMonsterUnit; --u) {
        int32_t& mark = b.state->at(BattleState::kDefeatMarks + 5 + u);
        if (mark == 0) continue;
        // A hidden unit is just taken off the field. Its mark stays set and it is not counted as
        // departed, so the next call finds it again.
        if (b.work->unitHidden[u] != 0) {
            b.work->unitPresent[u] = 0;
            continue;
        }
        // Counting and clearing come before the remaining exits, so a mark is handled once even
        // when no departure is played.
        b.work->departedMarks[u] += 1;
        mark = 0;
        b.work->unitSpareWord[u] = 0;
        // A zero start value takes the unit off the field without a departure or a palette change.
        if (b.rd8(flowimage::kStartValueUnits + static_cast<uint32_t>(u)) == 0) {
            b.work->unitPresent[u] = 0;
            continue;
        }
        // Monster records start at unit 3, so unit 3 uses record 0. A monster with this flag keeps
        // its unitPresent value and its colours.
        if ((b.shared->monsterRecords[u - SceneBattle::kPartySlots].flags & broutine::kStaysOnField) != 0) continue;
        // Read before the next line overwrites it, since the old attribute is needed to find the
        // source colours.
        const uint32_t c = b.rd8(flowimage::kUnitPaletteCopy + static_cast<uint32_t>(u));
        b.wr8(flowimage::kUnitPaletteCopy + static_cast<uint32_t>(u), flowimage::kPaletteAttributeDeparted);
        // The leaving monster's colours go to the palette of attribute 8.
        const int entry = static_cast<int>(c >> 1);
        const int from = entry < 13 ? data.paletteSlots[entry] : -1;
        const int to = data.paletteSlots[broutine::kDepartPaletteEntry];
        if (from >= 0 && to >= 0) {
            // Colours 0 and 13 to 15 of the destination are left alone. For slot 2, colour 1 sits
            // at 256 + 16 * 2 + 1 = 289.
            for (int i = broutine::kDepartColourFirst; i <= broutine::kDepartColourLast; ++i) {
                const int src = broutine::kSpritePaletteBase + broutine::kPaletteColours * from + i;
                const int dst = broutine::kSpritePaletteBase + broutine::kPaletteColours * to + i;
                if (src >= CommonData::kPaletteColors || dst >= CommonData::kPaletteColors) continue;
                // Both banks receive the same move, so the borrowed palette does not differ
                // between them through a one-sided copy.
                common.paletteBanks[broutine::kWorkBank][dst] = common.paletteBanks[broutine::kWorkBank][src];
                common.paletteBanks[broutine::kOutputBank][dst] = common.paletteBanks[broutine::kOutputBank][src];
            }
        }
        // Played after the colours have moved and while the unit still counts as present; it is
        // taken off the field afterwards.
        bflow::playUnitDeparture(b, u);
        b.work->unitPresent[u] = 0;
    }
}

// Picks the shape test from areaKind. A kind outside 0 to 6 runs no test and leaves the current
// selection as it was.
void bflow::selectAreaTargets(SceneBattle& b) {
    switch (b.work->areaKind) {
    case 0:
    case 4: bframe::selectTargetsOnLine(b); break;
    case 1:
    case 2: bframe::selectTargetsInCircle(b); break;
    case 3:
    case 5: bframe::selectTargetsInTriangle(b); break;
    case 6: bframe::selectTargetsInRow(b); break;
    default: break;
    }
}
