// The event-script ops that steer a channel's own run (counted loops and
// frame loops, the one-level call, the wait on an event counter, the saved
// channel values) and those that place the background layer the channel
// drives. None ends the channel's step; a loop or wait that never reaches
// a frame byte is ended by the interpreter's step limit.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"

namespace bevflow {

constexpr int kAmountMask = 0x1F;     // op 0x82: amount - 1 in the low five bits
constexpr int kDirectionShift = 5;    // and one of eight directions above them
constexpr int kSlotMask = 0x7F;       // ops 0x8C, 0x8D, 0xAA: bit 7 is ignored
// Per direction of op 0x82: the sign the amount takes in x and in y.
constexpr int kStepX[8] = {1, 0, -1, 1, -1, 1, 0, -1};
constexpr int kStepY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

}  // namespace bevflow

void SceneBattle::eventOpStepLayer(int) {
    using namespace bevflow;
    const int b = eventOperand(0);
    const uint32_t n = static_cast<uint32_t>((b & kAmountMask) + 1);
    const int d = b >> kDirectionShift;
    wr16(evimage::kWorkParam, n);
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChScrollOffsetX, rd16(ch + evimage::kChScrollOffsetX) + static_cast<uint32_t>(kStepX[d]) * n);
    wr16(ch + evimage::kChScrollOffsetY, rd16(ch + evimage::kChScrollOffsetY) + static_cast<uint32_t>(kStepY[d]) * n);
}

void SceneBattle::eventOpLoopStart(int) {
    const uint32_t ch = eventChannelBase();
    wr8(ch + evimage::kChLoopCounter, static_cast<uint32_t>(eventOperand(0)) + 1);
    wr16(ch + evimage::kChLoopAddress, eventPc());
}

void SceneBattle::eventOpLoopEnd(int) {
    const uint32_t ch = eventChannelBase();
    const uint32_t counter = (rd8(ch + evimage::kChLoopCounter) - 1) & 0xFF;
    wr8(ch + evimage::kChLoopCounter, counter);
    setEventPc(counter != 0 ? rd16(ch + evimage::kChLoopAddress) : eventPc() - 1);
}

void SceneBattle::eventOpFrameLoopStart(int op) {
    eventOpLoopStart(op);
    wr8(eventChannelBase() + evimage::kChFrameBase, 0);
}

void SceneBattle::eventOpFrameLoopEnd(int) {
    const uint32_t ch = eventChannelBase();
    const uint32_t counter = (rd8(ch + evimage::kChLoopCounter) - 1) & 0xFF;
    wr8(ch + evimage::kChLoopCounter, counter);
    if (counter != 0) {
        setEventPc(rd16(ch + evimage::kChLoopAddress));
        wr8(ch + evimage::kChFrameBase, rd8(ch + evimage::kChFrameBase) + 1);
    } else {
        wr8(ch + evimage::kChFrameBase, 0);
        setEventPc(eventPc() - 1);
    }
}

void SceneBattle::eventOpSaveChannelValue(int) {
    const uint32_t k = static_cast<uint32_t>(eventOperand(0) & bevflow::kSlotMask);
    if (k >= evimage::kValueSlots) return;
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChValueSlots + 2 * k, rd16(ch + evimage::kChValueBytes));
}

void SceneBattle::eventOpLoadChannelValue(int) {
    const uint32_t k = static_cast<uint32_t>(eventOperand(0) & bevflow::kSlotMask);
    if (k >= evimage::kValueSlots) return;
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChValueBytes, rd16(ch + evimage::kChValueSlots + 2 * k));
}

void SceneBattle::eventOpCall(int) {
    const uint32_t target = static_cast<uint32_t>(eventOperand(0) | (eventOperand(1) << 8));
    wr16(eventChannelBase() + evimage::kChReturnAddress, eventPc() + 1);
    setEventPc(target - 1);
}

void SceneBattle::eventOpWaitCounter(int) {
    const uint32_t counter = evimage::kEventCounters + static_cast<uint32_t>(eventOperand(0));
    if (rd8(counter) != 0) {
        setEventPc(eventPc() + 1);
        return;
    }
    const uint32_t d = static_cast<uint32_t>(eventOperand(1));
    wr16(evimage::kWorkParam, d);
    setEventPc(eventPc() - d);
}

void SceneBattle::eventOpPlaceLayerAtPoint(int) {
    const uint32_t k = static_cast<uint32_t>(eventOperand(0) & bevflow::kSlotMask);
    clampPointPair(0);
    const uint32_t ch = eventChannelBase();
    wr16(ch + evimage::kChScrollBaseX, (0x10000 - rd8(evimage::kTrackedPoints + 2 * k)) & 0xFFFF);
    wr16(ch + evimage::kChScrollBaseY, (0x10000 - rd8(evimage::kTrackedPoints + 2 * k + 1)) & 0xFFFF);
}

void SceneBattle::addLayerScrollY() {
    const uint32_t at = eventChannelBase() + evimage::kChScrollOffsetY;
    wr16(at, rd16(at) + rd16(evimage::kWorkParam));
}

void SceneBattle::subtractLayerScrollY() {
    const uint32_t at = eventChannelBase() + evimage::kChScrollOffsetY;
    wr16(at, rd16(at) - rd16(evimage::kWorkParam));
}

// Tracked points are kept inside the battle screen.
void SceneBattle::clampPointPair(int offset) {
    const uint32_t base = evimage::kTrackedPoints + static_cast<uint32_t>(offset);
    for (uint32_t p = 0; p < 4; p += 2) {
        wr8(base + p, clampScreenX(rd8(base + p)));
        wr8(base + p + 1, clampScreenY(rd8(base + p + 1)));
    }
}
