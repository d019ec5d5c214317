// The party's command input: admission of a waiting member into the ready
// queue, the command window's state machine, target selection and the
// confirm that puts a member's command on the command order.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleUnitNumbers.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleAreaTargets.h"
#include "battle/frame/BattleAtbGauges.h"
#include "battle/frame/BattleCommandInput.h"
#include "battle/frame/BattleListInput.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleTargetCursor.h"
#include "battle/menu/BattleMenu.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace cmdinput {

// Turns the pad bytes into a command for the acting member. commitCommand feeds waiting members
// into readySlots; updateCommandInput then sends each press to target selection while
// targetSelecting is set, and otherwise to the window named by commandWindowMode. Choosing a
// command sets up chosenCommand and the targets, and confirmCommand turns those into a
// memberCommands record, appends the member to commandOrder and makes the next ready member
// acting. The methods share readySlots, ableCount, selectedReadySlot and actingMember, which have
// to change together.
constexpr int32_t kEmpty = 0xFF;
// Slots and targets are tested for emptiness by this bit, so 0x80 to 0xFF all count as empty, not
// just kEmpty.
constexpr int32_t kBit7 = 0x80;
constexpr int32_t kRebuildWindow = 254;   // shownReadyPosition: the window is built again
constexpr int32_t kWindowClosed = 255;
constexpr int kCommands = 3;              // attack, tech, item
constexpr int kAttack = 0;
constexpr int kTech = 1;
constexpr int kItem = 2;
constexpr int kAttackTargetKind = 7;      // one monster, chosen with the cursor
constexpr int32_t kTechLockBit = 0x01;    // commandLocks: the tech list cannot be opened
constexpr int kTechIdWord = 0;
// Two member numbers packed in one byte, the first partner in the low four bits and the second in
// the high four; 0xFF means no partner at all.
constexpr int kTechPartnersWord = 6;
constexpr int kNoSecondPartner = 0xF;
constexpr int kUnitRecordBytes = 128;
constexpr int kCursorSoundCommand = 0x19;  // play on the second effect channel
constexpr int kCursorSound = 0;
constexpr int kCentre = 0x80;
constexpr int kActingMarker = BattleMenu::kActingMemberMarker;
// Command record words and bits.
constexpr int kRecordFlags = 0;
constexpr int kRecordCommand = 1;
constexpr int kRecordEntry = 2;
constexpr int kRecordTarget = 3;
constexpr int kRecordPartners = 5;
constexpr int kRecordId = 6;
constexpr int32_t kKeptFlagBits = 0x3F;
constexpr int32_t kConfirmedFlag = 0x40;
constexpr int32_t kCommandAttack = 0x80;
constexpr int32_t kCommandTech = 0x20;
constexpr int32_t kCommandItem = 0x40;
constexpr int kItemWords = 5;
constexpr int kItemCountWord = 3;

using bunitnum::isMember;
using bunitnum::isUnit;

}  // namespace cmdinput

void bframe::playCursorSound(SceneBattle& b) { b.sendPortCommand(cmdinput::kCursorSoundCommand, cmdinput::kCursorSound, cmdinput::kCentre); }

// Does nothing while the message lock is held. With the marker at 0, postMessage accepts the last
// id again instead of dropping it as a repeat.
void bframe::closeHelpLine(SceneBattle& b) {
    if (b.rd16(battleimage::kMessageLock) != 0) return;
    b.wr8(battleimage::kMessageMarker, 0);
    b.wr8(battleimage::kMessageTimerRunning, 0);
}

// Admits at most one member per call, from the head of the waiting list. A ready member occupies
// the slot of its own number, and ableCount rises without a look at that slot, so a member must
// not wait while it is already ready.
void bframe::commitCommand(SceneBattle& b) {
    const int32_t m = b.work->waitingMembers[0];
    if ((m & cmdinput::kBit7) != 0) return;
    // Shift the waiting list up whatever it held: an entry that is no member
    // is dropped instead of blocking the list.
    b.work->waitingMembers[0] = b.work->waitingMembers[1];
    // The shift runs front to back so that each entry is read before it is overwritten: 2, 0,
    // empty becomes 0, empty, empty.
    b.work->waitingMembers[1] = b.work->waitingMembers[2];
    b.work->waitingMembers[2] = cmdinput::kEmpty;
    b.work->waitingCount -= 1;
    if (!cmdinput::isMember(m)) return;
    // Brings back the list position that confirmCommand stored for this member.
    b.work->techCursor[m] = b.work->techCursorMemory[m];
    b.work->techTopRow[m] = b.work->techTopRowMemory[m];
    b.work->readySlots[m] = m;
    b.work->shownReadyPosition = cmdinput::kRebuildWindow;
    b.work->ableCount += 1;
    // Only an empty selection is filled, so a newly ready member does not take the window from the
    // one already choosing.
    if ((b.work->selectedReadySlot & cmdinput::kBit7) != 0) b.work->selectedReadySlot = m;
}

// Moves a unit slot number from the replaced unit to the replacing one. The request stays pending
// across calls until the source state is at least 1 and the destination state is 0.
void bframe::handOverUnitSlot(SceneBattle& b) {
    const int source = b.work->replacedUnit;
    const int destination = b.work->replacingUnit;
    if (!cmdinput::isUnit(source) || !cmdinput::isUnit(destination)) return;
    if (b.work->unitState[source] < 1 || b.work->unitState[destination] != 0) return;
    b.work->replacedUnit = b.work->replacingUnit = cmdinput::kEmpty;
    b.work->unitSlot[destination] = b.work->unitSlot[source];
    // Only the first pair that names the source is redirected.
    for (auto& pair : b.work->slotPairs) {
        if (pair[0] != source) continue;
        pair[0] = destination;
        break;
    }
}

// Item returns and the unit hand-over come before the acting member test, so they go on even when
// nobody can enter a command.
void bframe::updateCommandInput(SceneBattle& b) {
    // One reservation per call, highest member first: with members 0 and 2 both reserved, this
    // call handles 2 and leaves 0.
    for (int m = SceneBattle::kPartySlots - 1; m >= 0; --m) {
        if (b.work->itemReserved[m] == 0) continue;
        bframe::returnItemToList(b, m);
        break;
    }
    bframe::handOverUnitSlot(b);
    if ((b.work->actingMember & cmdinput::kBit7) != 0 || !cmdinput::isMember(b.work->actingMember)) {
        // A press made while nobody is acting is dropped, so it cannot act on the window of the
        // next member.
        b.wr8(battleimage::kButtons, 0);
        b.wr8(battleimage::kDirections, 0);
        return;
    }
    // commandWindowMode keeps its value during target selection: confirmCommand reads the command
    // type from it, and Cancel falls back to the same window.
    if (b.work->targetSelecting != 0) {
        bframe::targetSelectionInput(b);
        return;
    }
    bframe::showActingMemberMarker(b);
    switch (b.work->commandWindowMode) {
    case 0: bframe::commandWindowInput(b); break;
    case 1: bframe::techListInput(b); break;
    case 2: bframe::itemListInput(b); break;
    default: break;
    }
}

// Moves selectedReadySlot to the next occupied slot in the direction of step, 1 or -1.
// actingMember is not changed here; it still names the member being left and indexes the cursors
// below, so it must be valid.
void bframe::switchReadyMember(SceneBattle& sb, int step) {
    int position = cmdinput::isMember(sb.work->selectedReadySlot) ? sb.work->selectedReadySlot : 0;
    // At most once round the queue: a queue with no occupied slot (values
    // the menu wrote) leaves everything as it was.
    bool found = false;
    for (int i = 0; i < SceneBattle::kPartySlots && !found; ++i) {
        // Adding the slot count keeps the remainder from going negative: with three slots,
        // position 0 and step -1 give 2.
        position = (position + step + SceneBattle::kPartySlots) % SceneBattle::kPartySlots;
        found = (sb.work->readySlots[position] & cmdinput::kBit7) == 0;
    }
    if (!found) return;
    sb.work->selectedReadySlot = position;
    const int a = sb.work->actingMember;
    const int b = sb.work->readySlots[position] & 0xFF;
    // A single ready member comes round to itself: nothing changes, not
    // even a cursor move that was not confirmed.
    if (b == (a & 0xFF)) return;
    if (!cmdinput::isMember(b)) return;
    // With the bit set the new member takes over the cursor of the old one. Otherwise the old
    // member's cursor returns to its last confirmed command.
    if (sb.gameWork->optionData.cursorMemoryBit0 != 0) {
        sb.work->commandCursor[b] = sb.work->commandCursor[a];
    } else {
        sb.work->commandCursor[a] = sb.work->savedCommandCursor[a];
    }
}

// Handles one action per call, the first match in the order of the branches, so Left or L wins
// over Decide when both are down.
void bframe::commandWindowInput(SceneBattle& b) {
    const uint32_t buttons = b.rd8(battleimage::kButtons);
    const uint32_t directions = b.rd8(battleimage::kDirections);
    const int a = b.work->actingMember;
    // The menu writes the cursor on touch: a value outside the window is Attack.
    int32_t& cursor = b.work->commandCursor[a];
    if (cursor < 0 || cursor >= cmdinput::kCommands) cursor = cmdinput::kAttack;
    auto clearPad = [&b] {
        b.wr8(battleimage::kButtons, 0);
        b.wr8(battleimage::kDirections, 0);
    };
    if ((directions & battleimage::kDirectionLeft) != 0 || (buttons & battleimage::kButtonL) != 0) {
        // Going left is silent when only one member is ready, whereas going right clicks once even
        // then.
        if (b.work->ableCount != 1) bframe::playCursorSound(b);
        bframe::switchReadyMember(b, -1);
    } else if ((directions & battleimage::kDirectionUp) != 0) {
        bframe::playCursorSound(b);
        // Wraps at the top: Up from Attack, 0, lands on Item, 2.
        cursor = cursor - 1 < 0 ? cmdinput::kCommands - 1 : cursor - 1;
        b.work->commandWindowSerial += 1;
    } else if ((directions & battleimage::kDirectionDown) != 0) {
        bframe::playCursorSound(b);
        cursor = cursor + 1 >= cmdinput::kCommands ? 0 : cursor + 1;
        b.work->commandWindowSerial += 1;
    } else if ((directions & battleimage::kDirectionRight) != 0 || (buttons & battleimage::kButtonR) != 0) {
        // The click, and a second one when there is another member to move
        // to (or none at all).
        bframe::playCursorSound(b);
        if (b.work->ableCount != 1) bframe::playCursorSound(b);
        bframe::switchReadyMember(b, 1);
    } else if ((buttons & battleimage::kButtonDecide) != 0) {
        bframe::playCursorSound(b);
        b.wr16(cmdimage::kActingRecordOffset, static_cast<uint32_t>(a * cmdinput::kUnitRecordBytes));
        switch (cursor) {
        case cmdinput::kAttack:
            bframe::postMemberHpMessage(b, cmdinput::kEmpty, a);
            b.work->commandWindowSerial += 1;
            b.work->targetKind = cmdinput::kAttackTargetKind;
            b.work->chosenCommand = cmdinput::kAttack;
            // computeTargets is handed only the battle, so the target kind and the chosen command
            // are stored before the call.
            bframe::computeTargets(b);
            b.work->targetCursorSerial += 1;
            b.work->targetSelecting += 1;
            b.work->highlightedTech[cmdinput::kTechIdWord] = cmdinput::kEmpty;
            break;
        case cmdinput::kTech:
            // Only bit 0 locks techs, while any set bit locks items: a lock value of 2 closes the
            // item list and leaves the tech list open.
            if ((b.work->commandLocks & cmdinput::kTechLockBit) != 0) break;
            // confirmCommand takes the partners named here out of the ready queue, so a value from
            // an earlier visit to the list must not remain.
            b.work->highlightedTech[cmdinput::kTechPartnersWord] = cmdinput::kEmpty;
            b.work->techUsabilityReady = 0;
            bframe::markSelectableTechs(b);
            b.work->chosenCommand = cmdinput::kTech;
            b.work->commandWindowMode = 1;
            b.work->techRefreshPending = 1;
            break;
        case cmdinput::kItem:
            if (b.work->commandLocks != 0) break;
            b.work->highlightedTech[cmdinput::kTechIdWord] = cmdinput::kEmpty;
            b.work->chosenCommand = cmdinput::kItem;
            b.work->itemWindowSerial += 1;
            b.work->commandWindowMode = 2;
            break;
        default: break;
        }
    }
    // Runs after every branch, even a locked command. The Decide that opened a list or target
    // selection is thus not read again there on the next call.
    clearPad();
}

// The targets are computed afresh before the pad is looked at, so each press is judged against the
// current candidates.
void bframe::targetSelectionInput(SceneBattle& b) {
    bframe::computeTargets(b);
    const uint32_t buttons = b.rd8(battleimage::kButtons);
    const uint32_t directions = b.rd8(battleimage::kDirections);
    const bool lost = (b.work->noTarget & cmdinput::kBit7) != 0;
    // Tested before Decide, so a command cannot be confirmed once no target is left.
    if (lost || (buttons & battleimage::kButtonCancel) != 0) {
        // Losing every target ends the selection as Cancel does, silently,
        // and drops this tick's pad.
        if (!lost) bframe::playCursorSound(b);
        b.work->targetCursor = 0;
        b.work->targetSelecting -= 1;
        bframe::closeHelpLine(b);
        if (b.work->commandWindowMode == 0) b.work->commandWindowSerial += 1;
        if (b.menu != nullptr) b.menu->effectSprites[cmdinput::kActingMarker].visible = 0;
        if (lost) {
            b.wr8(battleimage::kButtons, 0);
            b.wr8(battleimage::kDirections, 0);
        }
        return;
    }
    if ((buttons & battleimage::kButtonDecide) != 0) {
        bframe::playCursorSound(b);
        bframe::confirmCommand(b);
        return;
    }
    // A fixed target set blocks only cursor movement; Cancel and Decide have already been handled
    // above.
    if ((b.work->targetsFixed & cmdinput::kBit7) != 0) return;
    int step = 0;
    if ((directions & (battleimage::kDirectionRight | battleimage::kDirectionDown)) != 0) {
        step = 1;
    } else if ((directions & (battleimage::kDirectionLeft | battleimage::kDirectionUp)) != 0) {
        step = -1;
    }
    if (step == 0) return;
    b.work->targetCursorSerial += 1;
    bframe::playCursorSound(b);
    constexpr int kEntries = BattleWorkRecord::kUnits;
    // Clamped before the modulo below, which would still give a negative index for a cursor far
    // below zero.
    int cursor = std::clamp(b.work->targetCursor, 0, kEntries - 1);
    // Once round the list at most: the candidates the computation left are
    // known to hold one, but the menu may have written the cursor.
    for (int i = 0; i < kEntries; ++i) {
        cursor = (cursor + step + kEntries) % kEntries;
        if ((b.work->targetCandidates[cursor] & cmdinput::kBit7) == 0) break;
    }
    b.work->targetCursor = cursor;
    // This is the target confirmCommand records. If no candidate is found, the full round ends on
    // the starting entry.
    b.work->selectedTargets[0] = b.work->targetCandidates[cursor];
}

// Can be called for a member who is not ready: the count drops only when the slot was occupied, so
// a repeated call does not lower it twice.
void bframe::removeFromReadyQueue(SceneBattle& b, int member) {
    if (!cmdinput::isMember(member)) return;
    if ((b.work->readySlots[member] & cmdinput::kBit7) == 0) b.work->ableCount -= 1;
    b.work->readySlots[member] = cmdinput::kEmpty;
    b.work->memberCommands[member][cmdinput::kRecordFlags] &= ~cmdinput::kBit7;
}

// Starts from an attack without partners and lets the tech or item window override that, then
// writes the record and passes the turn on. actingMember must be a valid member, as it indexes the
// arrays unchecked.
void bframe::confirmCommand(SceneBattle& b) {
    const int m = b.work->actingMember;
    const OptionData& options = b.gameWork->optionData;
    bframe::closeHelpLine(b);
    b.work->targetSelecting -= 1;
    int32_t command = cmdinput::kCommandAttack;
    int32_t partners = cmdinput::kEmpty;
    int32_t id = 0;
    if (b.work->commandWindowMode == 1) {
        // The stored position is what commitCommand restores when this member becomes ready again;
        // with the bit set, the older memory stays as it was.
        if (options.cursorMemoryBit1 == 0) {
            b.work->techTopRowMemory[m] = b.work->techTopRow[m];
            b.work->techCursorMemory[m] = b.work->techCursor[m];
            b.work->rememberedListEntry[m] = b.work->highlightedTech[cmdinput::kTechIdWord];
        }
        partners = b.work->highlightedTech[cmdinput::kTechPartnersWord];
        if ((partners & 0xFF) != cmdinput::kEmpty) {
            // Partners give up their ready slots to the joint tech: 0x21 removes members 1 and 2,
            // 0xF1 removes only member 1.
            bframe::removeFromReadyQueue(b, partners & 0xF);
            if (((partners >> 4) & 0xF) != cmdinput::kNoSecondPartner) bframe::removeFromReadyQueue(b, (partners >> 4) & 0xF);
        }
        command = cmdinput::kCommandTech;
        id = b.work->highlightedTech[cmdinput::kTechIdWord];
        b.wr8(battleimage::kLastMessageId, cmdinput::kEmpty);
    } else if (b.work->commandWindowMode == 2) {
        // The item is reserved: its count drops until the command is done.
        const int entry = b.work->chosenItemSlot / cmdinput::kItemWords;
        // chosenItemSlot counts words, five to an entry, so slot 13 belongs to entry 2.
        if (entry >= 0 && entry < BattleData::kItemListEntries) b.gameWork->battleData.itemList[entry][cmdinput::kItemCountWord] -= 1;
        b.work->shownItemTopRow = cmdinput::kWindowClosed;
        id = b.work->chosenItem;
        if (options.cursorMemoryBit1 != 0) b.work->itemCursor = b.work->itemTopRow = 0;
        b.wr8(battleimage::kLastMessageId, cmdinput::kEmpty);
        command = cmdinput::kCommandItem;
    }
    b.work->savedCommandCursor[m] = b.work->commandCursor[m];
    // Overrides the save just above: every member's live and saved cursors go back to Attack.
    if (options.cursorMemoryBit0 != 0) {
        for (int i = 0; i < SceneBattle::kPartySlots; ++i) b.work->commandCursor[i] = b.work->savedCommandCursor[i] = cmdinput::kAttack;
    }
    b.work->targetCursor = 0;
    if (b.work->commandOrderCount >= 0 && b.work->commandOrderCount < BattleWorkRecord::kMembers) {
        b.work->commandOrder[b.work->commandOrderCount] = m;
    }
    int32_t* record = b.work->memberCommands[m];
    // Keeps bits 0 to 5, drops bit 7 and sets bit 6: 0x85 becomes 0x45.
    record[cmdinput::kRecordFlags] = (record[cmdinput::kRecordFlags] & cmdinput::kKeptFlagBits) | cmdinput::kConfirmedFlag;
    record[cmdinput::kRecordCommand] = command;
    record[cmdinput::kRecordEntry] = b.work->chosenCommand;
    record[cmdinput::kRecordTarget] = b.work->selectedTargets[0];
    record[cmdinput::kRecordPartners] = partners;
    record[cmdinput::kRecordId] = id;
    b.work->commandOrderCount += 1;
    b.work->commandWindowMode = 0;
    b.work->shownReadyPosition = cmdinput::kRebuildWindow;
    b.work->ableCount -= 1;
    b.work->readySlots[m] = cmdinput::kEmpty;
    // Emptied before the search, so if nobody else is ready both stay empty and updateCommandInput
    // ignores the pad. Otherwise the lowest occupied slot is next.
    b.work->selectedReadySlot = b.work->actingMember = cmdinput::kEmpty;
    for (int i = 0; i < SceneBattle::kPartySlots; ++i) {
        if ((b.work->readySlots[i] & cmdinput::kBit7) != 0) continue;
        b.work->selectedReadySlot = b.work->actingMember = b.work->readySlots[i];
        break;
    }
}
