// The endings of a fight (victory, the party's escape action, running away
// by holding the escape buttons), the steps every ending shares, and the
// small routines of the main routine that write the outcome back.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleMainEndings.h"
#include "battle/flow/BattleMainSteps.h"
#include "battle/flow/BattleOutro.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/effects/BattleTargetRoutines.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleExperience.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work10000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/SharedStateData.h"

namespace bending {

// Runs an ending as a chain of resumable steps. startEnding puts the chosen ending's first step
// into turn.mainSubState, and runEnding dispatches on that number on each call. A step that leaves
// a sequence or a special wait behind saves its resume point and returns false, so the next
// runEnding call goes on from there. The chains meet in finalSteps, which plays the outro,
// releases the battle's data and marks the battle as over. The outcome variable has to be set
// before that, because the outro reads it to choose its events and music.
constexpr int kOutcomeVariable = 492;      // play variable: 1 after an escape, else 0
constexpr int32_t kOutcomeEscaped = 1;
constexpr int32_t kOutcomeStayed = 0;
constexpr int32_t kKeptRecordFlag = 0x40;  // the only flag a monster field record keeps
constexpr int32_t kVictoryMarker = 0xFF;
constexpr int32_t kGoldGiven = 0x40;
constexpr int32_t kItemsGiven = 0x20;
constexpr int kWonItems = 6;
constexpr int kEscapeFrameSteps = 8;
constexpr int kVictoryRoutine = 8;         // battle routine: the victory end and its pose
constexpr int kRunAwayMessageKind = 6;     // the battle text list
constexpr int kRunAwayMessage = 45;
constexpr int kRunAwaySound = 8;           // mapped sound of the run-away
constexpr int kRunAwayWaitFrames = 16;
constexpr int kRunAwaySequence = 0x79;
constexpr int kSequenceKindTech = 2;
constexpr int kRunAwaySequenceFlags = 0x80;
constexpr int kBattleRunningBytes = 4;
constexpr int kMonsterUnitFirst = 3;
constexpr int kUnitStatusByte = 29;
constexpr uint8_t kUnitAbsent = 0x80;

// Resume points of the endings.
constexpr int kVictoryStart = bmainstep::kEndingFirst;
// The numbers count up from kEndingFirst (10): victory uses 10 to 12, the escape 20 and 21,
// running away 30 to 32. The steps share mainSubState with the running pass, so they must stay
// clear of its values 0 to 3.
constexpr int kVictoryAfterPoses = kVictoryStart + 1;
constexpr int kVictoryAfterResults = kVictoryStart + 2;
constexpr int kEscapeStart = kVictoryStart + 10;
constexpr int kEscapeAfterPoses = kEscapeStart + 1;
constexpr int kRunAwayStart = kVictoryStart + 20;
constexpr int kRunAwayAfterMessage = kRunAwayStart + 1;
constexpr int kRunAwayAfterSequence = kRunAwayStart + 2;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
// True when the routine just called left something to play or wait for, so the ending must suspend
// instead of going on.
bool pending(const SceneBattle& b) { return b.sequencePending || b.specialWaitPending; }

void keepOnlyRecordFlag(SceneBattle& b) {
    // Masks every other bit out: flags of 0xC1 become 0x40, flags of 0x81 become 0.
    for (SnapshotMonsterRecord& record : b.shared->monsterRecords) record.flags &= kKeptRecordFlag;
}

void removeFromReadyQueue(SceneBattle& b) {
    for (int s = 0; s < SceneBattle::kPartySlots; ++s) {
        // The routine takes its member from this image byte and not from an argument, so the byte
        // is written before each call.
        b.wr8(flowimage::kRoutineMember, static_cast<uint32_t>(s));
        bflow::callBattleRoutine(b, 2);
    }
}

// Final steps of every ending; true: the battle is over.
bool finalSteps(SceneBattle& b) {
    b.wr8(battleimage::kRandomIndex, b.rd8(flowimage::kSavedRandomIndex));
    bflow::storeDefeatedMonsterMask(b);
    for (int i = 0; i < kBattleRunningBytes; ++i) word(b, BattleState::kBattleRunning + i) = 0;
    bflow::storeBattleEndState(b);
    // The whole outro plays inside this call, frame by frame, so the AI data and the battle tables
    // released below still exist while it runs.
    bflow::finishBattleEnd(b);
    // The monster AI data of the fight.
    b.work->aiScriptBuffer.clear();
    // clear() alone keeps the buffer's capacity; this asks for the memory back as well.
    b.work->aiScriptBuffer.shrink_to_fit();
    b.work->monsterAiLoaded = 0;
    bflow::releaseBattleTables(b);
    // Set last, once the write-back, the outro and the release are done.
    b.battleMainState = bmainstep::kStateOver;
    return true;
}

// The end for fights without a results display. It clears the statuses and stores the party before
// finalSteps, and it also serves as the escape's resume step and as runEnding's fallback.
bool commonEnd(SceneBattle& b) {
    bflow::clearPartyStatuses(b);
    bflow::clearPartyStatusByte(b);
    bflow::storePartyResults(b);
    return finalSteps(b);
}

// Suspends the ending at `resumeAt` when the routine just called left a
// wait or a sequence; false either way means "not over yet" only when it did.
bool suspendAt(SceneBattle& b, int resumeAt) {
    // Saves only the resume point; the caller must already have a sequence or a wait pending. The
    // fixed false lets callers suspend and return in one statement.
    b.turn.mainSubState = resumeAt;
    return false;
}

void giveRewards(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    // With a wear count above or below 0 the bonus joins the won gold and is zeroed so it cannot
    // be added twice: 300 won and 60 bonus become 360 and 0. The mask drops the two top bits of
    // the flag byte before the gold bit goes in, so 0x85 becomes 0x45. With a count of 0 the bonus
    // is not paid out here.
    if (word(b, BattleState::kAccessoryWearCount) != 0) {
        word(b, BattleState::kGoldWon) += word(b, BattleState::kBonusGold);
        word(b, BattleState::kBonusGold) = 0;
        word(b, BattleState::kResultFlags) = (word(b, BattleState::kResultFlags) & 0x3F) | kGoldGiven;
    }
    common.addGold(word(b, BattleState::kGoldWon));
    word(b, BattleState::kResultFlags) |= kGoldGiven;
    bflow::awardExperience(b);
}

bool victoryAfterPoses(SceneBattle& b) {
    // A special fight leaves here, without gold, experience, the results display or won items.
    if (bstart::isSpecialFight(b)) return commonEnd(b);
    // The no-rewards byte holds back gold and experience only; the results display and the won
    // items still follow.
    if (b.rd8(flowimage::kNoRewards) == 0) giveRewards(b);
    // The results display runs as special wait 1; the menu only records
    // that the battle ended (the logic thread never touches the engine).
    bflow::startResultsDisplay(b);
    b.specialWaitMode = SceneBattle::kWaitResults;
    b.specialWaitFrames = 0;
    b.specialWaitPending = true;
    if (b.menu != nullptr) b.menu->onBattleEnd();
    return suspendAt(b, kVictoryAfterResults);
}

bool victoryAfterResults(SceneBattle& b) {
    CommonData& common = b.gameWork->commonData;
    bflow::clearPartyStatusByte(b);
    bflow::storePartyResults(b);
    bflow::storeBattleItems(b);
    for (int i = 0; i < kWonItems; ++i) {
        const int32_t item = word(b, BattleState::kWonItems + i);
        // A 0 is an empty slot and is skipped without ending the loop, so an item in a later slot
        // still counts. The same item in two slots is added once for each.
        if (item == 0) continue;
        common.addItem(item, 1);
        word(b, BattleState::kResultFlags) |= kItemsGiven;
    }
    return finalSteps(b);
}

bool victoryStart(SceneBattle& b) {
    keepOnlyRecordFlag(b);
    // Overwrites a 1 left by an earlier escape, which would otherwise make the outro play the
    // escape's event and music.
    b.play->vars[kOutcomeVariable] = kOutcomeStayed;
    b.work->resultMarker = kVictoryMarker;
    bflow::clearPartyStatuses(b);
    // The victory pose plays as a wait before the rewards; a fight without
    // it goes on at once.
    if (bflow::callBattleRoutine(b, kVictoryRoutine) != 0) return suspendAt(b, kVictoryAfterPoses);
    return victoryAfterPoses(b);
}

bool escapeStart(SceneBattle& b) {
    bflow::clearPartyStatuses(b);
    keepOnlyRecordFlag(b);
    // This 1 makes runBattleOutro take its escape branch and lets chooseOutroMusic pick the escape
    // music.
    b.play->vars[kOutcomeVariable] = kOutcomeEscaped;
    removeFromReadyQueue(b);
    b.work->escapeRunning = 1;
    // Runs routine 3 eight times with the counter byte going from 0 to 7, while escapeRunning is
    // held at 1 around the whole loop.
    for (int i = 0; i < kEscapeFrameSteps; ++i) {
        b.wr8(flowimage::kEscapeStepCounter, static_cast<uint32_t>(i));
        bflow::callBattleRoutine(b, 3);
    }
    b.work->escapeRunning = 0;
    bflow::callBattleRoutine(b, 9);
    // If routine 9 left nothing to wait for, the battle ends in this same call; otherwise
    // commonEnd runs on the resume.
    if (pending(b)) return suspendAt(b, kEscapeAfterPoses);
    return commonEnd(b);
}

bool runAwayStart(SceneBattle& b) {
    // Running away counts as outcome 0, so the outro does not treat it as an escape.
    b.play->vars[kOutcomeVariable] = kOutcomeStayed;
    bflow::removeAllMonsters(b);
    if (b.menu != nullptr) b.menu->showMessage(kRunAwayMessageKind, kRunAwayMessage);
    bflow::playMappedSoundAndTick(b, kRunAwaySound);
    b.specialWaitMode = SceneBattle::kWaitFrames;
    b.specialWaitFrames = kRunAwayWaitFrames;
    b.specialWaitPending = true;
    return suspendAt(b, kRunAwayAfterMessage);
}

bool runAwayAfterMessage(SceneBattle& b) {
    // The message is taken down only while its lock is 0; a locked message keeps its marker and
    // timer.
    if (b.rd16(flowimage::kMessageLock) == 0) {
        b.wr8(flowimage::kMessageMarker, 0);
        b.wr8(flowimage::kMessageTimerRunning, 0);
    }
    bflow::clearPartyStatuses(b);
    removeFromReadyQueue(b);
    const int r = BattleState::kSequenceRequest;
    // Clears the whole request first, so that no target mask or partner of an earlier action
    // reaches this sequence.
    for (int i = 0; i < 12; ++i) word(b, r + i) = 0;
    word(b, r + 1) = 0;  // actor: the party, from unit 0
    word(b, r + 2) = kSequenceKindTech;
    word(b, r + 3) = kRunAwaySequence;
    word(b, r + 4) = kRunAwaySequenceFlags;
    b.sequencePending = true;
    return suspendAt(b, kRunAwayAfterSequence);
}

bool runAwayAfterSequence(SceneBattle& b) {
    bflow::processDefeats(b);
    bflow::clearPartyStatusByte(b);
    bflow::storePartyResults(b);
    // commonEnd does not store the battle items itself, so it is done here. The won items and gold
    // that a victory adds are not touched on this path.
    bflow::storeBattleItems(b);
    keepOnlyRecordFlag(b);
    return commonEnd(b);
}

}  // namespace bending

bool bmainstep::startEnding(SceneBattle& b, Ending ending) {
    switch (ending) {
    case kVictoryEnding: b.turn.mainSubState = bending::kVictoryStart; break;
    case kEscapeEnding: b.turn.mainSubState = bending::kEscapeStart; break;
    case kRunAwayEnding: b.turn.mainSubState = bending::kRunAwayStart; break;
    }
    // The first step runs at once, so an ending with nothing to wait for can finish inside this
    // call.
    return runEnding(b);
}

bool bmainstep::runEnding(SceneBattle& b) {
    switch (b.turn.mainSubState) {
    case bending::kVictoryStart: return bending::victoryStart(b);
    case bending::kVictoryAfterPoses: return bending::victoryAfterPoses(b);
    case bending::kVictoryAfterResults: return bending::victoryAfterResults(b);
    case bending::kEscapeStart: return bending::escapeStart(b);
    case bending::kEscapeAfterPoses: return bending::commonEnd(b);
    case bending::kRunAwayStart: return bending::runAwayStart(b);
    case bending::kRunAwayAfterMessage: return bending::runAwayAfterMessage(b);
    case bending::kRunAwayAfterSequence: return bending::runAwayAfterSequence(b);
    // A sub-state that belongs to no ending still ends the battle through the common steps instead
    // of leaving it stuck.
    default: return bending::commonEnd(b);
    }
}

// Gives present, unhidden monsters consecutive numbers and builds the reverse table. With units 3,
// 4 and 5 present and 4 hidden, unit 3 gets 0, unit 5 gets 1, unit 4 keeps 255 and
// numberedMonsters is 2.
void bflow::numberMonsterUnits(SceneBattle& b) {
    constexpr int32_t kNone = 255;
    constexpr int kNumbers = 6;
    for (int32_t& n : b.work->monsterNumbers) n = kNone;
    for (int u = 0; u < SceneBattle::kPartySlots; ++u) b.work->monsterNumbers[u] = u;
    int next = 0;
    for (int u = bending::kMonsterUnitFirst; u < SceneBattle::kUnits; ++u) {
        if (b.work->unitPresent[u] == 0 || (b.work->unitHidden[u] & 0x80) != 0) continue;
        b.work->monsterNumbers[u] = next++;
    }
    b.work->numberedMonsters = next;
    for (int n = 0; n < kNumbers; ++n) {
        b.work->numberedUnits[n][0] = b.work->numberedUnits[n][1] = kNone;
        int found = 0;
        // Starts at the first monster unit because party units carry numbers of their own from 0
        // up and would match too. Numbers of monsters are unique here, so the second entry of each
        // pair stays 255.
        for (int u = bending::kMonsterUnitFirst; u < SceneBattle::kUnits && found < 2; ++u) {
            if (b.work->monsterNumbers[u] == n) b.work->numberedUnits[n][found++] = u;
        }
    }
}

void bflow::removeAllMonsters(SceneBattle& b) {
    // Writes the bare value 0x80 for each monster unit instead of adding the bit to what the byte
    // held.
    for (int u = bending::kMonsterUnitFirst; u < SceneBattle::kUnits; ++u) b.work->setUnitByte(u, bending::kUnitStatusByte, bending::kUnitAbsent);
}

void bflow::storeDefeatedMonsterMask(SceneBattle& b) {
    uint32_t mask = 0;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        // Slot k sets bit k: with slots 0 and 2 defeated the mask is 1 + 4 = 5.
        if (b.state->at(BattleState::kMonsterSlotDefeated + k) != 0) mask |= 1u << k;
    }
    b.wr8(flowimage::kDefeatedMonsterMask, mask);
}
