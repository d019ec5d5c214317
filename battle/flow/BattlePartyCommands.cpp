// Party command execution: a member's committed attack, item or tech
// (single or shared by two or three members) carried out when its turn
// comes, with the MP charge, the after-messages, and the turn timers of
// everyone who took part restarted. Resumable at every sequence and wait.
#include <algorithm>
#include <cstdint>

#include "battle/BattleTableAccess.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/BattlePartyCommands.h"
#include "battle/flow/BattleRestore.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "battle/flow/effects/BattleStatusEffects.h"
#include "battle/flow/effects/BattleTargets.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleResultsDisplay.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "core/state/ItemSlot.h"

namespace bparty {

// Carries out one member's committed command as a resumable step machine. executeMonsterAction
// dispatches on turn.partyCommandStep; false means a sequence or a wait must finish before the
// next call, true that the command is over. startCommand picks the member and takes the attack,
// item or tech path, saving the resume step before each call that may suspend. The functions pass
// their data through words of the battle state such as the acting unit, the action id and the
// target list. Attacks and items end in finishWithReload, which restarts one timer, and techs in
// endTech, which restarts the timer of each participant.
constexpr int32_t kEnd = 0xFF;
constexpr int kListEntries = 11;
constexpr int kTurnKind = 12;
// Command record ints.
constexpr int kRecFlags = 0;
constexpr int kRecCommand = 1;
constexpr int kRecEntry = 2;
constexpr int kRecTarget = 3;
constexpr int kRecPartners = 5;
constexpr int kRecAction = 6;
constexpr int32_t kCommandWaiting = 0x40;  // flag byte: the committed command waits
constexpr int32_t kAttack = 0x80;          // command word bits
constexpr int32_t kItem = 0x40;
constexpr int32_t kTech = 0x20;
constexpr int32_t kHeld = 0x10;
constexpr int kEntryTech = 1;              // menu entries that carry out a tech
constexpr int kEntryTechAlso = 3;
constexpr int32_t kNoPartners = 0xFF;
constexpr int kNibble = 0x0F;
constexpr int kItemCountWord = 3;          // battle item list: the count
constexpr uint8_t kItemRestore = 0x80;     // item info flags
constexpr uint8_t kItemRevive = 0x04;
constexpr uint8_t kItemStatus = 0x40;
constexpr int kKindAttack = 1;
constexpr int kKindTech = 2;
constexpr int kKindItem = 3;
constexpr int32_t kLoopAttackBit = 0x02;   // target-loop control: a weapon attack resolves
// The ids run from 117 to 123 for characters 0 to 6; character 3 attacks with action 120.
constexpr int kAttackActionBase = 117;     // weapon attack action id = 117 + character
constexpr int kCharacters = 7;
constexpr int kFirstMonster = 3;
using bunitnum::kUnitMp;
// Speed modifiers.
constexpr int kUnitHaste = 37;
constexpr int kUnitHasteB = 32;
constexpr uint8_t kHasteBit = 0x80;
constexpr int kUnitSlowByte = 30;
constexpr uint8_t kSlowBit = 0x20;
constexpr int32_t kCounterCap = 255;
constexpr int kDelayTenths = 10;
constexpr int kTripleDelayOffset = 15;     // WaitDataTbl: slot 3's delay at tech id + 15
constexpr int kBaseMpIndex = 5;            // TechnicBaseDataTable bytes 5-7
constexpr int kIndexMask = 0x7F;
// After-messages of a tech.
constexpr int kTextList = 6;
constexpr int kTextObtained = 40;
constexpr int kTextNothingLeft = 47;
constexpr int kNameItems = 9;
constexpr int kSoundObtained = 3;
constexpr int kSoundNothing = 13;
constexpr int32_t kResultNothingLeft = 0xFF;
constexpr int32_t kResultLastItem = 0x7F;
// Where the names of each item kind begin in the name list, indexed by itemKind.
constexpr int kItemKindFirstName[6] = {0, 111, 161, 200, 259, 302};
// Resume steps of executeMonsterAction.
constexpr int kStepStart = 0;
constexpr int kStepAttack = 1;
constexpr int kStepItemTargets = 2;
constexpr int kStepItemPlayed = 3;
constexpr int kStepTechTargets = 4;
constexpr int kStepTechPlayed = 5;
constexpr int kStepItemMessage = 6;
constexpr int kStepNothingMessage = 7;
// Sequence request words.
constexpr int kReqActor = 1;
constexpr int kReqKind = 2;
constexpr int kReqId = 3;
constexpr int kReqFlags = 4;
constexpr int kReqFirstMask = 5;
constexpr int kReqPartner1 = 7;
constexpr int kReqPartner2 = 8;
constexpr int kReqRestMask = 9;
constexpr int kRequestWords = 12;

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
// An out-of-range unit is clamped instead of reading outside the array, so the end marker 255
// yields the last unit's record.
int32_t* record(SceneBattle& b, int unit) { return b.work->memberCommands[std::clamp(unit, 0, SceneBattle::kUnits - 1)]; }
// Timers lie in blocks of kUnits entries, one block per timer kind; this picks unit u in block 12.
int turnSlot(int u) { return kTurnKind * SceneBattle::kUnits + u; }

// Unit 0 is the top bit, 0x8000, and unit 3 is 0x1000. The end marker 255 and negative units give
// 0, so they add no target to a mask.
int32_t unitMask(int32_t u) { return u >= 0 && u < 16 ? 0x8000 >> u : 0; }

// The target list into its copy, and the two target masks of the request.
void copyTargets(SceneBattle& b) {
    int n = 0;
    // Caps the count at the eleven entries of the list; an end marker can stop the copy earlier
    // still.
    const int count = std::min(word(b, BattleState::kTargetCount), kListEntries);
    for (; n < count; ++n) {
        const int32_t u = word(b, BattleState::kTargetList + n);
        if (u == kEnd) break;
        word(b, BattleState::kTargetListCopy + n) = u;
    }
    word(b, BattleState::kTargetCopyCount) = n;
    // The first target gets a mask of its own and the others share one: a list of 3, 4, 5 gives
    // 0x1000 and 0x0800 + 0x0400 = 0x0C00. An empty list gives 0 for both.
    int32_t rest = 0;
    for (int i = 1; i < n; ++i) rest |= unitMask(word(b, BattleState::kTargetListCopy + i));
    word(b, BattleState::kSequenceRequest + kReqFirstMask) = n > 0 ? unitMask(word(b, BattleState::kTargetListCopy)) : 0;
    word(b, BattleState::kSequenceRequest + kReqRestMask) = rest;
}

void markMonsterTargeted(SceneBattle& b) {
    // Looks at the first copied target only, and at the count before it, since the copy may hold
    // entries of an earlier action. The word is set here but not cleared.
    if (word(b, BattleState::kTargetCopyCount) > 0 && word(b, BattleState::kTargetListCopy) >= kFirstMonster &&
        word(b, BattleState::kTargetListCopy) != kEnd) {
        word(b, BattleState::kMonsterTargeted) = 1;
    }
}

void startSequence(SceneBattle& b, int actor, int kind, int id) {
    // Fills words 0 to 4 only. The target masks that copyTargets put into the same request stay as
    // they are.
    const int r = BattleState::kSequenceRequest;
    word(b, r) = 0;
    word(b, r + kReqActor) = actor;
    word(b, r + kReqKind) = kind;
    word(b, r + kReqId) = id;
    word(b, r + kReqFlags) = 0;
    b.sequencePending = true;
}

void startMessageWait(SceneBattle& b) {
    b.specialWaitMode = SceneBattle::kWaitFrames;
    b.specialWaitFrames = b.messageDelay;
    b.specialWaitPending = true;
}

// Step 2 of reloadAtbTimer: the last actor's record and its partners' are
// cleared.
void clearActorRecords(SceneBattle& b) {
    // Works from the actor that startCommand noted, and makes it the acting unit again in case
    // that word has changed since.
    const int actor = word(b, BattleState::kLastActor);
    word(b, BattleState::kActingUnit) = actor;
    int32_t* rec = record(b, actor);
    rec[kRecCommand] = rec[kRecEntry] = rec[kRecTarget] = rec[kRecAction] = 0;
    // The link is read before it is overwritten, because it is the only way from here to the
    // partners.
    const int32_t link = rec[kRecPartners];
    rec[kRecPartners] = kNoPartners;
    if (link == kNoPartners) return;
    // Partners are party members: a nibble naming anyone else is a bad link
    // and is left alone rather than clearing a monster's record.
    const int low = link & kNibble;
    // Each nibble names a member: 0x21 means members 1 and 2, while 0xF1 means member 1 alone, as
    // 15 is no party slot.
    const int high = (link >> 4) & kNibble;
    if (low < SceneBattle::kPartySlots) {
        record(b, low)[kRecCommand] = 0;
        record(b, low)[kRecPartners] = kNoPartners;
    }
    if (high < SceneBattle::kPartySlots) {
        record(b, high)[kRecCommand] = 0;
        record(b, high)[kRecPartners] = kNoPartners;
    }
}

// The end of a tech, used, refused or without a target.
bool endTech(SceneBattle& b) {
    // Also runs for a refused tech or one without a target: the turn is spent and the timers
    // restart, though no MP was charged.
    bflow::restartCombinationTimers(b);
    clearActorRecords(b);
    b.turn.partyCommandStep = kStepStart;
    return true;
}

bool finishWithReload(SceneBattle& b) {
    // The timer reload also clears the actor's and the partners' records, so nothing of the
    // command is left when the step returns to the start.
    bflow::reloadAtbTimer(b);
    b.turn.partyCommandStep = kStepStart;
    return true;
}

void giveItemBack(SceneBattle& b, int32_t id) {
    // Raises the count of the first entry with this id. An item that is not in the list is not
    // added to it.
    for (auto& entry : b.gameWork->battleData.itemList) {
        if (entry[0] != id) continue;
        entry[kItemCountWord] += 1;
        return;
    }
}

// The tail of a tech after its after-message.
bool techTail(SceneBattle& b) {
    markMonsterTargeted(b);
    bflow::clearTargetList(b);
    return endTech(b);
}

bool afterTechSequence(SceneBattle& b) {
    // Defeats are settled first, before any message about an item can suspend the command.
    bflow::processDefeats(b);
    const int32_t result = word(b, BattleState::kItemResult);
    // Results 1 to 0x7F report an obtained item and 0xFF reports that nothing was left; 0 and the
    // other values go straight to the tail.
    if (result >= 1 && result <= kResultLastItem) {
        const int32_t id = static_cast<int32_t>(b.rd16(flowimage::kItemNameId));
        const int kind = itemKind(id);
        // The name number is the index within the kind plus the kind's first name: kind 2 with
        // index 5 gives 161 + 5 = 166. A kind outside 0 to 5 adds nothing, which keeps the array
        // access in range.
        const int nameIndex = itemIndex(id) + (kind >= 0 && kind < 6 ? kItemKindFirstName[kind] : 0);
        if (b.menu != nullptr) {
            b.menu->setMessageName(kNameItems, nameIndex);
            b.menu->showMessage(kTextList, kTextObtained);
        }
        bflow::playMappedSoundAndTick(b, kSoundObtained);
        // The sound and the wait happen even without a menu, so the steps run in the same order
        // either way.
        startMessageWait(b);
        b.turn.partyCommandStep = kStepItemMessage;
        return false;
    }
    if (result == kResultNothingLeft) {
        if (b.menu != nullptr) b.menu->showMessage(kTextList, kTextNothingLeft);
        bflow::playMappedSoundAndTick(b, kSoundNothing);
        startMessageWait(b);
        b.turn.partyCommandStep = kStepNothingMessage;
        return false;
    }
    return techTail(b);
}

bool itemTargetsResolved(SceneBattle& b, int acting) {
    int32_t* rec = record(b, acting);
    if (word(b, BattleState::kNoTargetFlag) != 0) {
        if ((rec[kRecCommand] & kItem) != 0) {
            // Clearing the item bit before the return keeps the same command from giving its item
            // back twice. The turn is still spent, as the timer reload follows.
            rec[kRecCommand] &= ~kItem;
            giveItemBack(b, rec[kRecAction]);
        }
        markMonsterTargeted(b);
        return finishWithReload(b);
    }
    const int32_t id = rec[kRecAction];
    b.wr8(flowimage::kWorkA, static_cast<uint32_t>(id));
    copyTargets(b);
    const auto& info = b.gameWork->commonData.itemTables.itemInfoData.row(static_cast<size_t>(itemIndex(id)));
    const uint8_t flags = static_cast<uint8_t>(info[0]);
    // At most one effect runs, and the order decides when several bits are set: flags of 0x44
    // revive and do not apply the status effect. An item with none of the three bits still plays
    // its sequence.
    if ((flags & kItemRestore) != 0) {
        bflow::effectItemRestore(b);
    } else if ((flags & kItemRevive) != 0) {
        bflow::effectItemRevive(b);
    } else if ((flags & kItemStatus) != 0) {
        bflow::effectItemStatus(b);
    }
    startSequence(b, acting, kKindItem, id);
    b.turn.partyCommandStep = kStepItemPlayed;
    return false;
}

bool techTargetsResolved(SceneBattle& b) {
    // No target was found, so the tech ends before anything is resolved or charged.
    if (word(b, BattleState::kNoTargetFlag) != 0) return endTech(b);
    copyTargets(b);
    word(b, BattleState::kNoTargetFlag) = 0;
    bflow::resolvePartyTech(b);
    // Resolving can itself report a missing target or a refusal. MP is charged only past this
    // test, and before the sequence starts.
    if (word(b, BattleState::kNoTargetFlag) != 0 || word(b, BattleState::kRefusalFlag) != 0) return endTech(b);
    bflow::chargeTechMp(b);
    // The sequence's actor is the unit of the character in the first combination slot, not the
    // member whose command was picked up.
    const int actor = bunitrule::unitOfCharacter(*b.state, word(b, BattleState::kComboSlots));
    startSequence(b, actor, kKindTech, word(b, BattleState::kActionId));
    b.turn.partyCommandStep = kStepTechPlayed;
    return false;
}

// Steps 1-4: the member, its partners, the checks and the dispatch.
bool startCommand(SceneBattle& b) {
    // The search starts at the acting unit and wraps round the party, so with 2 as the start and
    // three slots it tries 2, 0, 1. The first member with a waiting command is taken.
    const int first = std::clamp(word(b, BattleState::kActingUnit), 0, SceneBattle::kPartySlots - 1);
    int acting = -1;
    for (int i = 0; i < SceneBattle::kPartySlots; ++i) {
        const int m = (first + i) % SceneBattle::kPartySlots;
        if ((record(b, m)[kRecFlags] & kCommandWaiting) != 0) {
            acting = m;
            break;
        }
    }
    // Called only for a member with a waiting command; without one there is
    // nothing to carry out.
    if (acting < 0) return true;
    word(b, BattleState::kActingUnit) = acting;
    int32_t* rec = record(b, acting);
    // Without this the same command would be found again on the next start.
    rec[kRecFlags] &= ~kCommandWaiting;
    for (int i = 0; i < 3; ++i) word(b, BattleState::kParticipantFlags + i) = 0;
    // clearActorRecords relies on this word at the end of the command, when the acting unit may be
    // a different one.
    word(b, BattleState::kLastActor) = acting;
    word(b, BattleState::kParticipantFlags + acting) = 1;
    const int32_t link = rec[kRecPartners];
    b.wr8(flowimage::kPartnerLink, static_cast<uint32_t>(link));
    // Both nibbles of the link are tried. For a member without partners they are 15 each, which is
    // no party slot, so only the member itself takes part.
    for (int partner : {link & kNibble, (link >> 4) & kNibble}) {
        if (partner < SceneBattle::kPartySlots) word(b, BattleState::kParticipantFlags + partner) = 1;
    }
    // One participant who cannot act is enough to cancel the command for all of them, before any
    // target is resolved or MP charged.
    for (int p = 0; p < SceneBattle::kPartySlots; ++p) {
        if (word(b, BattleState::kParticipantFlags + p) == 0 || bunitrule::canAct(*b.work, p, false)) continue;
        word(b, BattleState::kParticipantCannotAct) = 1;
        bflow::cancelCommandParticipants(b);
        return true;
    }
    b.wr16(flowimage::kWorkA, 0);
    const int32_t command = rec[kRecCommand];
    word(b, BattleState::kCommandWordCopy) = command;
    // The command bits are tested in the order attack, item, tech, held, and the first one set
    // decides.
    if ((command & kAttack) != 0) {
        word(b, BattleState::kTargetList) = rec[kRecTarget];
        // Saved before the call because the attack suspends by returning false; the next call must
        // enter at kStepAttack and not search for a command again.
        b.turn.partyCommandStep = kStepAttack;
        if (!bflow::performMemberAttack(b)) return false;
        return finishWithReload(b);
    }
    if ((command & kItem) != 0) {
        // The whole list is filled with end markers first, so the single target written below is
        // not followed by targets of an earlier action.
        for (int i = 0; i < kListEntries; ++i) word(b, BattleState::kTargetList + i) = kEnd;
        b.wr16(flowimage::kWorkF, 0);
        // Tells the target loop that this is not a weapon attack; performMemberAttack is the one
        // that sets the bit.
        word(b, BattleState::kTargetLoopBits) &= ~kLoopAttackBit;
        word(b, BattleState::kTargetCount) = 1;
        word(b, BattleState::kTargetList) = rec[kRecTarget];
        word(b, BattleState::kActionId) = rec[kRecAction];
        word(b, BattleState::kSequenceRequest + kReqId) = rec[kRecAction];
        word(b, BattleState::kPreferredTarget) = rec[kRecTarget];
        b.turn.partyCommandStep = kStepItemTargets;
        if (!bflow::applyActionToTargets(b)) return false;
        return itemTargetsResolved(b, acting);
    }
    if ((command & kTech) != 0) {
        // Only menu entries 1 and 3 lead to a tech. With another entry the tech bit just costs the
        // turn.
        if (rec[kRecEntry] != kEntryTech && rec[kRecEntry] != kEntryTechAlso) return finishWithReload(b);
        word(b, BattleState::kTargetLoopBits) &= ~kLoopAttackBit;
        word(b, BattleState::kTargetCount) = 1;
        word(b, BattleState::kTargetList) = rec[kRecTarget];
        word(b, BattleState::kActionId) = rec[kRecAction];
        word(b, BattleState::kPreferredTarget) = rec[kRecTarget];
        b.turn.partyCommandStep = kStepTechTargets;
        if (!bflow::applyActionToTargets(b)) return false;
        return techTargetsResolved(b);
    }
    // A held command returns without a timer reload, and its record is not cleared here.
    if ((command & kHeld) != 0) return true;
    // No known command bit: the turn is still spent, so the member's timer starts again.
    return finishWithReload(b);
}

}  // namespace bparty

// Steps the command of a party member. The caller repeats the call until it returns true, letting
// the pending sequence or wait finish in between.
bool bflow::executeMonsterAction(SceneBattle& b) {
    const int acting = b.state->at(BattleState::kActingUnit);
    switch (b.turn.partyCommandStep) {
    case bparty::kStepAttack:
        // The same call as in startCommand, made again: performMemberAttack keeps its own progress
        // in memberAttackStep and finishes on this second entry.
        if (!bflow::performMemberAttack(b)) return false;
        return bparty::finishWithReload(b);
    case bparty::kStepItemTargets:
        if (!bflow::applyActionToTargets(b)) return false;
        return bparty::itemTargetsResolved(b, acting);
    case bparty::kStepItemPlayed:
        bflow::processDefeats(b);
        bflow::clearTargetList(b);
        bparty::markMonsterTargeted(b);
        return bparty::finishWithReload(b);
    case bparty::kStepTechTargets:
        if (!bflow::applyActionToTargets(b)) return false;
        return bparty::techTargetsResolved(b);
    case bparty::kStepTechPlayed: return bparty::afterTechSequence(b);
    case bparty::kStepItemMessage:
        // A message whose lock is set is left on display; otherwise its marker and timer are
        // cleared.
        if (b.rd16(flowimage::kMessageLock) == 0) {
            b.wr8(flowimage::kMessageMarker, 0);
            b.wr8(flowimage::kMessageTimerRunning, 0);
        }
        // The mark is set only after the item message has had its wait.
        if (acting >= 0 && acting < SceneBattle::kPartySlots) b.work->itemMarks[acting] = 1;
        return bparty::techTail(b);
    case bparty::kStepNothingMessage: return bparty::techTail(b);
    // Step 0 lands here, and so does an unknown step, which is set back to the start.
    default:
        b.turn.partyCommandStep = bparty::kStepStart;
        return bparty::startCommand(b);
    }
}

void bflow::reloadAtbTimer(SceneBattle& b) {
    const int u = b.state->at(BattleState::kActingUnit);
    if (u >= 0 && u < SceneBattle::kUnits) {
        // The count goes back to its base before the modifiers run, because they change it in
        // place and would otherwise pile up from turn to turn.
        b.state->at(BattleState::kUnitTimerCount + bparty::turnSlot(u)) = b.state->at(BattleState::kUnitTimerBase + bparty::turnSlot(u));
        bflow::applySpeedModifiers(b, u);
        int32_t& flag = b.state->at(BattleState::kUnitTimerFlags + bparty::turnSlot(u));
        // A running flag of any value is brought back to 1, while a timer that is off stays off.
        if (flag != 0) flag = 1;
    }
    // The records are cleared even when the acting unit is out of range and no timer was touched.
    bparty::clearActorRecords(b);
}

// Adjusts the unit's timer count in place and returns it, or 0 for a unit out of range. Starting
// at 90, haste gives 45 and slow gives 180.
int bflow::applySpeedModifiers(SceneBattle& b, int unit) {
    if (unit < 0 || unit >= SceneBattle::kUnits) return 0;
    int32_t& counter = b.state->at(BattleState::kUnitTimerCount + bparty::turnSlot(unit));
    // Either byte may carry the haste bit. Both together still halve the count once.
    if (((b.work->unitByte(unit, bparty::kUnitHaste) | b.work->unitByte(unit, bparty::kUnitHasteB)) & bparty::kHasteBit) != 0) counter >>= 1;
    // Doubling stops at 255, so 140 becomes 255 and not 280. With haste as well the halving comes
    // first: 91 becomes 45, then 90.
    if ((b.work->unitByte(unit, bparty::kUnitSlowByte) & bparty::kSlowBit) != 0) counter = std::min(counter * 2, bparty::kCounterCap);
    // A count whose low byte is 0 is raised by one: a count of 1 halved to 0 becomes 1 again.
    if ((counter & 0xFF) == 0) counter += 1;
    // Only party members have a gauge. Its maximum follows the new count, so gauge and timer begin
    // the turn in step.
    if (unit < SceneBattle::kPartySlots) b.work->gaugeCounter[unit] = b.work->gaugeMax[unit] = counter;
    b.scratch[0] = counter;
    return counter;
}

// Takes two calls. The first resolves the attack, requests its sequence and returns false; the
// second, after the sequence, settles the defeats and returns true. An attack that cannot happen
// returns true on the first call.
bool bflow::performMemberAttack(SceneBattle& b) {
    BattleState& s = *b.state;
    const int acting = s.at(BattleState::kActingUnit);
    if (b.turn.memberAttackStep == 0) {
        // Stays set while the sequence plays; each exit that returns true clears it again, so it
        // does not leak into the next action.
        s.at(BattleState::kTargetLoopBits) |= bparty::kLoopAttackBit;
        for (int i = 0; i < bparty::kRequestWords; ++i) s.at(BattleState::kSequenceRequest + i) = 0;
        // The partner words need 255 after the clearing, since 0 would be a valid unit number.
        s.at(BattleState::kSequenceRequest + bparty::kReqPartner1) = bparty::kEnd;
        s.at(BattleState::kSequenceRequest + bparty::kReqPartner2) = bparty::kEnd;
        s.at(BattleState::kSequenceRequest + bparty::kReqActor) = acting;
        s.at(BattleState::kSequenceRequest + bparty::kReqKind) = bparty::kKindAttack;
        const int32_t target = s.at(BattleState::kTargetList);
        s.at(BattleState::kTargetListCopy) = target;
        s.at(BattleState::kTargetCopyCount) = 1;
        s.at(BattleState::kTargetCount) = 1;
        s.at(BattleState::kSequenceRequest + bparty::kReqFirstMask) = bparty::unitMask(target);
        // Without a target the flag word becomes 0xFF, and the mask above is already 0.
        s.at(BattleState::kSequenceRequest + bparty::kReqFlags) = target == bparty::kEnd ? 0xFF : 0;
        const int32_t id = acting >= 0 && acting < SceneBattle::kUnits ? s.at(BattleState::kUnitIds + acting) : bunitrule::kNoUnit;
        // Only ids 0 to 6 have a weapon attack action. For others the attack ends here, before
        // anything is resolved.
        if (id == bunitrule::kNoUnit || id >= bparty::kCharacters || id < 0) {
            s.at(BattleState::kTargetLoopBits) &= ~bparty::kLoopAttackBit;
            return true;
        }
        s.at(BattleState::kActionId) = bparty::kAttackActionBase + id;
        // Reset first, because resolvePartyTech reports a missing target through this word and an
        // old 1 would end the attack.
        s.at(BattleState::kNoTargetFlag) = 0;
        bflow::resolvePartyTech(b);
        if (s.at(BattleState::kNoTargetFlag) != 0) {
            s.at(BattleState::kTargetLoopBits) &= ~bparty::kLoopAttackBit;
            return true;
        }
        b.sequencePending = true;
        b.turn.memberAttackStep = 1;
        return false;
    }
    b.turn.memberAttackStep = 0;
    bflow::processDefeats(b);
    bparty::markMonsterTargeted(b);
    // Wipes the result words from kResultSelector up to, but not including, kHitRecords.
    for (int i = BattleState::kResultSelector; i < BattleState::kHitRecords; ++i) s.at(i) = 0;
    s.at(BattleState::kTargetLoopBits) &= ~bparty::kLoopAttackBit;
    return true;
}

void bflow::restartCombinationTimers(SceneBattle& b) {
    BattleState& s = *b.state;
    const int32_t tech = s.at(BattleState::kActionId);
    const std::vector<uint8_t>& wait = b.gameWork->battleData.playerTables.waitData;
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t c = s.at(BattleState::kComboSlots + slot);
        // An empty second or third slot is skipped here; the first slot relies on the unit test
        // below.
        if (slot > 0 && c == bparty::kEnd) continue;
        const int u = bunitrule::unitOfCharacter(s, c);
        // A character with no unit has no timer to restart.
        if (u == bparty::kEnd) continue;
        // Only the first participant's record is emptied here. A partner's flag word is cleared
        // further down if its timer flag is set.
        if (slot == 0) {
            int32_t* rec = bparty::record(b, u);
            rec[bparty::kRecFlags] = rec[bparty::kRecCommand] = rec[bparty::kRecEntry] = rec[bparty::kRecTarget] = rec[bparty::kRecAction] = 0;
        }
        s.at(BattleState::kMemberReadyMarks + u) = 0;
        int32_t& counter = s.at(BattleState::kUnitTimerCount + bparty::turnSlot(u));
        counter = s.at(BattleState::kUnitTimerBase + bparty::turnSlot(u));
        // Speed modifiers come before the tech's delay, so the delay is a share of the already
        // hasted or slowed count.
        bflow::applySpeedModifiers(b, u);
        int n = 0;
        // One table byte holds two delays: 0x32 gives the first participant 3 and the second 2.
        // The third participant's delay is the low nibble of the byte fifteen places further on.
        if (slot == 0) n = tableByte(wait, tech) >> 4;
        if (slot == 1) n = tableByte(wait, tech) & bparty::kNibble;
        if (slot == 2) n = tableByte(wait, static_cast<int64_t>(tech) + bparty::kTripleDelayOffset) & bparty::kNibble;
        // The delay is in tenths of the count: 80 with a delay of 3 becomes 80 + 24 = 104, while
        // 200 with 5 would be 300 and stops at 255.
        if (counter != bparty::kCounterCap) counter = std::min(counter + counter * n / bparty::kDelayTenths, bparty::kCounterCap);
        // Replaces the gauge values applySpeedModifiers has just stored, which do not include the
        // delay.
        b.work->gaugeCounter[u] = b.work->gaugeMax[u] = counter;
        int32_t& flag = s.at(BattleState::kUnitTimerFlags + bparty::turnSlot(u));
        if (flag != 0) {
            flag = 1;
            s.at(BattleState::kMemberReadyMarks + u) = 0;
            bparty::record(b, u)[bparty::kRecFlags] = 0;
        }
    }
}

// Each participant pays a cost of its own, found through the tech's base row. techTargetsResolved
// calls this only after the refusal test has passed.
void bflow::chargeTechMp(SceneBattle& b) {
    BattleState& s = *b.state;
    const TechnicDataTables& t = b.gameWork->commonData.technicTables;
    const auto& base = t.technicBase.row(static_cast<size_t>(s.at(BattleState::kActionId)));
    for (int slot = 0; slot < 3; ++slot) {
        const int32_t c = s.at(BattleState::kComboSlots + slot);
        if (c == bparty::kEnd) continue;
        const int u = bunitrule::unitOfCharacter(s, c);
        if (u == bparty::kEnd) continue;
        // Bytes 5, 6 and 7 of the row serve slots 0, 1 and 2. They hold indexes into the MP costs
        // and not the costs themselves; the top bit is masked off, so 0x85 means index 5.
        const int32_t cost = t.mpOf(static_cast<size_t>(base[static_cast<size_t>(bparty::kBaseMpIndex + slot)] & bparty::kIndexMask));
        // The accessory is looked up per unit, so a reduction for one participant leaves the
        // others' costs unchanged.
        const int32_t charged = bunitrule::reducedMpCost(cost, bunitrule::unitAccessory(s, u));
        b.work->setUnitWord(u, bparty::kUnitMp, static_cast<uint16_t>(b.work->unitWord(u, bparty::kUnitMp) - charged));
    }
}
