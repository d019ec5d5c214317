// The handler of the turn timer (kind 12): one turn step finds the unit
// whose turn came, lets a member take its status turn or queues it for
// command input, lets a monster execute its prepared action, carries out
// the next confirmed member command, brings the units' presence up to date,
// lets the monsters hit by the action react through their reaction rules
// and has every monster choose its next action. Resumable: wherever a
// routine it runs leaves a sequence or a wait pending it returns, and the
// next call continues there.
//
// The reaction state of a monster (its cursor, last result, queued action
// and block index) is kept and restored in the reacting monster's own slot,
// and its wait mode goes back to that slot after the reaction.
#include <cstdio>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiActions.h"
#include "battle/ai/BattleAiConditions.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "battle/ai/BattleAiScript.h"
#include "battle/ai/BattleAiTokens.h"
#include "battle/ai/BattleMonsterTurn.h"
#include "battle/ai/BattleUnitPresence.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/BattlePartyCommands.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleUnitRules.h"
#include "battle/flow/effects/BattleEffectResolve.h"
#include "core/map/Work20000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace bturn {
using namespace battleai;

// Timer words are grouped by kind with one word per unit, so kTurnEntries + u addresses unit u's
// entry in the timer count, base and flag tables alike.
constexpr int kTurnEntries = kTimerKindTurn * kUnits;  // kind 12's first timer entry
constexpr int kTurnPendingBit = 0x0001;                // pendingTimerKinds bit of kind 12
constexpr int kDue = 0x80;                             // timer flag: ran out
constexpr int kStepRunsTimers = 0x01;                  // step counter bit: timers ran this step
constexpr int kHitWordsCleared = 9;                    // anyMonsterHit up to slot 0's hit word
constexpr int kRecordBytes = 0x80;                     // a unit record, the status turn's offset
constexpr int kWaitingForInput = 0x80;                 // command flags: the member waits for input
constexpr int kQueuedForInput = 1;                     // command flags of a member queued now
constexpr int kSpecialCommandState = 0x81;             // the special fight's member command states
constexpr int kSpecialLeaderFlags = 0x41;
// The free marker also has the kOrderNobody bit set (0xFF & 0x80 = 0x80), so one bit test at the
// head of the order covers both an empty place and a nobody entry.
constexpr int kOrderFree = 0xFF;
constexpr int kOrderNobody = 0x80;                     // commandOrder entry bit: nobody waits
constexpr int kRotationTop = 2;
constexpr int kConfused = 0x04;                        // unit byte +30
// The mask includes the kConfused bit, so a monster carrying that bit does not react, just as its
// own action draws no reactions.
constexpr int kCannotReact = 0x8F;                     // unit byte +30
constexpr int kDeathReaction = 0x20;                   // condition op of a reaction from beyond
// The same limit bounds markDefeatedTargets, so the defeat marks and the reactions look at the
// same first entries of kReactionUnits.
constexpr int kReactingUnits = 8;                      // only the first eight affected units react
constexpr int kAiFlagHeldBack = 0x80;
constexpr int kSpecialFightBit = 0x20;                 // battleStartFlags
constexpr int kQueueRoutine = 1;                       // battle routine 1: queue for command input
constexpr int kHitRoutine = 6;                         // battle routine 6: the defeat marks
constexpr int kLastHitBytes = 4;
// Wait modes in which a ready monster acts at once.
constexpr bool actsAtOnce(int mode) { return mode == 0 || mode == 4 || mode == 6 || (mode >= 10 && mode <= 16); }
// The special fight's fixed combination: target, partners, tech, by the
// fight's variant byte.
struct SpecialCommand {
    int target;
    // Two member numbers, one per nibble, in the form cancelBrokenComboCommands decodes: 0xF1
    // names member 1 and nobody else, 0xFF names no partner.
    int partners;
    int tech;
};
// The fight's variant byte is the index here, so the order of the rows matters;
// setupSpecialFightCommand checks the byte against the row count before reading.
constexpr SpecialCommand kSpecialCommands[] = {{7, 0xF1, 66}, {9, 0xF2, 58}, {3, 0xFF, 40}};
constexpr int kSpecialGaugeMax = 48;
constexpr int kCommandBitsTech = 0x20;
constexpr int kCommandEntryTech = 1;

// Labels of the turn step; the first ones are also the resume points.
enum At {
    // Must stay 0: a turnStep of 0 means that nothing is to be resumed, so a resume point with
    // this value could not be told from a fresh start.
    kAtStart,
    kAtStatusResume,
    kAtMonsterActionResume,
    kAtMemberActionResume,
    kAtDepartedResume,
    kAtAccessoryResume,
    kAtReactionActionResume,
    kAtReactionDepartedResume,
    kAtChooseResume,
    // From here on the labels are reached only by jumps inside one call and are not stored in
    // turnStep.
    kAtMember,
    kAtMemberQueued,
    kAtMonster,
    kAtMonsterActed,
    kAtNobody,
    kAtConfirmed,
    kAtSpecialCommand,
    kAtMemberActed,
    kAtMembersCheck,
    kAtKindDone,
    kAtBookkeeping,
    kAtAfterDeparted,
    kAtReactions,
    kAtReactionUnit,
    kAtReactionBlock,
    kAtReactionDone,
    kAtReactionNext,
    kAtWrapUp,
    kAtFinish,
};

int32_t& word(SceneBattle& b, int i) { return b.state->at(i); }
// A routine that could not finish leaves one of these flags set; this is the sole test by which
// the turn step decides to return early.
bool pendingNow(const SceneBattle& b) { return b.sequencePending || b.specialWaitPending; }
bool specialFight(const SceneBattle& b) { return (b.gameWork->commonData.battleStartFlags & kSpecialFightBit) != 0; }
bool validUnit(int u) { return u >= 0 && u < kUnits; }

}  // namespace bturn

// Runs as a state machine: the loop dispatches on a label until a case returns. A fresh step goes
// from the ready unit through the member commands to presence, reactions and the monsters' choice,
// with shortcuts where nothing applies. What must survive an early return lives in b.turn or the
// battle state, because locals are lost between calls.
void battleai::monsterTurn(SceneBattle& b) {
    using namespace battleai;
    using namespace bturn;
    BattleState& s = *b.state;
    BattleWork& w = *b.work;
    int at = kAtStart;
    // Resuming needs both a stored step and a finished sequence or wait. With neither done flag
    // set the stored step is dropped and the call starts a fresh turn step.
    if (b.turn.turnStep != 0 && (b.sequenceDone || b.specialWaitDone)) at = b.turn.turnStep;
    b.turn.turnStep = 0;
    // Call this directly after a routine that may leave work pending, and return at once when it
    // yields true. The resume label calls the same routine again, which must then pick up its own
    // unfinished work.
    const auto yieldAt = [&b](int resume) {
        if (!pendingNow(b)) return false;
        b.turn.turnStep = resume;
        return true;
    };
    // Takes a monster slot, not a unit number: callers subtract kPartyUnits first, so the first
    // monster has slot 0.
    const auto slotWord = [&s](int table, int slot) -> int32_t& { return entry(s, table, slot); };
    for (;;) {
        switch (at) {
        case kAtStart: {
            // Cleared before anything acts, so a nonzero phase seen at kAtAfterDeparted was set
            // during this turn step and not left over from an earlier one.
            s.at(BattleState::kReactionPhase) = 0;
            s.at(BattleState::kTargetsParty) = 0;
            // Without a timer run no unit can have become ready, so the step skips turns and
            // commands but still updates presence and goes on towards reactions and the monsters'
            // choice.
            if ((b.rd8(turnimage::kStepCounter) & kStepRunsTimers) == 0) {
                at = kAtBookkeeping;
                break;
            }
            for (int i = 0; i < kHitWordsCleared; ++i) s.at(BattleState::kAnyMonsterHit + i) = 0;
            // The cursor counts from 1, and 0 stands for the last entry of the random order. With
            // 6 units, cursor 3 reads entry 2 and cursor 0 reads entry 5. A cursor out of range
            // yields kNoEntry.
            int cursor = s.at(BattleState::kUnitTimerCursor + kTimerKindTurn);
            if (cursor == 0) cursor = s.at(BattleState::kUnitCount);
            const int u = cursor >= 1 && cursor <= SceneBattle::kUnits ? s.at(BattleState::kRandomUnitOrder + cursor - 1) : kNoEntry;
            b.wr16(turnimage::kReadyUnit, static_cast<uint32_t>(u & 0xFFFF));
            b.turn.turnUnit = u;
            if (!validUnit(u)) {
                at = kAtNobody;
            } else {
                at = u < kPartyUnits ? kAtMember : kAtMonster;
            }
            break;
        }
        case kAtMember: {
            const int u = b.turn.turnUnit;
            // A member whose turn timer has not run out ends the command part of this step here;
            // confirmed commands of other members are not looked at either.
            if ((s.at(BattleState::kUnitTimerFlags + kTurnEntries + u) & kDue) == 0) {
                at = kAtBookkeeping;
                break;
            }
            // Kept with turnUnit so that the resume passes the same arguments again; unit 2 gives
            // 2 * 0x80 = 0x100.
            b.turn.turnStatusOffset = u * kRecordBytes;
            bflow::monsterStatusTurn(b, b.turn.turnStatusOffset, u);
            if (yieldAt(kAtStatusResume)) return;
            at = kAtMemberQueued;
            break;
        }
        case kAtStatusResume:
            // The status turn's attack runs the defeat handling itself.
            bflow::monsterStatusTurn(b, b.turn.turnStatusOffset, b.turn.turnUnit);
            if (yieldAt(kAtStatusResume)) return;
            at = kAtMemberQueued;
            break;
        case kAtMemberQueued: {
            const int u = b.turn.turnUnit;
            // With the outcome flag set the turn counts as used: broken combinations are cancelled
            // and the timer is reloaded, and the member is not queued for input.
            if (s.at(BattleState::kTurnOutcomeFlag) != 0) {
                s.at(BattleState::kStatusTurnUnit) = u;
                b.wr16(turnimage::kMemberNumber, static_cast<uint32_t>(u));
                battleai::cancelBrokenComboCommands(b);
                // The timer reload works on the acting unit, which the status
                // turn has made this member.
                if (s.at(BattleState::kActingUnit) != u) {
                    std::fprintf(stderr, "battle: status turn of unit %d left acting unit %d\n", u,
                                 static_cast<int>(s.at(BattleState::kActingUnit)));
                    // Without this correction reloadAtbTimer would reload the timer of whichever
                    // unit was left as the acting one.
                    s.at(BattleState::kActingUnit) = u;
                }
                bflow::reloadAtbTimer(b);
                at = kAtBookkeeping;
                break;
            }
            b.wr16(turnimage::kMemberNumber, static_cast<uint32_t>(u));
            // Nonzero flags mean the member is already queued or has a command, so it must not be
            // queued a second time.
            if (w.memberCommands[u][0] != 0) {
                at = kAtConfirmed;
            } else if (specialFight(b)) {
                // The states carry the 0x80 bit while the leader's flags 0x41 do not. That
                // difference is what lets kAtSpecialCommand treat the leader's command as
                // confirmed without any input.
                for (int m = 0; m < kPartyUnits; ++m) s.at(BattleState::kMemberCommandState + m) = kSpecialCommandState;
                w.memberCommands[0][0] = kSpecialLeaderFlags;
                w.memberCommands[1][0] = 0;
                w.memberCommands[2][0] = 0;
                at = kAtSpecialCommand;
            } else {
                // Nonzero flags keep the member from being queued again on a later turn. The
                // member number must be in kRoutineMember before the routine is called, as the
                // routine gets no unit argument.
                w.memberCommands[u][0] = kQueuedForInput;
                b.wr8(turnimage::kRoutineMember, static_cast<uint32_t>(u));
                bflow::callBattleRoutine(b, kQueueRoutine);
                at = kAtConfirmed;
            }
            break;
        }
        case kAtMonster: {
            const int u = b.turn.turnUnit;
            // An absent monster, or one whose count has not reached 0, does not act; the step then
            // still looks for a confirmed member command.
            if ((s.at(BattleState::kUnitIds + u) & kNoId) == kNoId ||
                (s.at(BattleState::kUnitTimerCount + kTurnEntries + u) & 0xFF) != 0) {
                at = kAtNobody;
                break;
            }
            const uint32_t actNow = turnimage::kActNow + static_cast<uint32_t>(u);
            // A wait mode outside the list needs the unit's act-now byte as well: mode 12 acts as
            // soon as the timer is out, mode 5 stays idle until that byte is nonzero.
            if (!actsAtOnce(static_cast<int>(b.rd8(turnimage::kWaitMode + static_cast<uint32_t>(u)))) && b.rd8(actNow) == 0) {
                at = kAtNobody;
                break;
            }
            // The request is used up here, even if the test below then finds no action to execute.
            b.wr8(actNow, 0);
            // Only a last result of kResultHolds lets the monster act; any other result means its
            // rules did not leave an action to carry out.
            if (slotWord(BattleState::kAiLastResult, u - kPartyUnits) != kResultHolds ||
                (s.at(BattleState::kUnitIds + u) & kNoId) == kNoId) {
                at = kAtNobody;
                break;
            }
            // executeAiAction is given no unit, so the slot has to be set first. The reaction
            // block does the same before its own call.
            s.at(BattleState::kActingMonsterSlot) = u - kPartyUnits;
            battleai::executeAiAction(b);
            if (yieldAt(kAtMonsterActionResume)) return;
            at = kAtMonsterActed;
            break;
        }
        case kAtMonsterActionResume:
            // The action runs the defeat handling itself after its sequence.
            battleai::executeAiAction(b);
            if (yieldAt(kAtMonsterActionResume)) return;
            at = kAtMonsterActed;
            break;
        case kAtMonsterActed: {
            // The unit is taken from the acting slot, not from turnUnit, so the timer reloaded is
            // that of the monster named by the slot after the action.
            const int u = (s.at(BattleState::kActingMonsterSlot) & 0xFF) + kPartyUnits;
            if (validUnit(u)) {
                // The count restarts from the low byte of the base before the speed modifiers are
                // applied. Writing 1 to the flags also drops the ran-out bit 0x80, so the old
                // expiry is not seen again.
                s.at(BattleState::kUnitTimerCount + kTurnEntries + u) = s.at(BattleState::kUnitTimerBase + kTurnEntries + u) & 0xFF;
                bflow::applySpeedModifiers(b, u);
                s.at(BattleState::kUnitTimerFlags + kTurnEntries + u) = 1;
            }
            at = kAtMembersCheck;
            break;
        }
        case kAtNobody: {
            bool waiting = false;
            // With no unit ready, a member still marked as waiting may have confirmed a command
            // meanwhile, so the order is checked. If nobody waits, presence and reactions are
            // skipped as well.
            for (int m = 0; m < kPartyUnits; ++m) waiting |= (s.at(BattleState::kMemberCommandState + m) & kWaitingForInput) != 0;
            if (!waiting) {
                at = kAtWrapUp;
                break;
            }
            int32_t& rotation = s.at(BattleState::kMemberRotation);
            // Counts down through the members and wraps: 2, 1, 0, 2. Testing for 0 or less also
            // brings a negative value back into range.
            rotation = rotation <= 0 ? kRotationTop : rotation - 1;
            b.wr16(turnimage::kMemberNumber, static_cast<uint32_t>(rotation));
            at = kAtConfirmed;
            break;
        }
        case kAtConfirmed:
            for (int m = 0; m < kPartyUnits; ++m) {
                // Remembers that the member was seen waiting. Flags without the bit are not
                // copied, so the remembered state keeps 0x80 after the member's own flags lose it;
                // the comparison in the next case relies on that.
                if ((w.memberCommands[m][0] & kWaitingForInput) != 0) s.at(BattleState::kMemberCommandState + m) = w.memberCommands[m][0];
            }
            at = kAtSpecialCommand;
            break;
        case kAtSpecialCommand: {
            // Must come before the order is read, since it puts member 0 at the head and fills in
            // that member's command.
            if (specialFight(b)) battleai::setupSpecialFightCommand(b);
            if ((w.commandOrder[0] & kOrderNobody) != 0) {
                at = kAtMembersCheck;
                break;
            }
            const int m = w.commandOrder[0];
            s.at(BattleState::kActingUnit) = m;
            // Takes the head off the order and closes the gap: 2, 0, 0xFF becomes 0, 0xFF, 0xFF,
            // and the count drops from 2 to 1.
            w.commandOrder[0] = w.commandOrder[1];
            w.commandOrder[1] = w.commandOrder[2];
            w.commandOrder[2] = kOrderFree;
            w.commandOrderCount -= 1;
            if (m < 0 || m >= kPartyUnits) {
                at = kAtMembersCheck;
                break;
            }
            // kAtMemberActed clears the command through turnUnit, possibly in a later call, so the
            // member must be stored before the command runs.
            b.turn.turnUnit = m;
            // Equal 0x80 bits mean the member is still waiting or was never seen waiting, and
            // nothing is executed. In the special fight 0x41 ^ 0x81 = 0xC0, whose 0x80 bit is set,
            // so the command runs.
            if (((w.memberCommands[m][0] ^ s.at(BattleState::kMemberCommandState + m)) & kWaitingForInput) == 0) {
                at = kAtKindDone;
                break;
            }
            bflow::executeMonsterAction(b);
            if (yieldAt(kAtMemberActionResume)) return;
            at = kAtMemberActed;
            break;
        }
        case kAtMemberActionResume:
            // The member's command runs the defeat handling itself.
            bflow::executeMonsterAction(b);
            if (yieldAt(kAtMemberActionResume)) return;
            at = kAtMemberActed;
            break;
        case kAtMemberActed:
            // Both words go back to 0 together: the state so that kAtKindDone can count the member
            // as idle, the flags so that its next turn can queue it again.
            s.at(BattleState::kMemberCommandState + b.turn.turnUnit) = 0;
            w.memberCommands[b.turn.turnUnit][0] = 0;
            at = kAtKindDone;
            break;
        case kAtMembersCheck:
            for (int m = 0; m < kPartyUnits; ++m) {
                // A base id of kNoId marks a place with no member in the fight. For the others,
                // broken combinations are cancelled before the member's own command is dropped.
                if ((s.at(BattleState::kUnitBaseIds + m) & kNoId) == kNoId) continue;
                battleai::cancelBrokenComboCommands(b);
                battleai::dropDisabledUnitAction(b, m);
            }
            at = kAtKindDone;
            break;
        case kAtKindDone: {
            bool any = false;
            for (int m = 0; m < kPartyUnits; ++m) any |= s.at(BattleState::kMemberCommandState + m) != 0;
            // The turn timer's kind stays pending while any member has a command state, and is
            // released once the last of them is 0.
            if (!any) s.at(BattleState::kPendingTimerKinds) &= ~kTurnPendingBit;
            at = kAtBookkeeping;
            break;
        }
        // Start and resume share this code because processDepartedUnits stores the unit it stopped
        // at and continues there by itself.
        case kAtBookkeeping:
        case kAtDepartedResume:
            battleai::processDepartedUnits(b);
            if (yieldAt(kAtDepartedResume)) return;
            at = kAtAfterDeparted;
            break;
        case kAtAfterDeparted:
            // The reaction loop walks this copy, so whatever a reaction's own action does to the
            // target list cannot change who is still to react.
            for (int i = 0; i < SceneBattle::kUnits; ++i) s.at(BattleState::kReactionUnits + i) = s.at(BattleState::kActionTargets + i);
            // The reactions aim at this unit, and the finish puts it back as the acting unit.
            s.at(BattleState::kSavedActingUnit) = s.at(BattleState::kActingUnit);
            // Has to follow the presence update, which sets the id of a defeated unit to kNoId;
            // that id is what the marking looks for.
            battleai::markDefeatedTargets(b);
            if (specialFight(b)) {
                at = kAtWrapUp;
            } else if (s.at(BattleState::kReactionPhase) != 0) {
                at = kAtReactions;
            } else {
                at = kAtAccessoryResume;
            }
            break;
        case kAtAccessoryResume:
            bflow::checkAccessoryReactions(b);
            if (yieldAt(kAtAccessoryResume)) return;
            at = kAtWrapUp;
            break;
        case kAtReactions: {
            const int actor = s.at(BattleState::kSavedActingUnit);
            // The actions of a monster with the kConfused bit draw no reactions, so it does not
            // set its own side against itself.
            if (actor >= kPartyUnits && validUnit(actor) && (w.unitByte(actor, kUnitStatusA) & kConfused) != 0) {
                at = kAtWrapUp;
                break;
            }
            s.at(BattleState::kAiMonsterSlot) = 0;
            s.at(BattleState::kReactionIndex) = 0;
            s.at(BattleState::kAiSecondCond) = 0;
            s.at(BattleState::kAiCondResult) = 0;
            at = kAtReactionUnit;
            break;
        }
        case kAtReactionUnit: {
            const int index = s.at(BattleState::kReactionIndex);
            const int u = index >= 0 && index < SceneBattle::kUnits ? s.at(BattleState::kReactionUnits + index) : kNoEntry;
            // Members and empty entries are passed over, not taken as the end of the list; a
            // monster in a later entry still gets its reaction.
            if (u < kPartyUnits || !validUnit(u)) {
                at = kAtReactionNext;
                break;
            }
            const int k = u - kPartyUnits;
            // Kept in b.turn because the reaction's action may yield, and kAtReactionDone needs
            // the slot in a later call.
            b.turn.turnReactionSlot = k;
            s.at(BattleState::kAiMonsterSlot) = k;
            s.at(BattleState::kActingMonsterSlot) = k;
            const bool gone = (s.at(BattleState::kUnitIds + u) & kNoId) == kNoId;
            // A removed unit's current id is kNoId, which names no script, so its rules are looked
            // up by the base id.
            battleai::findReactionSection(b, gone ? s.at(BattleState::kUnitBaseIds + u) : s.at(BattleState::kUnitIds + u));
            s.at(BattleState::kAiActionListPos) = s.at(BattleState::kAiPos);
            s.at(BattleState::kAiBlockPos) = s.at(BattleState::kAiPos);
            if (gone) {
                // A monster the action took out reacts from beyond only when
                // its reaction rules begin with condition op 0x20.
                if (scriptByte(w, s.at(BattleState::kAiPos)) != kDeathReaction) {
                    at = kAtReactionNext;
                    break;
                }
                // The slot gets its id back before its reaction block runs. After the reaction's
                // action, processDepartedUnits settles the unit's presence again.
                s.at(BattleState::kMonsterIds + k) = s.at(BattleState::kMonsterBaseIds + k);
            }
            // Read before any reaction block runs, so the mode written back at the end is the one
            // the monster had before reacting.
            s.at(BattleState::kReactionSavedMode) = static_cast<int32_t>(b.rd8(turnimage::kWaitMode + static_cast<uint32_t>(u)));
            at = (w.unitByte(u, kUnitStatusA) & kCannotReact) != 0 ? kAtReactionNext : kAtReactionBlock;
            break;
        }
        case kAtReactionBlock: {
            const int k = b.turn.turnReactionSlot;
            const int blockPos = s.at(BattleState::kAiBlockPos);
            s.at(BattleState::kAiPos) = blockPos;
            s.at(BattleState::kAiSecondCond) = 0;
            // Starts as met, so a condition op has to change the result for the block to fail.
            s.at(BattleState::kAiCondResult) = kResultHolds;
            // The monster's own target is set aside and the unit that acted takes its place, so
            // the conditions are tested with that unit as the target.
            s.at(BattleState::kReactionSavedTarget) = slotWord(BattleState::kMonsterTarget, k);
            slotWord(BattleState::kMonsterTarget, k) = s.at(BattleState::kSavedActingUnit);
            s.at(BattleState::kAiCondOp) = scriptByte(w, blockPos);
            // A block holds one or two conditions of kCondBytes each, closed by kEndOfList. Any
            // other byte where the list could end is the op of a second condition.
            if (scriptByte(w, blockPos + kCondBytes) != kEndOfList) s.at(BattleState::kAiSecondCond) = kSecondPending;
            s.at(BattleState::kReactionSavedCursor) = slotWord(BattleState::kAiActionCursor, k);
            // The whole op byte selects the condition; the first of two
            // conditions only marks itself met, and the second runs only
            // after the first held, as in the rule evaluation.
            b.ai.aiCondFirstOfTwo = s.at(BattleState::kAiSecondCond) != 0;
            battleai::runAiCondition(b, s.at(BattleState::kAiCondOp));
            b.ai.aiCondFirstOfTwo = false;
            if (s.at(BattleState::kAiSecondCond) != 0 && s.at(BattleState::kAiCondResult) == kResultHolds) {
                // The reader is set to the second condition explicitly, because the first op may
                // have moved it.
                s.at(BattleState::kAiPos) = (blockPos + kCondBytes) & kPositionMask;
                s.at(BattleState::kAiCondOp) = scriptByte(w, blockPos + kCondBytes);
                battleai::runAiCondition(b, s.at(BattleState::kAiCondOp));
            }
            if (s.at(BattleState::kAiCondResult) != kResultHolds) {
                at = kAtReactionDone;
                break;
            }
            // Set again because a condition op may have changed the target while it was tested.
            slotWord(BattleState::kMonsterTarget, k) = s.at(BattleState::kSavedActingUnit);
            s.at(BattleState::kActingMonsterSlot) = k;
            battleai::executeAiAction(b);
            if (yieldAt(kAtReactionActionResume)) return;
            at = kAtReactionDepartedResume;
            break;
        }
        case kAtReactionActionResume:
            // The action runs the defeat handling itself after its sequence.
            battleai::executeAiAction(b);
            if (yieldAt(kAtReactionActionResume)) return;
            at = kAtReactionDepartedResume;
            break;
        case kAtReactionDepartedResume:
            battleai::processDepartedUnits(b);
            if (yieldAt(kAtReactionDepartedResume)) return;
            at = kAtReactionDone;
            break;
        case kAtReactionDone: {
            const int k = b.turn.turnReactionSlot;
            const int result = s.at(BattleState::kAiCondResult);
            slotWord(BattleState::kAiActionCursor, k) = s.at(BattleState::kReactionSavedCursor);
            slotWord(BattleState::kAiLastResult, k) = result;
            // An unusable action must not stay queued, or it could be taken up again after the
            // reaction.
            if (result == kResultUnusable) slotWord(BattleState::kAiActionQueued, k) = 0;
            // A block that fails, or whose action turns out unusable, passes the chance to the
            // next block; one that holds ends this monster's reaction.
            if (result != kResultHolds) {
                if (result == kResultFails) s.at(BattleState::kAiSecondCond) = 0;
                // The next block, found from this block's start so the walk
                // stays on block boundaries whatever the ops left in the reader.
                const int blockPos = s.at(BattleState::kAiBlockPos);
                // Skips two lists, conditions then actions. For a block at 100 whose conditions
                // end at 108 and actions at 112, the next block starts at 113.
                const int conditionsEnd = findScriptByte(w, blockPos + 1, kEndOfList);
                const int next = (findScriptByte(w, conditionsEnd + 1, kEndOfList) + 1) & kPositionMask;
                s.at(BattleState::kAiPos) = next;
                // The mask can wrap the position round to the front; requiring it to grow keeps
                // the walk from circling through the script for ever.
                if (next > blockPos && scriptByte(w, next) != kEndOfSection) {
                    s.at(BattleState::kAiBlockPos) = next;
                    slotWord(BattleState::kAiBlockIndex, k) = (slotWord(BattleState::kAiBlockIndex, k) + 1) & 0xFF;
                    // Put back before the next block runs, since that block saves the target
                    // afresh and would otherwise save the acting unit as the monster's own.
                    slotWord(BattleState::kMonsterTarget, k) = s.at(BattleState::kReactionSavedTarget);
                    at = kAtReactionBlock;
                    break;
                }
            }
            b.wr8(turnimage::kWaitMode + static_cast<uint32_t>(k + kPartyUnits), static_cast<uint32_t>(s.at(BattleState::kReactionSavedMode)));
            at = kAtReactionNext;
            break;
        }
        case kAtReactionNext:
            // A reaction may have left a member unable to act, which breaks the combinations that
            // member belongs to.
            battleai::cancelBrokenComboCommands(b);
            s.at(BattleState::kReactionIndex) += 1;
            if (s.at(BattleState::kReactionIndex) >= kReactingUnits) {
                at = kAtWrapUp;
                break;
            }
            battleai::clearActorHitRecord(b);
            at = kAtReactionUnit;
            break;
        case kAtWrapUp:
            battleai::latchMonsterHits(b);
            s.at(BattleState::kReactionPhase) = 0;
            // With the party gone there is nobody left to fight, so the monsters choose no further
            // action.
            at = b.rd8(turnimage::kPartyGone) == 0 ? kAtChooseResume : kAtFinish;
            break;
        case kAtChooseResume:
            battleai::chooseMonsterActions(b);
            if (yieldAt(kAtChooseResume)) return;
            at = kAtFinish;
            break;
        default:
            // Reactions may have changed the acting unit. It is restored first because
            // clearActorHitRecord clears the record of whichever unit is acting.
            s.at(BattleState::kActingUnit) = s.at(BattleState::kSavedActingUnit);
            battleai::clearActorHitRecord(b);
            battleai::clearTargetLists(b);
            bflow::clearTargetList(b);
            s.at(BattleState::kReactionPhase) = 0;
            return;
        }
    }
}

void battleai::clearActorHitRecord(SceneBattle& b) {
    using namespace bturn;
    const int u = b.state->at(BattleState::kActingUnit);
    if (!validUnit(u)) return;
    // Records lie back to back, four bytes per unit: unit 3 clears offsets 12 to 15. An acting
    // unit out of range returns above, so nothing outside the table is written.
    for (int i = 0; i < kLastHitBytes; ++i) b.wr8(turnimage::kLastHitRecords + static_cast<uint32_t>(kLastHitBytes * u + i), 0);
}

void battleai::cancelBrokenComboCommands(SceneBattle& b) {
    using namespace battleai;
    using namespace bturn;
    BattleState& s = *b.state;
    // Works in two passes: the first only marks members, the second cancels. Cancelling at once
    // could alter command records whose links are still to be read.
    for (int m = 0; m < kPartyUnits; ++m) s.at(BattleState::kComboCancel + m) = 0;
    for (int m = 0; m < kPartyUnits; ++m) {
        const int link = b.work->memberCommands[m][5];
        // Link 0x21 names members 1 and 2, and 0xF1 names member 1 alone. A nibble of 0 means
        // member 0, so an unused nibble needs a value such as 0xF.
        int partners[2] = {link & 0x0F, (link >> 4) & 0x0F};
        // A partner is another member; anything else names nobody.
        for (int& p : partners) {
            if (p == m || p < 0 || p >= kPartyUnits) p = -1;
        }
        for (int u : {m, partners[0], partners[1]}) {
            if (u < 0) continue;
            // The member itself is tested first, so a command without partners is cancelled too
            // when its member cannot act.
            const bool disabled = !bunitrule::canAct(*b.work, u, false);
            s.at(BattleState::kUnitDisabled) = disabled ? 1 : 0;
            if (!disabled) continue;
            s.at(BattleState::kComboCancel + m) = 1;
            for (int p : partners) {
                if (p >= 0) s.at(BattleState::kComboCancel + p) = 1;
            }
            // One disabled participant is enough: the member and its partners are marked by now.
            // If member 2 fails under link 0x21 of member 0, all three lose their commands.
            break;
        }
    }
    for (int m = 0; m < kPartyUnits; ++m) {
        if (s.at(BattleState::kComboCancel + m) != 0) bflow::cancelMemberCommand(b, m);
    }
}

void battleai::markDefeatedTargets(SceneBattle& b) {
    using namespace battleai;
    using namespace bturn;
    BattleState& s = *b.state;
    int32_t saved[SceneBattle::kMonsterSlots];
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        // The hit words are set aside so that the routine below sees only the monsters marked in
        // this pass; the others are restored afterwards.
        saved[k] = s.at(BattleState::kMonsterWasHit + k);
        s.at(BattleState::kMonsterWasHit + k) = 0;
    }
    s.at(BattleState::kAnyMonsterHit) = 0;
    s.at(BattleState::kReactionIndex) = 0;
    for (int i = 0; i < kReactingUnits; ++i) {
        const int u = s.at(BattleState::kReactionUnits + i);
        if (u < kPartyUnits || !validUnit(u)) continue;
        const int k = u - kPartyUnits;
        // The latch keeps a defeat from being handed to the routine twice.
        if (s.at(BattleState::kMonsterHitLatch + k) != 0) continue;
        if ((s.at(BattleState::kUnitIds + u) & kNoId) != kNoId) continue;
        if ((s.at(BattleState::kMonsterAiFlags + k) & kAiFlagHeldBack) != 0) continue;
        b.wr16(turnimage::kActorRecord, static_cast<uint32_t>(u));
        // The base id is needed because the current one is already kNoId. Rules that begin with
        // the 0x20 condition leave the monster unmarked here, so it can still react from beyond.
        battleai::findReactionSection(b, s.at(BattleState::kUnitBaseIds + u));
        if (scriptByte(*b.work, s.at(BattleState::kAiPos)) == kDeathReaction) continue;
        s.at(BattleState::kMonsterWasHit + k) = 1;
        s.at(BattleState::kMonsterHitLatch + k) = 1;
        s.at(BattleState::kAnyMonsterHit) = 1;
        // This defeat goes to the routine now, so restoring an older hit word would report it
        // again.
        saved[k] = 0;
    }
    if (s.at(BattleState::kAnyMonsterHit) != 0 && !specialFight(b)) bflow::callBattleRoutine(b, kHitRoutine);
    s.at(BattleState::kAnyMonsterHit) = 0;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        s.at(BattleState::kMonsterWasHit + k) = saved[k];
        // The summary word is rebuilt from the restored slots. If slot 1 was hit earlier and slot
        // 4 was marked here, slot 1 keeps its word, slot 4 ends at 0 and the summary is still set.
        s.at(BattleState::kAnyMonsterHit) |= saved[k];
    }
}

void battleai::setupSpecialFightCommand(SceneBattle& b) {
    using namespace bturn;
    BattleWork& w = *b.work;
    // Member 0 is forced to the head whatever the order held; since 0 lacks the nobody bit, the
    // caller goes on to take this command.
    w.commandOrder[0] = 0;
    w.commandOrderCount = 1;
    for (int m = 0; m < SceneBattle::kPartySlots; ++m) {
        w.gaugeCounter[m] = 0;
        w.gaugeMax[m] = kSpecialGaugeMax;
    }
    const uint32_t variant = b.rd8(turnimage::kSpecialFightVariant);
    // A variant beyond the table leaves member 0's command record as it was, though the order and
    // gauges above have already been set.
    if (variant >= sizeof kSpecialCommands / sizeof kSpecialCommands[0]) return;
    const SpecialCommand& c = kSpecialCommands[variant];
    // Variant 0 gives target 7, partner 1 through link 0xF1, and tech 66. Index 5 is the link that
    // cancelBrokenComboCommands reads, so a partner who cannot act cancels this command too.
    int32_t* rec = w.memberCommands[0];
    rec[0] = kSpecialLeaderFlags;
    rec[1] = kCommandBitsTech;
    rec[2] = kCommandEntryTech;
    rec[3] = c.target;
    rec[4] = 0;
    rec[5] = c.partners;
    rec[6] = c.tech;
}
