// The battle flow's routines around a turn: cancelling members' commands,
// loading a monster action's parameters, the turn of a unit under a
// controlling status and the members' accessory reactions.
#include <cstdint>

#include "battle/BattleStart.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/BattlePartyCommands.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/results/BattleResultsAddresses.h"
#include "battle/flow/results/BattleResultsStore.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace bflowcmd {

constexpr int32_t kNoId = 0xFFFF;
constexpr int kTurnKind = 12;  // the turn timer
constexpr int kTurnEntries = kTurnKind * BattleState::kUnits;
constexpr int32_t kTimerRunning = 1;  // unit timer flag: counting down
constexpr int kMonsterFirst = 3;
// Member command record words and bits.
constexpr int kRecFlags = 0;
constexpr int kRecCommand = 1;
constexpr int kRecPartners = 5;
constexpr int kRecAction = 6;
constexpr int32_t kItemCommand = 0x40;  // the command took an item out of the list
constexpr int32_t kNoPartners = 0xFF;
constexpr int32_t kWeaponAttack = 0x80;  // command word of a plain attack
constexpr int kLeaveReadyQueue = 2;      // battle routine
// Unit record bytes.
constexpr int kUnitStatus = 29;
constexpr uint8_t kAbsent = 0x80;
constexpr int kUnitStatusB = 30;
constexpr uint8_t kConfused = 0x04;
constexpr uint8_t kCannotReact = 0x8F;
constexpr int kUnitStatusC = 33;
constexpr int kUnitStatusD = 38;
constexpr uint8_t kControlled = 0x80;  // in byte 33 or 38: attacks by itself
constexpr int kUnitReactions = 75;
constexpr uint8_t kReacts = 0x40;
constexpr int kUnitStrikeBack = 77;
constexpr uint8_t kStrikesBack = 0x80;
constexpr int kUnitReactChance = 78;
constexpr int kRecordBytes = 128;
// Draws for a random target before the first eligible unit is taken.
constexpr int kTargetDraws = 64;
constexpr int kReactionCandidates = 3;
constexpr int32_t kNoCandidate = 0xFF;
constexpr int32_t kCharacterIdMask = 0x80;  // unit id low byte: set for a monster
// Accessories that keep a reaction from answering some actions: the mask is
// tested against the action descriptor's third byte.
struct ReactionGuard {
    int32_t accessory;
    int32_t mask;
};
constexpr ReactionGuard kReactionGuards[] = {{0x302C, 0x80}, {0x302D, 0x20}, {0x302E, 0x10}, {0x302F, 0x40}};
constexpr int32_t kFormulaOnlyAccessory = 0x3030;  // reacts only to formula 3
constexpr int kFormulaOnlyFormula = 3;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
using bunitnum::isMember;
bool present(SceneBattle& b, int u) {
    return u >= 0 && u < SceneBattle::kUnits && word(b, BattleState::kUnitIds + u) != kNoId;
}

// Steps 1 and 2 of both cancels: the item goes back, the record is cleared.
void clearCommandRecord(SceneBattle& b, int m) {
    int32_t* rec = b.work->memberCommands[m];
    if ((rec[kRecCommand] & kItemCommand) != 0) {
        rec[kRecCommand] &= ~kItemCommand;
        bflow::giveBattleItemBack(b, m, rec[kRecAction]);
    }
    rec[kRecFlags] = 0;
    rec[kRecCommand] = 0;
    rec[kRecPartners] = kNoPartners;
}

void setMemberTimer(SceneBattle& b, int m, int32_t counter, int32_t flag) {
    word(b, BattleState::kUnitTimerCount + kTurnEntries + m) = counter;
    b.work->gaugeCounter[m] = b.work->gaugeMax[m] = counter;
    word(b, BattleState::kMemberReadyMarks + m) = 0;
    word(b, BattleState::kUnitTimerFlags + kTurnEntries + m) = flag;
}

// A random unit from low to high - 1 that is present and not
// `except`. A special fight's random draw is always `low`, so there the
// first eligible unit is taken; elsewhere a bounded number of draws comes
// before the same scan. -1 when no unit qualifies.
int drawTarget(SceneBattle& b, int high, int low, int except) {
    const auto eligible = [&](int r) { return r != except && present(b, r); };
    if (!bstart::isSpecialFight(b)) {
        for (int i = 0; i < kTargetDraws; ++i) {
            const int r = bflow::random(b, high, low);
            if (eligible(r)) return r;
        }
    }
    for (int r = low; r < high; ++r) {
        if (eligible(r)) return r;
    }
    return -1;
}

void loadActionParams(SceneBattle& b, const TableRows<MonsterActionBase>& table) {
    const int32_t id = word(b, BattleState::kActionId);
    word(b, BattleState::kLineBase) = id * BattleState::kUnits;
    const MonsterActionBase& r = table.row(static_cast<size_t>(id & 0xFFFF));
    const uint32_t descriptor[4] = {static_cast<uint32_t>(r.bytes[2]), static_cast<uint32_t>(id & 0xFF),
                                    static_cast<uint32_t>(r.bytes[3]), 0};
    for (uint32_t i = 0; i < 4; ++i) b.wr8(effimage::kActionDescriptor + i, descriptor[i]);
}

}  // namespace bflowcmd

void bflow::cancelParticipantCommand(SceneBattle& b) {
    using namespace bflowcmd;
    const int m = static_cast<int>(b.rd16(resultimage::kCancelMember));
    if (!isMember(m)) return;
    clearCommandRecord(b, m);
    // The turn timer starts again from the low byte of its base, running: a
    // flag of the base byte itself would read as expired from 0x80 on.
    const int32_t v = word(b, BattleState::kUnitTimerBase + kTurnEntries + m) & 0xFF;
    setMemberTimer(b, m, v, kTimerRunning);
}

void bflow::cancelCommandParticipants(SceneBattle& b) {
    using namespace bflowcmd;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        if (word(b, BattleState::kParticipantFlags + m) == 0) continue;
        b.wr16(resultimage::kCancelMember, static_cast<uint32_t>(m));
        bflow::cancelParticipantCommand(b);
    }
}

void bflow::cancelMemberCommand(SceneBattle& b, int member) {
    using namespace bflowcmd;
    if (!isMember(member) || word(b, BattleState::kMemberReadyMarks + member) == 0) return;
    clearCommandRecord(b, member);
    b.wr8(flowimage::kRoutineMember, static_cast<uint32_t>(member));
    setMemberTimer(b, member, word(b, BattleState::kUnitTimerBase + kTurnEntries + member), 0);
    bflow::callBattleRoutine(b, kLeaveReadyQueue);
}

void bflow::loadMonsterTechParams(SceneBattle& b) { bflowcmd::loadActionParams(b, b.gameWork->battleData.monsterTables.techBase); }

void bflow::loadMonsterAttackParams(SceneBattle& b) { bflowcmd::loadActionParams(b, b.gameWork->battleData.monsterTables.attackBase); }

void bflow::monsterStatusTurn(SceneBattle& b, int /*recordOffset*/, int unit) {
    using namespace bflowcmd;
    BattleState& s = *b.state;
    if (b.turn.statusTurnStep != 0 && b.sequenceDone) {
        if (!bflow::performMemberAttack(b)) return;
        b.turn.statusTurnStep = 0;
        s.at(BattleState::kNoTargetFlag) += 1;
        s.at(BattleState::kTurnOutcomeFlag) = 1;
        return;
    }
    b.turn.statusTurnStep = 0;
    s.at(BattleState::kNoTargetFlag) = 0;
    s.at(BattleState::kTurnOutcomeFlag) = 0;
    const uint8_t controlled = b.work->unitByte(unit, kUnitStatusD) | b.work->unitByte(unit, kUnitStatusC);
    int target = -1;
    if ((controlled & kControlled) != 0) {
        if (unit >= kMonsterFirst) {
            s.at(BattleState::kNoTargetFlag) += 1;
            s.at(BattleState::kTurnOutcomeFlag) = 1;
            return;
        }
        target = drawTarget(b, SceneBattle::kUnits, kMonsterFirst, -1);
    } else if ((b.work->unitByte(unit, kUnitStatusB) & kConfused) != 0) {
        b.wr16(resultimage::kControlledUnit, static_cast<uint32_t>(unit));
        target = drawTarget(b, SceneBattle::kUnits, 0, unit);
    } else {
        return;  // the unit acts normally
    }
    // The status uses the turn up even when nobody is left to strike.
    if (target >= 0) {
        s.at(BattleState::kTargetList) = target;
        s.at(BattleState::kCommandWordCopy) = kWeaponAttack;
        s.at(BattleState::kActingUnit) = unit;
        if (!bflow::performMemberAttack(b)) {
            b.turn.statusTurnStep = 1;
            return;
        }
    }
    s.at(BattleState::kNoTargetFlag) += 1;
    s.at(BattleState::kTurnOutcomeFlag) = 1;
}

void bflow::checkAccessoryReactions(SceneBattle& b) {
    using namespace bflowcmd;
    BattleState& s = *b.state;
    const bool resume = b.turn.reactionResume && b.sequenceDone;
    b.turn.reactionResume = false;
    int32_t& position = s.at(BattleState::kReactionPosition);
    if (resume) {
        if (!bflow::performMemberAttack(b)) {
            b.turn.reactionResume = true;
            return;
        }
        const int struck = static_cast<int>(b.rd8(turnimage::kReadyUnit));
        if ((b.work->unitByte(struck, kUnitStatus) & kAbsent) != 0) {
            s.at(BattleState::kTargetsParty) = 0;
            return;
        }
        position += 1;
    } else {
        if (s.at(BattleState::kTargetsParty) == 0) return;
        position = 0;
    }
    for (; position >= 0 && position < kReactionCandidates; ++position) {
        const int m = s.at(BattleState::kTokenTargets + position);
        if (m == kNoCandidate || m < 0 || m >= SceneBattle::kUnits) continue;
        b.wr16(resultimage::kReactingRecord, static_cast<uint32_t>(m * kRecordBytes));
        if ((b.work->unitByte(m, kUnitStatus) & kAbsent) != 0 || (b.work->unitByte(m, kUnitStatusB) & kCannotReact) != 0 ||
            (b.work->unitByte(m, kUnitReactions) & kReacts) == 0) {
            continue;
        }
        if ((s.at(BattleState::kUnitIds + m) & kCharacterIdMask) == 0) {
            const int32_t accessory = bunitrule::unitAccessory(s, m);
            int32_t mask = 0;
            for (const ReactionGuard& guard : kReactionGuards) {
                if (guard.accessory == accessory) mask = guard.mask;
            }
            if (accessory == kFormulaOnlyAccessory &&
                (s.at(BattleState::kCurrentEffect + beffect::kEffectFormula) & 0xFF) != kFormulaOnlyFormula) {
                continue;
            }
            if ((static_cast<int32_t>(b.rd8(effimage::kActionDescriptor + 2)) & mask) != 0) continue;
        }
        const int r = bflow::random(b, 100, 0);
        if (r >= b.work->unitByte(m, kUnitReactChance)) continue;
        if ((b.work->unitByte(m, kUnitStrikeBack) & kStrikesBack) == 0) {
            // The member's turn comes at once.
            s.at(BattleState::kUnitTimerCount + kTurnEntries + m) = 1;
            continue;
        }
        s.at(BattleState::kActingUnit) = m;
        s.at(BattleState::kTargetList) = static_cast<int32_t>(b.rd8(turnimage::kReadyUnit));
        if (!bflow::performMemberAttack(b)) {
            b.turn.reactionResume = true;
            return;
        }
        if ((b.work->unitByte(s.at(BattleState::kTargetList), kUnitStatus) & kAbsent) != 0) break;
    }
    s.at(BattleState::kTargetsParty) = 0;
}
