// The event ops that count, wait and branch: event counters shared with the
// action sequences, event levels that rise and fall between 0 and a limit,
// branches on a counter's nibble, waits on bytes the frame routine and the
// other channel change, and the poke into console work memory. A wait is a
// backward jump over a frame or wait byte: the op jumps back while its
// condition holds, so the step ends at that byte and the test runs again
// in a later frame.
#include <cstdint>
#include <cstdio>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventEffectAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "battle/event/ops/BattleEventCounterOps.h"
#include "core/map/Work1E000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace bcounter {

constexpr int kLowNibble = 0x0F;
constexpr int kHighNibbleShift = 4;
constexpr int kClearCounter = 0x80;       // op 0xD8: the counter is cleared, not added to
constexpr int kCounterMask = 0x7F;
constexpr int kDisplayModeMask = 0x7F;
constexpr int kDisplayModeBranch = 1;     // op 0xCB jumps in this display mode
constexpr int kEventIgnoresChannel11 = 132;  // op 0xBF: this event leaves channel 11 running
constexpr int kFirstEventChannel = 8;     // palette-animation channels of the battle events
constexpr int kLastWaitedChannel = 10;
constexpr int kLastEventChannel = 11;
constexpr uint32_t kDirectPageEnd = 0x2000;  // op 0xF9: console addresses below this are the direct page
constexpr uint32_t kBankEnd = 0x10000;        // script addresses are 16-bit

uint32_t levelAddress(const SceneBattle& b) { return evimage::kEventLevels + static_cast<uint32_t>(bevent::eventOperand(b, 0)); }

void stopEventChannels(PalAnimaChannel* channels) {
    for (int c = kFirstEventChannel; c <= kLastEventChannel; ++c) channels[c].type = 0;
}

}  // namespace bcounter

// Jump back by d from the first operand byte, d left in the work word.
void bevent::jumpBackByOperand(SceneBattle& b) {
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 1));
    b.wr16(evimage::kWorkParam, d);
    bevent::setEventPc(b, bevent::eventPc(b) - d);
}

// Branch through the table of 16-bit addresses after the operand byte. The
// table carries no length; it cannot reach into script bytes that one of
// its earlier entries branches to, so an entry from there on is script,
// not table, and a counter beyond the table takes the table's last entry.
void bevent::branchOnNibble(SceneBattle& b, int nibble) {
    using namespace bcounter;
    const uint32_t tableStart = bevent::eventPc(b) + 1;
    uint32_t limit = kBankEnd;
    uint32_t target = 0;
    int entry = 0;
    for (; entry <= nibble; ++entry) {
        const uint32_t at = tableStart + 2 * static_cast<uint32_t>(entry);
        if (entry > 0 && at + 1 >= limit) break;
        target = static_cast<uint32_t>(bevent::eventOperand(b, 1 + 2 * entry) | (bevent::eventOperand(b, 2 + 2 * entry) << 8));
        if (target >= tableStart && target < limit) limit = target;
    }
    if (entry <= nibble) {
        std::fprintf(stderr, "battle event: branch value %d beyond the %d-entry table at %04X; took the last entry\n", nibble,
                     entry, static_cast<unsigned>(tableStart & 0xFFFF));
    }
    bevent::setEventPc(b, target - 1);
}

void bevent::eventOpBranchOnCounterLow(SceneBattle& b, int) {
    const uint32_t counter = b.rd8(evimage::kEventCounters + static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    bevent::branchOnNibble(b, static_cast<int>(counter) & bcounter::kLowNibble);
}

void bevent::eventOpBranchOnCounterHigh(SceneBattle& b, int) {
    const uint32_t counter = b.rd8(evimage::kEventCounters + static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    bevent::branchOnNibble(b, static_cast<int>(counter >> bcounter::kHighNibbleShift) & bcounter::kLowNibble);
}

void bevent::eventOpBranchOnDisplayMode(SceneBattle& b, int) {
    if ((static_cast<int>(b.rd8(efximage::kDisplayMode)) & bcounter::kDisplayModeMask) == bcounter::kDisplayModeBranch) {
        bevent::setEventPc(b, static_cast<uint32_t>(bevent::eventOperand(b, 0) | (bevent::eventOperand(b, 1) << 8)) - 1);
    } else {
        bevent::setEventPc(b, bevent::eventPc(b) + 1);
    }
}

void bevent::eventOpRaiseLevel(SceneBattle& b, int) {
    const uint32_t at = bcounter::levelAddress(b);
    const uint32_t limit = b.rd8(efximage::kLevelLimit);
    const uint32_t s = (b.rd8(at) + b.rd8(efximage::kLevelIncrement)) & 0xFF;
    b.wr8(at, s >= limit ? limit : s);
}

void bevent::eventOpLowerLevel(SceneBattle& b, int) {
    const uint32_t at = bcounter::levelAddress(b);
    const uint32_t level = b.rd8(at);
    const uint32_t step = b.rd8(efximage::kLevelDecrement);
    b.wr8(at, level >= step ? level - step : 0);
}

void bevent::eventOpWhileLevel(SceneBattle& b, int) {
    if (b.rd8(bcounter::levelAddress(b)) != 0) {
        bevent::jumpBackByOperand(b);
    } else {
        bevent::setEventPc(b, bevent::eventPc(b) + 1);
    }
}

void bevent::eventOpUntilLevelFull(SceneBattle& b, int) {
    if (b.rd8(bcounter::levelAddress(b)) != b.rd8(efximage::kLevelLimit)) {
        bevent::jumpBackByOperand(b);
    } else {
        bevent::setEventPc(b, bevent::eventPc(b) + 1);
    }
}

void bevent::eventOpSetCounter(SceneBattle& b, int) {
    const int i = bevent::eventOperand(b, 0);
    if (i & bcounter::kClearCounter) {
        b.wr8(evimage::kEventCounters + static_cast<uint32_t>(i & bcounter::kCounterMask), 0);
    } else {
        const uint32_t at = evimage::kEventCounters + static_cast<uint32_t>(i);
        b.wr8(at, b.rd8(at) + static_cast<uint32_t>(bevent::eventOperand(b, 1)));
    }
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
}

// Stops the event's palette fades at the 256th run within one event and at
// every 256th after it.
void bevent::eventOpStopPaletteFadesEvery256(SceneBattle& b, int) {
    const uint32_t count = (b.rd8(efximage::kFadeStopCount) + 1) & 0xFF;
    b.wr8(efximage::kFadeStopCount, count);
    if (count == 0) bcounter::stopEventChannels(b.gameWork->commonData.palAnimaChannels);
    bevent::setEventPc(b, bevent::eventPc(b) - 1);
}

void bevent::eventOpWaitPaletteFades(SceneBattle& b, int) {
    using namespace bcounter;
    const PalAnimaChannel* channels = b.gameWork->commonData.palAnimaChannels;
    bool running = false;
    for (int c = kFirstEventChannel; c <= kLastWaitedChannel; ++c) running = running || channels[c].type != 0;
    const bool channel11Counts = b.rd8(battleimage::kBattleEventId) != kEventIgnoresChannel11;
    if (channel11Counts && channels[kLastEventChannel].type != 0) running = true;
    if (running) bevent::setEventPc(b, bevent::eventPc(b) - static_cast<uint32_t>(bevent::eventOperand(b, 0)));
}

void bevent::eventOpWaitRequestTaken(SceneBattle& b, int) {
    if (b.rd8(battleimage::kLassPending) == 0) return;
    const uint32_t d = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    b.wr16(evimage::kWorkParam, d);
    bevent::setEventPc(b, bevent::eventPc(b) - d);
}

// A signal that arrives is consumed by the first run that sees it.
void bevent::eventOpWaitSignal(SceneBattle& b, int) {
    if (b.rd8(efximage::kSignal) == 0) bevent::setEventPc(b, bevent::eventPc(b) - static_cast<uint32_t>(bevent::eventOperand(b, 0)));
    b.wr8(efximage::kSignal, 0);
}

// Writes v to console address a of the work memory: the direct page below
// 0x2000, the rest of the work bank above; every address lands in the image
// block 0x20000-0x2FFFF. The op moves the PC on by one only, so the high
// byte of a is read as the next script byte, as the stored scripts expect.
void bevent::eventOpPokeByte(SceneBattle& b, int) {
    const uint32_t v = static_cast<uint32_t>(bevent::eventOperand(b, 0));
    const uint32_t a = static_cast<uint32_t>(bevent::eventOperand(b, 1) | (bevent::eventOperand(b, 2) << 8));
    b.wr8((a < bcounter::kDirectPageEnd ? efximage::kPokeDirectPage : efximage::kPokeWorkRam) + a, v);
    bevent::setEventPc(b, bevent::eventPc(b) + 1);
}
