// The event-script ops that steer a channel's own run (counted loops and
// frame loops, the one-level call, the wait on an event counter, the saved
// channel values) and those that place the background layer the channel
// drives. None ends the channel's step; a loop or wait that never reaches
// a frame byte is ended by the interpreter's step limit.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleEventFlowOps.h"
#include "battle/event/windows/BattlePolygonWindows.h"
#include "core/map/Work23000.h"
#include "core/map/Work2E000.h"

namespace bevflow {

constexpr int kAmountMask = 0x1F;     // op 0x82: amount - 1 in the low five bits
constexpr int kDirectionShift = 5;    // and one of eight directions above them
constexpr int kSlotMask = 0x7F;       // ops 0x8C, 0x8D, 0xAA: bit 7 is ignored
// Per direction of op 0x82: the sign the amount takes in x and in y.
constexpr int kStepX[8] = {1, 0, -1, 1, -1, 1, 0, -1};
constexpr int kStepY[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

}  // namespace bevflow

void bevent::eventOpStepLayer(SceneBattle& sb, int) {
    using namespace bevflow;
    const int b = bevent::eventOperand(sb, 0);
    const uint32_t n = static_cast<uint32_t>((b & kAmountMask) + 1);
    const int d = b >> kDirectionShift;
    sb.wr16(evimage::kWorkParam, n);
    const uint32_t ch = bevent::eventChannelBase(sb);
    sb.wr16(ch + evimage::kChScrollOffsetX, sb.rd16(ch + evimage::kChScrollOffsetX) + static_cast<uint32_t>(kStepX[d]) * n);
    sb.wr16(ch + evimage::kChScrollOffsetY, sb.rd16(ch + evimage::kChScrollOffsetY) + static_cast<uint32_t>(kStepY[d]) * n);
}

void bevent::eventOpLoopStart(SceneBattle& b, int) {
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr8(ch + evimage::kChLoopCounter, static_cast<uint32_t>(bevent::eventOperand(b, 0)) + 1);
    b.wr16(ch + evimage::kChLoopAddress, bevent::eventPc(b));
}

void bevent::eventOpLoopEnd(SceneBattle& b, int) {
    const uint32_t ch = bevent::eventChannelBase(b);
    const uint32_t counter = (b.rd8(ch + evimage::kChLoopCounter) - 1) & 0xFF;
    b.wr8(ch + evimage::kChLoopCounter, counter);
    bevent::setEventPc(b, counter != 0 ? b.rd16(ch + evimage::kChLoopAddress) : bevent::eventPc(b) - 1);
}

void bevent::eventOpFrameLoopStart(SceneBattle& b, int op) {
    bevent::eventOpLoopStart(b, op);
    b.wr8(bevent::eventChannelBase(b) + evimage::kChFrameBase, 0);
}

void bevent::eventOpFrameLoopEnd(SceneBattle& b, int) {
    const uint32_t ch = bevent::eventChannelBase(b);
    const uint32_t counter = (b.rd8(ch + evimage::kChLoopCounter) - 1) & 0xFF;
    b.wr8(ch + evimage::kChLoopCounter, counter);
    if (counter != 0) {
        bevent::setEventPc(b, b.rd16(ch + evimage::kChLoopAddress));
        b.wr8(ch + evimage::kChFrameBase, b.rd8(ch + evimage::kChFrameBase) + 1);
    } else {
        b.wr8(ch + evimage::kChFrameBase, 0);
        bevent::setEventPc(b, bevent::eventPc(b) - 1);
    }
}

void bevent::eventOpSaveChannelValue(SceneBattle& b, int) {
    const uint32_t k = static_cast<uint32_t>(bevent::eventOperand(b, 0) & bevflow::kSlotMask);
    if (k >= evimage::kValueSlots) return;
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChValueSlots + 2 * k, b.rd16(ch + evimage::kChValueBytes));
}

void bevent::eventOpLoadChannelValue(SceneBattle& b, int) {
    const uint32_t k = static_cast<uint32_t>(bevent::eventOperand(b, 0) & bevflow::kSlotMask);
    if (k >= evimage::kValueSlots) return;
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChValueBytes, b.rd16(ch + evimage::kChValueSlots + 2 * k));
}

void bevent::eventOpCall(SceneBattle& b, int) {
    const uint32_t target = static_cast<uint32_t>(bevent::eventOperand(b, 0) | (bevent::eventOperand(b, 1) << 8));
    b.wr16(bevent::eventChannelBase(b) + evimage::kChReturnAddress, bevent::eventPc(b) + 1);
    bevent::setEventPc(b, target - 1);
}

void bevent::eventOpWaitCounter(SceneBattle& b, int) {
    const uint32_t counter = evimage::kEventCounters + static_cast<uint32_t>(bevent::eventOperand(b, 0));
    if (b.rd8(counter) != 0) {
        bevent::setEventPc(b, bevent::eventPc(b) + 1);
        return;
    }
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    b.wr16(evimage::kWorkParam, d);
    bevent::setEventPc(b, bevent::eventPc(b) - d);
}

void bevent::eventOpPlaceLayerAtPoint(SceneBattle& b, int) {
    const uint32_t k = static_cast<uint32_t>(bevent::eventOperand(b, 0) & bevflow::kSlotMask);
    bevent::clampPointPair(b, 0);
    const uint32_t ch = bevent::eventChannelBase(b);
    b.wr16(ch + evimage::kChScrollBaseX, (0x10000 - b.rd8(evimage::kTrackedPoints + 2 * k)) & 0xFFFF);
    b.wr16(ch + evimage::kChScrollBaseY, (0x10000 - b.rd8(evimage::kTrackedPoints + 2 * k + 1)) & 0xFFFF);
}

void bevent::addLayerScrollY(SceneBattle& b) {
    const uint32_t at = bevent::eventChannelBase(b) + evimage::kChScrollOffsetY;
    b.wr16(at, b.rd16(at) + b.rd16(evimage::kWorkParam));
}

void bevent::subtractLayerScrollY(SceneBattle& b) {
    const uint32_t at = bevent::eventChannelBase(b) + evimage::kChScrollOffsetY;
    b.wr16(at, b.rd16(at) - b.rd16(evimage::kWorkParam));
}

// Tracked points are kept inside the battle screen.
void bevent::clampPointPair(SceneBattle& b, int offset) {
    const uint32_t base = evimage::kTrackedPoints + static_cast<uint32_t>(offset);
    for (uint32_t p = 0; p < 4; p += 2) {
        b.wr8(base + p, bevent::clampScreenX(b.rd8(base + p)));
        b.wr8(base + p + 1, bevent::clampScreenY(b.rd8(base + p + 1)));
    }
}
