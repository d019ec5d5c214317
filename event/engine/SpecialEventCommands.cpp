// The command-list interpreter: an engine object's list of commands, read
// from bank 2 at the object's position, runs until a command ends the
// object's turn for this frame.
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"
#include "sound/game/SoundPort.h"

using namespace specialevent;

namespace {

// Command byte ranges.
constexpr int kLoopCommands = 0x80;   // 0x80-0x9F: loops; 0x90-0x9F end the turn
constexpr int kLoopEndsTurn = 0x90;
constexpr int kOtherCommands = 0xA0;  // 0xA0-0xFF: selected by the low four bits

// Register form groups (command & 0xF0).
constexpr int kGroupSet = 0x00;
constexpr int kGroupCopy = 0x20;

// Low four bits of the other commands.
enum EventCommand : int {
    kCmdNative = 0x0,
    kCmdStoreByte = 0x1,
    kCmdStoreWord = 0x2,
    kCmdCall = 0x3,
    kCmdReturn = 0x4,
    kCmdWaitStage = 0x5,
    kCmdSound = 0x6,
    kCmdRemoveFrameRoutine = 0x7,
    kCmdAddFrameRoutine = 0x8,
    kCmdRemoveObjectRoutine = 0x9,
    kCmdAddObjectRoutine = 0xA,
    kCmdSkipTwo = 0xB,
    kCmdEndTurn = 0xC,
    kCmdJumpAndEnd = 0xD,
    kCmdJump = 0xE,
    kCmdFinish = 0xF,
};

// Words the lists store at these offsets are list positions (of objects
// 0x0A00 and 0x0B00) and carry the 0x2000 bias.
constexpr uint32_t kFirstListPositionOffset = kFirstListObject + kObjectPosition;
constexpr uint32_t kSecondListPositionOffset = kSecondListObject + kObjectPosition;

constexpr uint32_t kStageMask = 0x0F;  // a wait compares the low four bits of the stage

// Loop counter k is the word at +0x22 + 2k: counters 0-6 lie below the
// call's return address at +0x30, which counter 7 would overwrite and the
// counters above it would run past.
constexpr int kLastLoopCounter = 6;
constexpr uint32_t kLoopOperandBytes = 4;

// Each fault's record in listFaultsLogged_ has a bit per list object: the
// first list's, the second's, and one for any other object.
constexpr int kListObjectRecords = 3;

uint32_t unbias(uint32_t address) { return (address - kListAddressBias) & 0xFFFF; }

int listObjectRecord(uint32_t object) {
    if (object == kFirstListObject) return 0;
    return object == kSecondListObject ? 1 : 2;
}

}  // namespace

bool SpecialEventImpl::firstListFault(ListFault fault, uint32_t object) {
    const int bit = static_cast<int>(fault) * kListObjectRecords + listObjectRecord(object);
    const auto mask = static_cast<uint8_t>(1u << bit);
    if ((listFaultsLogged_ & mask) != 0) return false;
    listFaultsLogged_ = static_cast<uint8_t>(listFaultsLogged_ | mask);
    return true;
}

void SpecialEventImpl::runCommandList() {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t position = objectAddress(d, kObjectPosition);
    const uint32_t bank = bankBase(kListBank);
    for (int count = 0; count < kCommandsPerTurn; ++count) {
        uint32_t p = rd16(position);
        const uint32_t word = rd16(bank + p);
        const int c = static_cast<int>(word & 0xFF);
        p = (p + 1) & 0xFFFF;
        if (c < kLoopCommands) {
            const uint32_t target = objectAddress(d, kObjectRegisters + 2u * static_cast<uint32_t>(c & 0x0F));
            const int group = c & 0xF0;
            uint32_t value;
            if (group == kGroupSet || group == 0x10 || group == 0x40 || group == 0x50) {
                value = rd16(bank + p);
                p = (p + 2) & 0xFFFF;
            } else {
                const uint32_t m = rd8(bank + p) & 0x1E;  // a register's byte offset in the block
                value = rd16(objectAddress(d, kObjectRegisters + m));
                p = (p + 1) & 0xFFFF;
            }
            if (group != kGroupSet && group != kGroupCopy) value += rd16(target);
            wr16(target, value & 0xFFFF);
            wr16(position, p);
            continue;
        }
        wr16(objectAddress(d, kObjectCommandWord), word);
        wr16(position, p);
        const bool ends = c < kOtherCommands ? runLoopCommand(c) : runOtherCommand(c);
        if (ends) return;
    }
    // A list cut off here is cut off again on every frame: its line is
    // written once for the object in this event (and once per run for the
    // same line of another run of the event type).
    if (firstListFault(ListFault::kTurnCap, d)) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event type %d: command list of object 0x%04X ran %d commands without ending its turn",
            eventType, d, kCommandsPerTurn));
    }
}

bool SpecialEventImpl::runLoopCommand(int command) {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t position = objectAddress(d, kObjectPosition);
    const uint32_t bank = bankBase(kListBank);
    const uint32_t p = rd16(position);
    const int k = command & 0x0F;
    if (k > kLastLoopCounter) {
        // No counter of its own: the loop is passed over as if its count
        // were reached. The first such loop of the object is named; a list
        // meets its loops on every frame, often many in one turn.
        if (firstListFault(ListFault::kLoopCounter, d)) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "special event type %d: loop counter %d of object 0x%04X is not one of 0-%d; "
                "such loops are skipped",
                eventType, k, d, kLastLoopCounter));
        }
        wr16(position, (p + kLoopOperandBytes) & 0xFFFF);
        return command >= kLoopEndsTurn;
    }
    const uint32_t counter = objectAddress(d, kObjectLoopCounters + 2u * static_cast<uint32_t>(k));
    const uint32_t limit = rd16(bank + p);
    const uint32_t target = rd16(bank + ((p + 2) & 0xFFFF));
    const uint32_t n = rd16(counter);
    if (n != 0 && ((n - limit) & 0x8000) == 0) {
        wr16(counter, 0);
        wr16(position, (p + kLoopOperandBytes) & 0xFFFF);
    } else {
        wr16(counter, (n + 1) & 0xFFFF);
        wr16(position, unbias(target));
    }
    return command >= kLoopEndsTurn;
}

bool SpecialEventImpl::runOtherCommand(int command) {
    const uint32_t d = static_cast<uint32_t>(directPage()) & 0xFFFF;
    const uint32_t position = objectAddress(d, kObjectPosition);
    const uint32_t bank = bankBase(kListBank);
    const uint32_t p = rd16(position);
    const uint32_t w0 = rd16(bank + p);
    const uint32_t w1 = rd16(bank + ((p + 2) & 0xFFFF));
    auto advance = [&](uint32_t by) { wr16(position, (p + by) & 0xFFFF); };

    switch (command & 0x0F) {
    case kCmdNative:
        wr16(kNativeIdWord, w0);
        callNative();
        wr16(position, (rd16(position) + 2) & 0xFFFF);
        return false;
    case kCmdStoreByte:
        wr8(kEngineArea + w0, rd8(bank + ((p + 2) & 0xFFFF)));
        advance(3);
        return false;
    case kCmdStoreWord: {
        const bool listPosition = w0 == kFirstListPositionOffset || w0 == kSecondListPositionOffset;
        wr16(kEngineArea + w0, listPosition ? unbias(w1) : w1);
        advance(4);
        return false;
    }
    case kCmdCall:
        wr16(objectAddress(d, kObjectReturn), (p + 2) & 0xFFFF);
        wr16(position, unbias(w0));
        return false;
    case kCmdReturn:
        wr16(position, rd16(objectAddress(d, kObjectReturn)));
        return false;
    case kCmdWaitStage: {
        const uint32_t s = w0 & 0xFF;
        if ((((static_cast<uint32_t>(stage) & kStageMask) - s) & 0x80) != 0) {
            wr16(position, (p - 1) & 0xFFFF);
            return true;
        }
        advance(1);
        return false;
    }
    case kCmdSound:
        wr16(kSoundPortBytes, w0);
        wr16(kSoundPortBytes + 2, w1);
        advance(4);
        if (rd8(kSoundBusyByte) == 0) sendSoundPortCommand();
        return false;
    case kCmdRemoveFrameRoutine:
        wordSlot() = static_cast<int32_t>(w0);
        removeFromWordList2();
        advance(2);
        return false;
    case kCmdAddFrameRoutine:
        wordSlot() = static_cast<int32_t>(w0);
        appendToWordList2();
        advance(2);
        return false;
    case kCmdRemoveObjectRoutine:
        wordSlot() = static_cast<int32_t>(w0);
        removeFromWordList1();
        advance(2);
        return false;
    case kCmdAddObjectRoutine:
        wordSlot() = static_cast<int32_t>(w0);
        appendToWordList1();
        advance(2);
        return false;
    case kCmdSkipTwo:
        advance(2);
        return false;
    case kCmdEndTurn:
        return true;
    case kCmdJumpAndEnd:
        wr16(position, unbias(w0));
        return true;
    case kCmdJump:
        wr16(position, unbias(w0));
        return false;
    case kCmdFinish:
    default:
        wr16(kDoneWord, 1);
        wr16(position, (p - 1) & 0xFFFF);
        return true;
    }
}
