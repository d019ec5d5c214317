// The party's command input: admission of a waiting member into the ready
// queue, the command window's state machine, target selection and the
// confirm that puts a member's command on the command order.
#include <algorithm>
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleCommandAddresses.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace cmdinput {

constexpr int32_t kEmpty = 0xFF;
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

bool isMember(int m) { return m >= 0 && m < SceneBattle::kPartySlots; }
bool isUnit(int u) { return u >= 0 && u < SceneBattle::kUnits; }

}  // namespace cmdinput

void SceneBattle::playCursorSound() { sendPortCommand(cmdinput::kCursorSoundCommand, cmdinput::kCursorSound, cmdinput::kCentre); }

void SceneBattle::closeHelpLine() {
    if (rd16(battleimage::kMessageLock) != 0) return;
    wr8(battleimage::kMessageMarker, 0);
    wr8(battleimage::kMessageTimerRunning, 0);
}

void SceneBattle::commitCommand() {
    const int32_t m = work->waitingMembers[0];
    if ((m & cmdinput::kBit7) != 0) return;
    // Shift the waiting list up whatever it held: an entry that is no member
    // is dropped instead of blocking the list.
    work->waitingMembers[0] = work->waitingMembers[1];
    work->waitingMembers[1] = work->waitingMembers[2];
    work->waitingMembers[2] = cmdinput::kEmpty;
    work->waitingCount -= 1;
    if (!cmdinput::isMember(m)) return;
    work->techCursor[m] = work->techCursorMemory[m];
    work->techTopRow[m] = work->techTopRowMemory[m];
    work->readySlots[m] = m;
    work->shownReadyPosition = cmdinput::kRebuildWindow;
    work->ableCount += 1;
    if ((work->selectedReadySlot & cmdinput::kBit7) != 0) work->selectedReadySlot = m;
}

void SceneBattle::handOverUnitSlot() {
    const int source = work->replacedUnit;
    const int destination = work->replacingUnit;
    if (!cmdinput::isUnit(source) || !cmdinput::isUnit(destination)) return;
    if (work->unitState[source] < 1 || work->unitState[destination] != 0) return;
    work->replacedUnit = work->replacingUnit = cmdinput::kEmpty;
    work->unitSlot[destination] = work->unitSlot[source];
    for (auto& pair : work->slotPairs) {
        if (pair[0] != source) continue;
        pair[0] = destination;
        break;
    }
}

void SceneBattle::updateCommandInput() {
    for (int m = kPartySlots - 1; m >= 0; --m) {
        if (work->itemReserved[m] == 0) continue;
        returnItemToList(m);
        break;
    }
    handOverUnitSlot();
    if ((work->actingMember & cmdinput::kBit7) != 0 || !cmdinput::isMember(work->actingMember)) {
        wr8(battleimage::kButtons, 0);
        wr8(battleimage::kDirections, 0);
        return;
    }
    if (work->targetSelecting != 0) {
        targetSelectionInput();
        return;
    }
    showActingMemberMarker();
    switch (work->commandWindowMode) {
    case 0: commandWindowInput(); break;
    case 1: techListInput(); break;
    case 2: itemListInput(); break;
    default: break;
    }
}

void SceneBattle::switchReadyMember(int step) {
    int position = cmdinput::isMember(work->selectedReadySlot) ? work->selectedReadySlot : 0;
    // At most once round the queue: a queue with no occupied slot (values
    // the menu wrote) leaves everything as it was.
    bool found = false;
    for (int i = 0; i < kPartySlots && !found; ++i) {
        position = (position + step + kPartySlots) % kPartySlots;
        found = (work->readySlots[position] & cmdinput::kBit7) == 0;
    }
    if (!found) return;
    work->selectedReadySlot = position;
    const int a = work->actingMember;
    const int b = work->readySlots[position] & 0xFF;
    if (!cmdinput::isMember(b)) return;
    if (gameWork->optionData.cursorMemoryBit0 != 0) {
        work->commandCursor[b] = work->commandCursor[a];
    } else {
        work->commandCursor[a] = work->savedCommandCursor[a];
    }
}

void SceneBattle::commandWindowInput() {
    const uint32_t buttons = rd8(battleimage::kButtons);
    const uint32_t directions = rd8(battleimage::kDirections);
    const int a = work->actingMember;
    // The menu writes the cursor on touch: a value outside the window is Attack.
    int32_t& cursor = work->commandCursor[a];
    if (cursor < 0 || cursor >= cmdinput::kCommands) cursor = cmdinput::kAttack;
    auto clearPad = [this] {
        wr8(battleimage::kButtons, 0);
        wr8(battleimage::kDirections, 0);
    };
    if ((directions & battleimage::kDirectionLeft) != 0 || (buttons & battleimage::kButtonL) != 0) {
        if (work->ableCount != 1) playCursorSound();
        switchReadyMember(-1);
    } else if ((directions & battleimage::kDirectionUp) != 0) {
        playCursorSound();
        cursor = cursor - 1 < 0 ? cmdinput::kCommands - 1 : cursor - 1;
        work->commandWindowSerial += 1;
    } else if ((directions & battleimage::kDirectionDown) != 0) {
        playCursorSound();
        cursor = cursor + 1 >= cmdinput::kCommands ? 0 : cursor + 1;
        work->commandWindowSerial += 1;
    } else if ((directions & battleimage::kDirectionRight) != 0 || (buttons & battleimage::kButtonR) != 0) {
        // One cursor sound: the console played it a second time here with
        // more than one ready member, a doubled click for one move.
        playCursorSound();
        switchReadyMember(1);
    } else if ((buttons & battleimage::kButtonDecide) != 0) {
        playCursorSound();
        wr16(cmdimage::kActingRecordOffset, static_cast<uint32_t>(a * cmdinput::kUnitRecordBytes));
        switch (cursor) {
        case cmdinput::kAttack:
            postMemberHpMessage(cmdinput::kEmpty, a);
            work->commandWindowSerial += 1;
            work->targetKind = cmdinput::kAttackTargetKind;
            work->chosenCommand = cmdinput::kAttack;
            computeTargets();
            work->targetCursorSerial += 1;
            work->targetSelecting += 1;
            work->highlightedTech[cmdinput::kTechIdWord] = cmdinput::kEmpty;
            break;
        case cmdinput::kTech:
            if ((work->commandLocks & cmdinput::kTechLockBit) != 0) break;
            work->highlightedTech[cmdinput::kTechPartnersWord] = cmdinput::kEmpty;
            work->techUsabilityReady = 0;
            markSelectableTechs();
            work->chosenCommand = cmdinput::kTech;
            work->commandWindowMode = 1;
            work->techRefreshPending = 1;
            break;
        case cmdinput::kItem:
            if (work->commandLocks != 0) break;
            work->highlightedTech[cmdinput::kTechIdWord] = cmdinput::kEmpty;
            work->chosenCommand = cmdinput::kItem;
            work->itemWindowSerial += 1;
            work->commandWindowMode = 2;
            break;
        default: break;
        }
    }
    clearPad();
}

void SceneBattle::targetSelectionInput() {
    computeTargets();
    const uint32_t buttons = rd8(battleimage::kButtons);
    const uint32_t directions = rd8(battleimage::kDirections);
    const bool lost = (work->noTarget & cmdinput::kBit7) != 0;
    if (lost || (buttons & battleimage::kButtonCancel) != 0) {
        // Losing every target ends the selection as Cancel does, silently,
        // and drops this tick's pad.
        if (!lost) playCursorSound();
        work->targetCursor = 0;
        work->targetSelecting -= 1;
        closeHelpLine();
        if (work->commandWindowMode == 0) work->commandWindowSerial += 1;
        if (menu != nullptr) menu->effectSprites[cmdinput::kActingMarker].visible = 0;
        if (lost) {
            wr8(battleimage::kButtons, 0);
            wr8(battleimage::kDirections, 0);
        }
        return;
    }
    if ((buttons & battleimage::kButtonDecide) != 0) {
        playCursorSound();
        confirmCommand();
        return;
    }
    if ((work->targetsFixed & cmdinput::kBit7) != 0) return;
    int step = 0;
    if ((directions & (battleimage::kDirectionRight | battleimage::kDirectionDown)) != 0) {
        step = 1;
    } else if ((directions & (battleimage::kDirectionLeft | battleimage::kDirectionUp)) != 0) {
        step = -1;
    }
    if (step == 0) return;
    work->targetCursorSerial += 1;
    playCursorSound();
    constexpr int kEntries = BattleWorkRecord::kUnits;
    int cursor = std::clamp(work->targetCursor, 0, kEntries - 1);
    // Once round the list at most: the candidates the computation left are
    // known to hold one, but the menu may have written the cursor.
    for (int i = 0; i < kEntries; ++i) {
        cursor = (cursor + step + kEntries) % kEntries;
        if ((work->targetCandidates[cursor] & cmdinput::kBit7) == 0) break;
    }
    work->targetCursor = cursor;
    work->selectedTargets[0] = work->targetCandidates[cursor];
}

void SceneBattle::removeFromReadyQueue(int member) {
    if (!cmdinput::isMember(member)) return;
    if ((work->readySlots[member] & cmdinput::kBit7) == 0) work->ableCount -= 1;
    work->readySlots[member] = cmdinput::kEmpty;
    work->memberCommands[member][cmdinput::kRecordFlags] &= ~cmdinput::kBit7;
}

void SceneBattle::confirmCommand() {
    const int m = work->actingMember;
    const OptionData& options = gameWork->optionData;
    closeHelpLine();
    work->targetSelecting -= 1;
    int32_t command = cmdinput::kCommandAttack;
    int32_t partners = cmdinput::kEmpty;
    int32_t id = 0;
    if (work->commandWindowMode == 1) {
        if (options.cursorMemoryBit1 == 0) {
            work->techTopRowMemory[m] = work->techTopRow[m];
            work->techCursorMemory[m] = work->techCursor[m];
            work->rememberedListEntry[m] = work->highlightedTech[cmdinput::kTechIdWord];
        }
        partners = work->highlightedTech[cmdinput::kTechPartnersWord];
        if ((partners & 0xFF) != cmdinput::kEmpty) {
            removeFromReadyQueue(partners & 0xF);
            if (((partners >> 4) & 0xF) != cmdinput::kNoSecondPartner) removeFromReadyQueue((partners >> 4) & 0xF);
        }
        command = cmdinput::kCommandTech;
        id = work->highlightedTech[cmdinput::kTechIdWord];
        wr8(battleimage::kLastMessageId, cmdinput::kEmpty);
    } else if (work->commandWindowMode == 2) {
        // The item is reserved: its count drops until the command is done.
        const int entry = work->chosenItemSlot / cmdinput::kItemWords;
        if (entry >= 0 && entry < BattleData::kItemListEntries) gameWork->battleData.itemList[entry][cmdinput::kItemCountWord] -= 1;
        work->shownItemTopRow = cmdinput::kWindowClosed;
        id = work->chosenItem;
        if (options.cursorMemoryBit1 != 0) work->itemCursor = work->itemTopRow = 0;
        wr8(battleimage::kLastMessageId, cmdinput::kEmpty);
        command = cmdinput::kCommandItem;
    }
    work->savedCommandCursor[m] = work->commandCursor[m];
    if (options.cursorMemoryBit0 != 0) {
        for (int i = 0; i < kPartySlots; ++i) work->commandCursor[i] = work->savedCommandCursor[i] = cmdinput::kAttack;
    }
    work->targetCursor = 0;
    if (work->commandOrderCount >= 0 && work->commandOrderCount < BattleWorkRecord::kMembers) {
        work->commandOrder[work->commandOrderCount] = m;
    }
    int32_t* record = work->memberCommands[m];
    record[cmdinput::kRecordFlags] = (record[cmdinput::kRecordFlags] & cmdinput::kKeptFlagBits) | cmdinput::kConfirmedFlag;
    record[cmdinput::kRecordCommand] = command;
    record[cmdinput::kRecordEntry] = work->chosenCommand;
    record[cmdinput::kRecordTarget] = work->selectedTargets[0];
    record[cmdinput::kRecordPartners] = partners;
    record[cmdinput::kRecordId] = id;
    work->commandOrderCount += 1;
    work->commandWindowMode = 0;
    work->shownReadyPosition = cmdinput::kRebuildWindow;
    work->ableCount -= 1;
    work->readySlots[m] = cmdinput::kEmpty;
    work->selectedReadySlot = work->actingMember = cmdinput::kEmpty;
    for (int i = 0; i < kPartySlots; ++i) {
        if ((work->readySlots[i] & cmdinput::kBit7) != 0) continue;
        work->selectedReadySlot = work->actingMember = work->readySlots[i];
        break;
    }
}
