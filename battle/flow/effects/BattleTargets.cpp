// Target resolution: whether the actor (and its tech partners) can act, the
// action's target type and class, the area steps that pick the units inside
// a shape, and the short miss sequence a member plays when an area catches
// no monster.
#include <cstdint>

#include "battle/BattleScratch.h"
#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleTargetRoutines.h"
#include "battle/flow/effects/BattleTargets.h"
#include "battle/flow/results/BattleDefeats.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"
#include "core/tables/BattleTables.h"

namespace btarget {

constexpr int32_t kEnd = 0xFF;
// Units 0-2 are the party and 3-10 the monsters, so eleven entries can hold each unit once.
// fillSide and the area steps close a shorter list with 0xFF.
constexpr int kListEntries = 11;
constexpr int kIndexMask = 0x7F;
constexpr int kBaseMemberRow = 0;
constexpr int32_t kItemCommand = 0x40;    // command word bit: the member uses an item
constexpr int kCommandWord = 1;           // command record int
constexpr int kItemTargetByte = 2;        // ItemMenuDataTable word holding byte 8: the target type
constexpr int kPartyScanEnd = 3;
constexpr int kMonsterScanEnd = 11;
constexpr int kFirstMonster = 3;
constexpr int32_t kNotTargetable = 0x40;  // monster slot flag
constexpr int kAreaStepBytes = 3;
constexpr uint8_t kPositionRuleStep = 0x80;
constexpr uint8_t kAreaFlagBit = 0x80;
// Target classes.
constexpr int kClassSingle = 0;
constexpr int kClassSide = 1;
constexpr int kClassRandom = 2;
constexpr int kClassKept = 3;
constexpr int kClassAreaAndPreferred = 4;
constexpr int kClassFallen = 5;
// The random target type: bands of a roll below 100.
constexpr int kRollRange = 100;
// The bands are exclusive upper ends tested in ascending order: 0-7 automatic target, 8-11 own
// side, 12-17 automatic target again, 18-19 other side. A roll of 20 or more fails the action.
constexpr int kBandAutoA = 8;
constexpr int kBandOwnSide = 12;
constexpr int kBandAutoB = 18;
constexpr int kBandOtherSide = 20;
// The miss sequence by the number of members performing the tech.
constexpr int kMissSingle = 123;
constexpr int kMissDouble = 124;
constexpr int kMissTriple = 125;
constexpr int kMissOption = 0x10;
constexpr int kSequenceKindTech = 2;
// Resume steps.
constexpr int kStepStart = 0;
constexpr int kStepMissPlayed = 1;
// Sequence request words.
constexpr int kReqActor = 1;
constexpr int kReqKind = 2;
constexpr int kReqId = 3;
constexpr int kReqFlags = 4;
constexpr int kReqFirstMask = 5;
constexpr int kReqOption = 6;
constexpr int kReqPartner1 = 7;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }

// The unit travels through the scratch value slot, so whatever the slot held is lost. 0xFF and
// numbers past the last unit come back unchanged. An absent unit is replaced once from the
// substitute table, without a presence test on the replacement.
int substitute(SceneBattle& b, int unit) {
    b.scratch[battleslot::kValue] = unit;
    bflow::substituteAbsentTarget(b);
    return b.scratch[battleslot::kValue];
}

bool unitIs(SceneBattle& b, int u, uint8_t bit) { return (b.work->unitByte(u, bunitrule::kUnitStatus) & bit) != 0; }

// Returns true because the routine is finished, not because it succeeded: the failure is carried
// by kNoTargetFlag. Resetting the step makes the next call start a new resolution instead of
// resuming after a miss.
bool fail(SceneBattle& b) {
    word(b, BattleState::kNoTargetFlag) = 1;
    b.turn.targetStep = kStepStart;
    return true;
}

// Writes entry 0 and the count but no end marker, so here the count alone bounds the list.
void setSingle(SceneBattle& b, int unit) {
    word(b, BattleState::kTargetList) = unit;
    word(b, BattleState::kTargetCount) = 1;
}

// Every present unit of [first, end) in unit order; false when none.
bool fillSide(SceneBattle& b, int first, int end) {
    // With units 3 and 5 present in [3, 11), the list becomes 3, 5, 0xFF and the count 2. With
    // nobody present, entry 0 is 0xFF and the count 0, and the false result makes the action fail.
    int n = 0;
    for (int u = first; u < end && n < kListEntries; ++u) {
        if (bunitrule::isPresent(*b.state, u)) word(b, BattleState::kTargetList + n++) = u;
    }
    if (n < kListEntries) word(b, BattleState::kTargetList + n) = kEnd;
    word(b, BattleState::kTargetCount) = n;
    return n > 0;
}

// Both scan ends are exclusive and come from work bytes, so applyActionToTargets has to write them
// before any side is filled.
bool fillOwnSide(SceneBattle& b, bool party) {
    return party ? fillSide(b, 0, static_cast<int>(b.rd8(flowimage::kWorkC)))
                 : fillSide(b, kFirstMonster, static_cast<int>(b.rd8(flowimage::kMonsterScanEnd)));
}

bool fillOtherSide(SceneBattle& b, bool party) {
    return party ? fillSide(b, kFirstMonster, static_cast<int>(b.rd8(flowimage::kMonsterScanEnd)))
                 : fillSide(b, 0, static_cast<int>(b.rd8(flowimage::kWorkC)));
}

// Step 4: the targets by type. Returns false when the action fails; sets
// `done` when the routine ends there.
bool targetsByType(SceneBattle& b, int type, bool party, bool& done) {
    const int preferred = word(b, BattleState::kPreferredTarget);
    auto sideFlag = [&b, party] { b.wr8(flowimage::kSideFlag, party ? 1 : 0); };
    switch (type) {
    case 0:
    case 4:
    case 5: {
        sideFlag();
        // The down test must look at the substitute, not at the unit first chosen, because the
        // substitute is what goes on the list.
        const int t = substitute(b, preferred);
        setSingle(b, t);
        b.turn.targetClass = kClassSingle;
        return !unitIs(b, t, bunitrule::kDown);
    }
    case 1:
        sideFlag();
        b.turn.targetClass = kClassSide;
        return fillOwnSide(b, party);
    case 3: {
        // The test is the reverse of the single target's: the unit has to be down. A monster must
        // also be free of the not-targetable flag, which is indexed from the first monster, so
        // unit 5 reads flag word 2. The side byte follows the unit found, not the actor.
        const int t = substitute(b, preferred);
        setSingle(b, t);
        b.turn.targetClass = kClassFallen;
        if (!unitIs(b, t, bunitrule::kDown)) return false;
        if (t >= kFirstMonster && t < SceneBattle::kUnits && (word(b, BattleState::kMonsterAiFlags + t - kFirstMonster) & kNotTargetable) != 0) {
            return false;
        }
        b.wr8(flowimage::kSideFlag, t < kFirstMonster ? 1 : 0);
        return true;
    }
    case 7:
        b.turn.targetClass = kClassSingle;
        // pickAutoTarget keeps a preferred target that is still present and otherwise draws one
        // from the side opposite the actor. It raises kNoTargetFlag when that side has no present
        // unit, and this becomes the failure result.
        bflow::pickAutoTarget(b);
        return word(b, BattleState::kNoTargetFlag) == 0;
    case 8:
        sideFlag();
        b.turn.targetClass = kClassSide;
        return fillOtherSide(b, party);
    case 9: {
        // The side bands scan the party side up to unit 2, as everywhere else.
        const int r = bflow::random(b, kRollRange, 0);
        // The automatic bands end the whole routine through `done`: the class byte is not
        // published, no area steps run, and kNoTargetFlag stays as pickAutoTarget left it. kWorkE
        // records which of the four bands was rolled, 1 to 4 in ascending order.
        if (r < kBandAutoA || (r >= kBandOwnSide && r < kBandAutoB)) {
            b.wr8(flowimage::kWorkE, r < kBandAutoA ? 1 : 3);
            bflow::pickAutoTarget(b);
            done = true;
            return true;
        }
        b.turn.targetClass = kClassSide;
        if (r < kBandOwnSide) {
            b.wr8(flowimage::kWorkE, 2);
            sideFlag();
            return fillOwnSide(b, party);
        }
        if (r < kBandOtherSide) {
            b.wr8(flowimage::kWorkE, 4);
            sideFlag();
            return fillOtherSide(b, party);
        }
        return false;
    }
    case 10:
        b.turn.targetClass = kClassSide;
        return true;
    case 11: case 12: case 13: case 14: case 15: case 18: case 26:
        b.turn.targetClass = kClassRandom;
        bflow::pickAutoTarget(b);
        return word(b, BattleState::kNoTargetFlag) == 0;
    // The target list is left as it was on entry; if the action has an area, its selection steps
    // replace it later.
    case 16: case 17: case 19: case 20: case 21: case 27:
        b.turn.targetClass = kClassKept;
        return true;
    // The preferred unit stands as the single target here. When an area follows, its result
    // overwrites the list and applyActionToTargets adds the preferred unit back at the first free
    // entry.
    case 50:
        setSingle(b, substitute(b, preferred));
        b.wr8(flowimage::kSideFlag, 1);
        b.turn.targetClass = kClassAreaAndPreferred;
        return true;
    default:
        b.turn.targetClass = kClassSingle;
        return true;
    }
}

// Step 7: the area steps. Sets `reachedMonster` when any step's result held a
// monster; returns the number of units the last selection step took.
int runAreaSteps(SceneBattle& b, int area, bool& reachedMonster) {
    const PlayerBattleTables& tables = b.gameWork->battleData.playerTables;
    // The offset leads to a step count, followed by three bytes for each step. With offset 0x20,
    // the count is at 0x20, step 0 at 0x21 and step 1 at 0x24.
    const int offset = tableEntry(tables.techTargetOffsets, area) & 0xFFFF;
    const int steps = tableByte(tables.techTargetSets, offset);
    b.wr16(flowimage::kAreaDataOffset, static_cast<uint32_t>(offset));
    b.wr8(flowimage::kAreaStepsLeft, static_cast<uint32_t>(steps));
    // For a party actor this refills kWorkA to kWorkC with the units performing the tech, and for
    // any actor it puts the preferred target in kWorkD and the acting unit in kWorkF. The type,
    // the party scan end and the area number kept in those bytes are therefore gone from here on,
    // and must have been read already.
    bflow::loadComboPartnerUnits(b);
    int taken = 0;
    for (int i = 0; i < steps; ++i) {
        const int at = offset + 1 + kAreaStepBytes * i;
        const uint8_t b0 = tableByte(tables.techTargetSets, at);
        const uint8_t b1 = tableByte(tables.techTargetSets, at + 1);
        const uint8_t b2 = tableByte(tables.techTargetSets, at + 2);
        b.wr8(flowimage::kAreaStep, static_cast<uint32_t>(i));
        b.wr8(flowimage::kPartnerLink, b0);
        // The third byte packs two values: 0x85 gives 5 in kWorkE and 1 in kAreaFlag. Both must be
        // written before storeActionEventArgs, which copies the work bytes into the area
        // arguments.
        b.wr8(flowimage::kWorkE, b2 & kIndexMask);
        b.wr8(flowimage::kAreaFlag, (b2 & kAreaFlagBit) != 0 ? 1 : 0);
        // The low seven bits choose the argument layout, and storeActionEventArgs halves them: 6
        // selects layout 3. Bit 7 is tested separately below.
        b.scratch[battleslot::kSecond] = b1 & kIndexMask;
        bflow::storeActionEventArgs(b);
        // A position step runs its routine with the same arguments but selects nobody, so the list
        // and `taken` keep the result of the previous selection step.
        if ((b1 & kPositionRuleStep) != 0) {
            b.work->rangeMode = b0;
            bflow::callBattleRoutine(b, 5);
            continue;
        }
        b.work->areaKind = b0;
        bflow::callBattleRoutine(b, 7);
        // Each selection step starts its list afresh, so the last one decides the targets, while
        // `reachedMonster` adds up over all steps.
        taken = 0;
        for (int r = 0; r < 12 && taken < kListEntries; ++r) {
            const int32_t u = b.work->targetCandidates[r];
            if (u == kEnd) break;
            if (u >= kFirstMonster && u < SceneBattle::kUnits) {
                // Noted before the not-targetable test on purpose of order: an area that catches
                // nothing but such a monster still counts as having reached one, and no miss
                // sequence is started for it.
                reachedMonster = true;
                if ((word(b, BattleState::kMonsterAiFlags + u - kFirstMonster) & kNotTargetable) != 0) continue;
            }
            word(b, BattleState::kTargetList + taken) = u;
            // The copy gets no 0xFF padding, so its own count bounds it. The later presence filter
            // changes the main list and leaves the copy as the area produced it.
            word(b, BattleState::kTargetListCopy + taken) = u;
            ++taken;
        }
        for (int r = taken; r < kListEntries; ++r) word(b, BattleState::kTargetList + r) = kEnd;
        word(b, BattleState::kTargetCount) = taken;
        word(b, BattleState::kTargetCopyCount) = taken;
    }
    return taken;
}

void startMissSequence(SceneBattle& b, int acting) {
    const int r = BattleState::kSequenceRequest;
    for (int i = 0; i < 12; ++i) word(b, r + i) = 0;
    word(b, r + kReqActor) = acting;
    word(b, r + kReqKind) = kSequenceKindTech;
    int id = kMissSingle;
    // The third slot is tested first, since a filled third slot means three members whatever the
    // second holds. Slots 0, 4, 0xFF give the double miss, 124.
    if (word(b, BattleState::kComboSlots + 2) != kEnd) {
        id = kMissTriple;
    } else if (word(b, BattleState::kComboSlots + 1) != kEnd) {
        id = kMissDouble;
    }
    word(b, r + kReqId) = id;
    word(b, r + kReqFlags) = 0;
    word(b, r + kReqFirstMask) = 0;
    word(b, r + kReqOption) = kMissOption;
    // The miss hits nobody: the defeat handling after it must not count an
    // earlier action's records again.
    bflow::clearHitRecords(b);
    b.sequencePending = true;
    b.turn.targetStep = kStepMissPlayed;
}

}  // namespace btarget

// Returns false while a miss sequence has to play, and must then be called again; true means
// resolution has ended. Success or failure is read from kNoTargetFlag, not from the result. The
// resumed call handles defeats and then fails the action, without resolving the targets a second
// time.
bool bflow::applyActionToTargets(SceneBattle& b) {
    BattleState& s = *b.state;
    if (b.turn.targetStep == btarget::kStepMissPlayed) {
        bflow::processDefeats(b);
        return btarget::fail(b);
    }
    s.at(BattleState::kNoTargetFlag) = 0;
    const int acting = s.at(BattleState::kActingUnit);
    const bool party = acting >= 0 && acting < SceneBattle::kPartySlots;
    const int32_t actionId = s.at(BattleState::kActionId);
    const TechnicDataTables& tech = b.gameWork->commonData.technicTables;
    if (party) {
        const int row = tech.technicBase.row(static_cast<size_t>(actionId))[btarget::kBaseMemberRow] & btarget::kIndexMask;
        for (int i = 0; i < 3; ++i) s.at(BattleState::kComboSlots + i) = tech.technicMembers[static_cast<size_t>(row)][static_cast<size_t>(i)];
    }
    // No final-action marks are kept, so the absence test always applies.
    if (!bunitrule::canAct(*b.work, acting, true)) return btarget::fail(b);
    // kWorkC is shared: it is the party scan end here, but loadComboPartnerUnits later stores the
    // second partner's unit in it. The side fills have to come before the area steps for that
    // reason.
    b.wr8(flowimage::kWorkC, btarget::kPartyScanEnd);
    b.wr8(flowimage::kMonsterScanEnd, btarget::kMonsterScanEnd);
    int type = 0;
    int area = 0;
    if (party) {
        b.wr8(flowimage::kSideFlag, 0);
        if ((b.work->memberCommands[acting][btarget::kCommandWord] & btarget::kItemCommand) != 0) {
            const auto& record = b.gameWork->commonData.itemTables.itemMenuData.row(static_cast<size_t>(itemIndex(actionId)));
            type = record[btarget::kItemTargetByte] & btarget::kIndexMask;
            // An item's area number is an input, already in kWorkF when the routine starts. The
            // tech and monster branches take theirs from the data row and store it there
            // themselves.
            area = static_cast<int>(b.rd16(flowimage::kWorkF));
        } else {
            const auto& data = tech.technicData1.row(static_cast<size_t>(actionId));
            type = data[0] & btarget::kIndexMask;
            area = data[1];
            b.wr16(flowimage::kWorkF, static_cast<uint32_t>(area));
            for (int i = 1; i < 3; ++i) {
                const int32_t c = s.at(BattleState::kComboSlots + i);
                if (c == btarget::kEnd) continue;
                const int u = bunitrule::unitOfCharacter(s, c);
                // One partner unable to act fails the whole tech. A partner whose character maps
                // to no unit (0xFF) is not tested.
                if (u != btarget::kEnd && !bunitrule::canAct(*b.work, u, true)) return btarget::fail(b);
            }
        }
    } else {
        b.wr8(flowimage::kSideFlag, 1);
        const auto& data = b.gameWork->battleData.monsterTables.techData1.row(static_cast<size_t>(actionId));
        type = data[0];
        area = data[1];
        b.wr16(flowimage::kWorkF, static_cast<uint32_t>(area));
        const int32_t partner = s.at(BattleState::kSequenceRequest + btarget::kReqPartner1);
        if (partner != btarget::kEnd && !bunitrule::canAct(*b.work, partner, true)) return btarget::fail(b);
    }
    b.wr8(flowimage::kWorkA, static_cast<uint32_t>(type));
    b.turn.targetClass = btarget::kClassSingle;
    bool done = false;
    if (!btarget::targetsByType(b, type, party, done)) return btarget::fail(b);
    if (done) return true;
    b.wr8(flowimage::kTargetClass, static_cast<uint32_t>(b.turn.targetClass));
    // pickAutoTarget returns without touching the list when the preferred target is still present,
    // so entry 0 has to be written from the preferred target here.
    if (b.turn.targetClass == btarget::kClassSingle || b.turn.targetClass == btarget::kClassRandom) {
        s.at(BattleState::kTargetList) = btarget::substitute(b, s.at(BattleState::kPreferredTarget));
    }
    b.wr8(flowimage::kAreaStep, 0);
    s.at(BattleState::kNoTargetFlag) = 0;
    if (area == 0) return true;
    bool reachedMonster = false;
    btarget::runAreaSteps(b, area, reachedMonster);
    if (b.turn.targetClass != btarget::kClassAreaAndPreferred) {
        const bool empty = b.work->targetCandidates[0] == btarget::kEnd;
        // A party action misses when its last candidate list is empty or when no step reached a
        // monster, even if members were caught. A monster's action fails at once on an empty
        // result, with no sequence to wait for.
        if (empty || (!reachedMonster && party)) {
            if (!party) return btarget::fail(b);
            btarget::startMissSequence(b, acting);
            return false;
        }
    } else {
        // With all eleven entries taken there is no 0xFF to replace, and the preferred unit is not
        // added.
        for (int i = 0; i < btarget::kListEntries; ++i) {
            if (s.at(BattleState::kTargetList + i) != btarget::kEnd) continue;
            s.at(BattleState::kTargetList + i) = s.at(BattleState::kPreferredTarget);
            break;
        }
    }
    if (b.turn.targetClass != btarget::kClassFallen) {
        // Absent units are squeezed out in place; `n` never passes `i`, so no unread entry is
        // overwritten. From 3, 5, 7 with 5 absent, the first loop leaves 3, 7, 7 and the second
        // clears the stale last entry. A fallen target skips this filter and is kept without a
        // presence test.
        int n = 0;
        for (int i = 0; i < btarget::kListEntries; ++i) {
            const int32_t u = s.at(BattleState::kTargetList + i);
            if (u == btarget::kEnd) break;
            if (u >= 0 && u < SceneBattle::kUnits && !bunitrule::isPresent(s, u)) continue;
            s.at(BattleState::kTargetList + n++) = u;
        }
        for (int i = n; i < btarget::kListEntries; ++i) {
            if (s.at(BattleState::kTargetList + i) == btarget::kEnd) break;
            s.at(BattleState::kTargetList + i) = btarget::kEnd;
        }
    }
    // Counted again because the appended unit or the filter may have changed the length the area
    // steps stored.
    int count = 0;
    while (count < btarget::kListEntries && s.at(BattleState::kTargetList + count) != btarget::kEnd) ++count;
    s.at(BattleState::kTargetCount) = count;
    return true;
}
