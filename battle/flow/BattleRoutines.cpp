// The numbered battle routines and those of them that belong to the battle
// flow: the ready queue, the per-frame step, the defeated monsters' leaving
// and the area target selection.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/ai/BattleMonsterMovement.h"
#include "battle/ai/BattlePositionRules.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/frame/BattleAreaShapes.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleCommandInput.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "battle/frame/BattleTargetCursor.h"
#include "battle/frame/BattleUnitAnimation.h"
#include "battle/menu/BattleMenu.h"
#include "battle/sequence/BattleSequence.h"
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
constexpr int kReadySound = 0x42;         // the "your turn" sound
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

void SceneBattle::callBattleRoutine(int id) {
    switch (id) {
    case 0: runSetupRoutine(); break;
    case 1: queueReadyMember(); break;
    case 2: removeReadyMember(); break;
    case 3: battleFrameStep(); break;
    case 4: bseq::runActionSequence(*this); break;
    case 5: battleai::evaluatePositionRule(*this); break;
    case 6: processDefeatMarks(); break;
    case 7: selectAreaTargets(); break;
    case 8: finishVictory(); break;
    case 9: finishEscape(); break;
    default: break;
    }
}

void SceneBattle::queueReadyMember() {
    const int m = static_cast<int>(rd8(flowimage::kRoutineMember));
    if (m >= kPartySlots || (work->readySlots[m] & broutine::kNotInList) == 0) return;
    work->memberCommands[m][0] |= broutine::kReadyParity;
    if (work->waitingCount >= 0 && work->waitingCount < kPartySlots) work->waitingMembers[work->waitingCount] = m;
    work->commandCursor[m] = work->savedCommandCursor[m];
    work->waitingCount += 1;
    sendPortCommand(broutine::kPortEffectB, broutine::kReadySound, broutine::kPortCentre);
}

void SceneBattle::removeReadyMember() {
    const int m = static_cast<int>(rd8(flowimage::kRoutineMember));
    if (m >= kPartySlots) return;
    const int32_t v = work->readySlots[m];
    if ((v & broutine::kNotInList) != 0) {
        for (int i = 0; i < kPartySlots; ++i) {
            if (work->waitingMembers[i] != m) continue;
            for (int j = i + 1; j < broutine::kReadyQueueEntries; ++j) {
                work->waitingMembers[j - 1] = j < kPartySlots ? work->waitingMembers[j] : broutine::kEmpty;
            }
            work->waitingCount -= 1;
            return;
        }
        return;
    }
    work->ableCount -= 1;
    if (v != (work->actingMember & 0xFF)) {
        work->readySlots[m] = broutine::kEmpty;
        work->inputListState = broutine::kListRemoved;
        return;
    }
    // The member's command window is open: close it and hand it on.
    if (work->pendingListValue != 0) {
        work->pendingListValue = 0;
        work->pendingListExtra = 0;
    }
    work->commandWindowMode = 0;
    for (int32_t& w : work->commandWindowWords) w = 0;
    work->commandWindowExtra = 0;
    work->inputListState = broutine::kListRemoved;
    work->readySlots[m] = broutine::kEmpty;
    work->selectedReadySlot = work->actingMember = broutine::kEmpty;
    for (int i = 0; i < kPartySlots; ++i) {
        if ((work->readySlots[i] & broutine::kNotInList) != 0) continue;
        work->selectedReadySlot = work->actingMember = work->readySlots[i];
        break;
    }
}

void SceneBattle::battleFrameStep() {
    if (work->escapeRunning == 0) {
        work->sequenceCounter = 0;
        const bool held = (rd8(flowimage::kEscapeHoldA) | rd8(flowimage::kEscapeHoldB)) != 0;
        if (held && (gameWork->commonData.battleStartFlags & broutine::kEscapeImpossible) != 0) {
            wr8(flowimage::kEscapeHoldA, 0);
            wr8(flowimage::kEscapeHoldB, 0);
            if (work->escapeRefusedShown == 0) {
                work->escapeRefusedShown = 1;
                bframe::postMessage(*this, broutine::kMessageKindList, broutine::kNoText);
                const uint32_t marker = rd8(flowimage::kMessageMarker);
                const bool otherMessage = marker != broutine::kEscapeMarker && rd16(flowimage::kMessageLock) != 0;
                const bool alreadyShown = marker != 0 && rd8(flowimage::kLastMessageId) == broutine::kNoEscapeTextId;
                if (!otherMessage && !alreadyShown) {
                    wr8(flowimage::kLastMessageId, broutine::kNoEscapeTextId);
                    if (menu != nullptr) menu->showMessage(broutine::kMessageKindList, broutine::kNoEscapeText);
                    wr8(flowimage::kMessageTimerRunning, 0);
                    wr8(flowimage::kMessageByte, 0);
                    wr8(flowimage::kMessageMarker, broutine::kEscapeMarker);
                    wr8(battleimage::kMessageTimerRequest, 0);
                }
            }
        }
    }
    wr8(flowimage::kFrameStepCount, rd8(flowimage::kFrameStepCount) + 1);
    runHeldFrames();
    waitFrame();
    wr8(flowimage::kCommandCycleSave, rd8(flowimage::kCommandCycle));
    bframe::stepUnitAnimations(*this);
    wr8(flowimage::kCommandCycle, rd8(flowimage::kCommandCycleSave));
    battleai::stepMonsterMovement(*this);
    bframe::updateUnitScreenBounds(*this);
    wr8(flowimage::kOutroCommandInput, 0);
    wr8(flowimage::kFrameStepCount, rd8(flowimage::kFrameStepCount) + 1);
    runHeldFrames();
    waitFrame();
    wr8(flowimage::kOutroCommandInput, rd8(flowimage::kOutroCommandInput) + 1);
    if (work->inputTickPending != 0) {
        work->inputTickPending = 0;
        bframe::commitCommand(*this);
        bframe::updateCommandInput(*this);
        bframe::updateAtbGauges(*this);
        bframe::updateTargetCursor(*this);
        wr8(flowimage::kButtons, 0);
    }
    battleai::stepMonsterMovement(*this);
    bframe::updateUnitScreenBounds(*this);
}

void SceneBattle::processDefeatMarks() {
    CommonData& common = gameWork->commonData;
    const BattleData& data = gameWork->battleData;
    for (int u = kUnits - 1; u >= broutine::kFirstMonsterUnit; --u) {
        int32_t& mark = state->at(BattleState::kDefeatMarks + 5 + u);
        if (mark == 0) continue;
        if (work->unitHidden[u] != 0) {
            work->unitPresent[u] = 0;
            continue;
        }
        work->departedMarks[u] += 1;
        mark = 0;
        work->unitSpareWord[u] = 0;
        if (rd8(flowimage::kStartValueUnits + static_cast<uint32_t>(u)) == 0) {
            work->unitPresent[u] = 0;
            continue;
        }
        if ((shared->monsterRecords[u - kPartySlots].flags & broutine::kStaysOnField) != 0) continue;
        const uint32_t c = rd8(flowimage::kUnitPaletteCopy + static_cast<uint32_t>(u));
        wr8(flowimage::kUnitPaletteCopy + static_cast<uint32_t>(u), flowimage::kPaletteAttributeDeparted);
        // The leaving monster's colours go to the palette of attribute 8.
        const int entry = static_cast<int>(c >> 1);
        const int from = entry < 13 ? data.paletteSlots[entry] : -1;
        const int to = data.paletteSlots[broutine::kDepartPaletteEntry];
        if (from >= 0 && to >= 0) {
            for (int i = broutine::kDepartColourFirst; i <= broutine::kDepartColourLast; ++i) {
                const int src = broutine::kSpritePaletteBase + broutine::kPaletteColours * from + i;
                const int dst = broutine::kSpritePaletteBase + broutine::kPaletteColours * to + i;
                if (src >= CommonData::kPaletteColors || dst >= CommonData::kPaletteColors) continue;
                common.paletteBanks[broutine::kWorkBank][dst] = common.paletteBanks[broutine::kWorkBank][src];
                common.paletteBanks[broutine::kOutputBank][dst] = common.paletteBanks[broutine::kOutputBank][src];
            }
        }
        playUnitDeparture(u);
        work->unitPresent[u] = 0;
    }
}

void SceneBattle::selectAreaTargets() {
    switch (work->areaKind) {
    case 0:
    case 4: bframe::selectTargetsOnLine(*this); break;
    case 1:
    case 2: bframe::selectTargetsInCircle(*this); break;
    case 3:
    case 5: bframe::selectTargetsInTriangle(*this); break;
    case 6: bframe::selectTargetsInRow(*this); break;
    default: break;
    }
}
