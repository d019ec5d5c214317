// The battle event-script interpreter on scripts assembled in the test:
// channel timing, the frame and wait bytes, the end of the event, the
// single-store ops, loops, the call, the counter wait, the layer ops and
// the step limit that ends a script looping without a frame byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using ScriptBytes = std::vector<uint8_t>;
namespace ev = evimage;

constexpr uint32_t kScriptArea = 0x8000;  // scripts of the tests start here in bank 5
constexpr uint32_t kChannel1 = ev::kChannels + ev::kChannelStride;

class BattleEventScriptTest : public ::testing::Test {
protected:
    // Script n at its own address: the header byte (delay) and the body.
    uint32_t addScript(int n, int delay, const ScriptBytes& body) {
        // Scripts lie 0x100 bytes apart, so header and body together may take 256 bytes before
        // they run into the place of script n + 1.
        const uint32_t address = kScriptArea + 0x100 * static_cast<uint32_t>(n);
        h.image().write16(ev::kScriptStartTable + 2 * static_cast<uint32_t>(n), address);
        ScriptBytes bytes{static_cast<uint8_t>(delay)};
        bytes.insert(bytes.end(), body.begin(), body.end());
        h.poke(ev::kScriptBank, address, bytes);
        // The address returned is that of the header byte; the first body byte is one further on,
        // which is why the program-counter checks add 1 to a body index.
        return address;
    }
    // Starts an event with scripts a and b (0xFF: none) on the two channels.
    void start(int a, int b) {
        h.image().write8(ev::kChannelScripts, static_cast<uint32_t>(a));
        h.image().write8(ev::kChannelScripts + 1, static_cast<uint32_t>(b));
        bevent::startEventScripts(*h.battle);
        h.image().write8(battleimage::kEventBusyCount, 1);
    }
    void frame() { h.battle->runEventScripts(); }
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    bool running() const { return byte(battleimage::kEventBusyCount) != 0; }
    uint32_t frameRequests() const { return byte(ev::kFrameRequests); }

    BattleHarness h;
};

TEST_F(BattleEventScriptTest, ChannelStepsEveryDelayFramesAndDelayZeroMeans256) {
    struct Case {
        int delay;
        int secondStep;  // frame of the second step (the first is frame 1)
    };
    // The first step is on frame 1 and the next one delay later, so delay 3 gives frame 4. Delay 0
    // acts as a full turn of an eight-bit countdown, and 1 + 256 = 257.
    for (const Case c : {Case{3, 4}, Case{1, 2}, Case{0, 257}}) {
        h.image().clear();
        addScript(1, c.delay, {0x00, 0x01, 0x02});
        start(1, 0xFF);
        int second = 0;
        for (int f = 1; f <= 300 && second == 0; ++f) {
            frame();
            if (f == 1) {
                EXPECT_EQ(frameRequests(), 1u) << "delay " << c.delay;
            }
            if (frameRequests() == 2) second = f;
        }
        EXPECT_EQ(second, c.secondStep) << "delay " << c.delay;
    }
}

TEST_F(BattleEventScriptTest, FrameBytesWaitBytesAndIdleOps) {
    // With the header at + 0, the bytes 0xFA to 0xFE are at + 1 to + 5, the frame byte 0x05 at +
    // 6, the wait byte 0x7F at + 7 and the loop start at + 8.
    const uint32_t at = addScript(2, 1, {0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0x05, 0x7F, 0x85, 0x00, 0x10, 0xFF});
    start(2, 0xFF);
    frame();
    EXPECT_EQ(word(ev::kFrameWord), 5u << 9) << "0xFA-0xFE take no operand and do nothing";
    EXPECT_EQ(word(ev::kChannels + ev::kChPc), at + 7);
    EXPECT_NE(h.battle->screen.backgroundLayerFlags & 1, 0);
    frame();
    EXPECT_EQ(frameRequests(), 1u) << "the wait byte ends the step without a frame";
    EXPECT_EQ(word(ev::kChannels + ev::kChPc), at + 8);
    // The frame base is added to the frame byte, the sum kept to seven bits.
    h.image().write8(ev::kChannels + ev::kChFrameBase, 0x75);
    frame();
    // The loop start clears the base of 0x75, so frame 0x10 comes out. Had the base stayed, 0x75 +
    // 0x10 = 0x85 would be kept as 5.
    EXPECT_EQ(word(ev::kFrameWord), ((0x00 + 0x10) & 0x7F) << 9) << "frame loop start clears the base";
    EXPECT_EQ(frameRequests(), 2u);
}

TEST_F(BattleEventScriptTest, EventEndsWhenBothChannelsHaveStopped) {
    addScript(3, 1, {0xFF});
    addScript(4, 1, {0x00, 0x00, 0xFF});
    // A script that ends at once: the event ends one frame later.
    start(3, 0xFF);
    h.battle->events.eventFlashPending = 1;
    h.battle->events.flashLevel = -5;
    h.image().write8(ev::kMainLayers, 0x17);
    frame();
    EXPECT_TRUE(running());
    EXPECT_EQ(byte(ev::kChannels), 0u);
    frame();
    EXPECT_FALSE(running());
    EXPECT_EQ(byte(battleimage::kEventFinished), 1u);
    EXPECT_EQ(h.battle->events.eventFlashPending, 0);
    EXPECT_EQ(h.battle->events.flashLevel, 0);
    EXPECT_EQ(byte(ev::kMainLayers), 0x13u) << "bit 2 of the main-screen layers cleared";
    // Nothing more runs until the finished flag is cleared.
    frame();
    EXPECT_EQ(byte(battleimage::kEventFinished), 1u);

    // No script on either channel: the event ends on the first frame.
    h.image().write8(battleimage::kEventFinished, 0);
    start(0xFF, 0xFF);
    frame();
    EXPECT_FALSE(running());

    // The event lasts until the longer channel ends.
    h.image().write8(battleimage::kEventFinished, 0);
    // Script 4 steps on frames 1 and 2 and reads its end byte on frame 3, so the event finishes on
    // frame 4, though script 3 stopped on frame 1.
    start(3, 4);
    int frames = 0;
    while (running() && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
}

TEST_F(BattleEventScriptTest, SetDelayTakesEffectAtOnce) {
    addScript(5, 2, {0x81, 0x05, 0x00, 0x00});
    start(5, 0xFF);
    // The header's delay of 2 would bring the next step on frame 3. The op stores 5 before the
    // first step ends, so it comes on frame 1 + 5 = 6.
    frame();
    EXPECT_EQ(byte(ev::kChannels + ev::kChDelay), 5u);
    int next = 0;
    for (int f = 2; f <= 10 && next == 0; ++f) {
        frame();
        if (frameRequests() == 2) next = f;
    }
    EXPECT_EQ(next, 6) << "the next step comes after the new delay, not the old one";
}

TEST_F(BattleEventScriptTest, BitFifteenOfTheScriptNumberIsIgnored) {
    const uint32_t at = addScript(1, 4, {0x00});
    // Without bit 15 the number is script 1, started here directly on channel 1. The program
    // counter goes past the delay byte, while the scratch word keeps the header's address.
    bevent::startEventChannel(*h.battle, 0x8001, 1);
    EXPECT_EQ(word(kChannel1 + ev::kChPc), at + 1);
    EXPECT_EQ(byte(kChannel1 + ev::kChDelay), 4u);
    EXPECT_EQ(byte(kChannel1 + ev::kChActive), 1u);
    EXPECT_EQ(byte(kChannel1 + ev::kChCountdown), 1u) << "the first step runs on the next frame";
    EXPECT_EQ(word(ev::kScratchWord), at);
}

TEST_F(BattleEventScriptTest, SingleStoreOps) {
    struct Case {
        uint8_t op;
        uint8_t operand;
        uint8_t mask;     // layer mask before the op
        uint32_t address;
        uint32_t expected;
    };
    // Some ops change their operand: 0x9B keeps the bits in the layer mask (0x44 & 0x0F = 0x04),
    // 0x9D adds 0x10 before masking, so 0x01 gives 0x11 with mask 0xFF but 0x01 with 0x0F, and
    // 0xE5 raises the counter its operand names from 0 to 1.
    const Case cases[] = {
        {0x87, 0x04, 0xFF, ev::kEventEffectMode, 0x04},
        {0x95, 0x21, 0xFF, ev::kWindowSetting2, 0x21},
        {0x96, 0xF0, 0xFF, ev::kColourWindow, 0xF0},
        {0x99, 0x03, 0xFF, ev::kWindowSetting5, 0x03},
        {0x9A, 0x81, 0xFF, ev::kColourMathControl, 0x81},
        {0x9B, 0x44, 0x0F, ev::kColourMathLayers, 0x04},
        {0x9D, 0x01, 0xFF, ev::kMainLayers, 0x11},
        {0x9D, 0x01, 0x0F, ev::kMainLayers, 0x01},
        {0x9E, 0x07, 0xFD, ev::kSubLayers, 0x05},
        {0x9F, 0x03, 0xFF, ev::kMainWindowLayers, 0x03},
        {0xA0, 0x13, 0x03, ev::kSubWindowLayers, 0x03},
        {0xB0, 0x49, 0xFF, ev::kDisplayShadow, 0x49},
        {0xB7, 0x02, 0xFF, ev::kEventPage, 0x02},
        {0xC1, 0x66, 0xFF, ev::kWorkParam, 0x66},
        {0xDE, 0x01, 0xFF, battleimage::kKeepObjectsRequest, 0x01},
        {0xE0, 0x01, 0xFF, battleimage::kKeepSprites, 0x01},
        {0xE2, 0x01, 0xFF, battleimage::kKeepSpriteLimit, 0x01},
        {0xE5, 0x03, 0xFF, ev::kEventCounters + 3, 0x01},
        {0xE6, 0x01, 0xFF, battleimage::kPalAnimaSuspend, 0x01},
        {0xE9, 0x10, 0xFF, ev::kEventAccumulator, 0x10},
        {0xF5, 0xFD, 0xFF, ev::kLayerMask, 0xFD},
        {0xF7, 0x85, 0xFF, battleimage::kLevelForced, 0x85},
    };
    for (const Case& c : cases) {
        h.image().clear();
        // The 0xE5 0x07 behind the tested op is a marker: counter 7 reaches 1 when the op has
        // taken exactly one operand byte and the next op is read from the right place.
        addScript(6, 1, {c.op, c.operand, 0xE5, 0x07, 0x00});
        h.image().write8(ev::kLayerMask, c.mask);
        start(6, 0xFF);
        frame();
        EXPECT_EQ(byte(c.address), c.expected) << "op " << std::hex << int(c.op);
        EXPECT_EQ(byte(ev::kEventCounters + 7), 1u) << "op " << std::hex << int(c.op) << " left the PC on its operand";
    }
}

TEST_F(BattleEventScriptTest, CountersSoundsAndRequests) {
    h.image().write16(ev::kEventCountWord, 0x01FF);
    h.image().write8(ev::kTrackedPoints, 0x60);
    h.image().write8(ev::kSequenceEffectColour, 2);
    addScript(7, 1, {0xC3, 0xF0, 0x02, 0xDC, 0x21, 0xF2, 0x03, 0xEA, 0xE5, 0x01, 0xD2, 0x00, 0x00});
    start(7, 0xFF);
    frame();
    // 0x01FF + 1 = 0x0200 shows that the count is one 16-bit word and carries into its high byte.
    EXPECT_EQ(word(ev::kEventCountWord), 0x0200u);
    EXPECT_EQ(byte(ev::kEventLevels + 2), 0x00u);
    EXPECT_EQ(byte(battleimage::kQueuedSoundId), 0x21u);
    EXPECT_EQ(word(battleimage::kQueuedSoundParam), 0x80u);
    EXPECT_EQ(byte(battleimage::kQueuedSound), 1u);
    EXPECT_EQ(byte(battleimage::kLassPending), 1u);
    EXPECT_EQ(byte(battleimage::kLassMode), 3u);
    // The 0xE5 0x01 behind 0xEA would raise counter 1 if it were run as an op, so a 0 proves that
    // both bytes were stepped over.
    EXPECT_EQ(byte(ev::kEventCounters + 1), 0u) << "0xEA skips both its bytes";
    EXPECT_EQ(byte(ev::kEffectColourEntries), 2u);
    EXPECT_EQ(byte(ev::kEffectColourEntries + 1), 2u);

    addScript(8, 1, {0xE4, 0x22, 0x00});
    h.image().write8(battleimage::kEventFinished, 0);
    start(8, 0xFF);
    frame();
    EXPECT_EQ(word(battleimage::kQueuedSoundParam), 0x60u) << "0xE4 places the sound at point 0's x";
    EXPECT_EQ(byte(battleimage::kQueuedSound), 2u);
}

TEST_F(BattleEventScriptTest, CountedLoopsCallAndReturn) {
    struct Case {
        const char* name;
        ScriptBytes body;
        uint32_t countWord;  // 0xC3 passes
    };
    // A count byte n gives n + 1 passes, so 0xFF gives 256, which needs the 16-bit count word.
    // With two starts in a row the second one's 1 decides: 2 passes, not the 6 of the first.
    const Case cases[] = {
        {"n = 0 runs once", {0x83, 0x00, 0xC3, 0x84, 0x00}, 1},
        {"n = 2 runs three times", {0x83, 0x02, 0xC3, 0x84, 0x00}, 3},
        {"n = 0xFF runs 256 times", {0x83, 0xFF, 0xC3, 0x84, 0x00}, 256},
        {"a second start replaces the first", {0x83, 0x05, 0x83, 0x01, 0xC3, 0x84, 0x00}, 2},
        // Call: to the sub-script at +0x81 of this script, which counts and returns.
        {"call and return", {0x91, 0x81, 0x89, 0xC3, 0x00}, 2},
    };
    for (const Case& c : cases) {
        h.image().clear();
        const uint32_t at = addScript(9, 1, c.body);
        // Script 9 starts at 0x8900, so the call operand 0x8981, low byte first, points here. One
        // count is made in the sub-script and one after the return, 2 in all; the loop cases do
        // not reach these bytes.
        h.poke(ev::kScriptBank, at + 0x81, {0xC3, 0x92});
        start(9, 0xFF);
        frame();
        EXPECT_EQ(word(ev::kEventCountWord), c.countWord) << c.name;
        EXPECT_EQ(frameRequests(), 1u) << c.name;
    }
}

TEST_F(BattleEventScriptTest, FrameLoopShowsOneFrameFurtherEachPass) {
    // Count 2 gives three passes, and 0x86 raises the base by 1 each time it goes back, so the
    // same byte 0x10 shows as 0x10, 0x11 and 0x12.
    addScript(10, 1, {0x85, 0x02, 0x10, 0x86, 0x20, 0xFF});
    start(10, 0xFF);
    std::vector<uint32_t> frames;
    for (int f = 0; f < 4; ++f) {
        frame();
        frames.push_back(word(ev::kFrameWord) >> 9);
    }
    EXPECT_EQ(frames, (std::vector<uint32_t>{0x10, 0x11, 0x12, 0x20})) << "the base is 0 again after the loop";
}

TEST_F(BattleEventScriptTest, CounterWaitRepeatsUntilAnotherChannelCounts) {
    // Channel 0 waits (branching back over its wait byte) until counter 3
    // is raised, then raises counter 4.
    addScript(11, 1, {0x7F, 0xA9, 0x03, 0x03, 0xE5, 0x04, 0x7F, 0xFF});
    // Channel 1 raises counter 3 on its third step.
    addScript(12, 1, {0x00, 0x00, 0xE5, 0x03, 0x00, 0xFF});
    // Channel 0 finds counter 3 at 0 on frames 2 and 3 and goes back to its wait byte. Channel 1
    // raises the counter later in frame 3, so channel 0 passes on frame 4 and raises counter 4.
    start(11, 12);
    std::vector<uint32_t> seen;
    for (int f = 0; f < 5; ++f) {
        frame();
        seen.push_back(byte(ev::kEventCounters + 4));
    }
    // Channel 1 steps after channel 0 in each frame, so the wait sees the
    // counter one frame after it was raised.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0, 0, 1, 1}));
    EXPECT_EQ(frameRequests(), 3u) << "only channel 1 shows frames";
}

TEST_F(BattleEventScriptTest, LoopsWithoutAFrameByteAreStoppedByTheStepLimit) {
    struct Case {
        const char* name;
        ScriptBytes body;  // the script starts at body[0] = script address + 1
    };
    const uint32_t at = kScriptArea + 0x100 * 13 + 1;
    // The second operand of 0xA9 counts back from its own address: 2 lands on the op itself,
    // whereas the 3 in the counter-wait test lands on the wait byte before it.
    const Case cases[] = {
        {"jump to itself", {0xCA, static_cast<uint8_t>(at & 0xFF), static_cast<uint8_t>(at >> 8)}},
        {"counter wait back onto itself", {0xA9, 0x05, 0x02}},
        {"call to itself", {0x91, static_cast<uint8_t>(at & 0xFF), static_cast<uint8_t>(at >> 8)}},
    };
    for (const Case& c : cases) {
        h.image().clear();
        addScript(13, 1, c.body);
        start(13, 0xFF);
        // This call returns because of the step limit, as no body gets to a byte that ends a step.
        // The channel stops within the frame; the event finishes on the next.
        frame();
        EXPECT_EQ(byte(ev::kChannels + ev::kChActive), 0u) << c.name;
        frame();
        EXPECT_FALSE(running()) << c.name << ": the event ends as any other";
    }
}

TEST_F(BattleEventScriptTest, SaveAndRestoreChannelValues) {
    struct Case {
        uint8_t slot;
        bool copies;
    };
    // Bit 7 of the slot number is ignored, so 0x81 means slot 1. Numbers still above 3 after that
    // are neither saved nor restored.
    for (const Case c : {Case{0x00, true}, Case{0x81, true}, Case{0x03, true}, Case{0x04, false}, Case{0x7F, false}}) {
        h.image().clear();
        addScript(14, 1, {0x8C, c.slot, 0x00, 0x8D, c.slot, 0x00});
        start(14, 0xFF);
        h.image().write16(ev::kChannels + ev::kChValueBytes, 0xBEEF);
        frame();
        // For the refused numbers the & 3 picks the slot a wrapped number would land in, 0 for
        // 0x04 and 3 for 0x7F, so a copy made there would be caught.
        const uint32_t slot = ev::kChannels + ev::kChValueSlots + 2 * (c.slot & 3);
        EXPECT_EQ(word(slot), c.copies ? 0xBEEFu : 0u) << int(c.slot);
        // The live value changes between the save and the restore, so finding 0xBEEF again proves
        // that it came from the slot.
        h.image().write16(ev::kChannels + ev::kChValueBytes, 0x1234);
        frame();
        EXPECT_EQ(word(ev::kChannels + ev::kChValueBytes), c.copies ? 0xBEEFu : 0x1234u) << int(c.slot);
    }
}

TEST_F(BattleEventScriptTest, LayerStepsPlacementAndAlignment) {
    struct Case {
        uint8_t b;
        uint32_t x, y;
    };
    // Offsets start at (0x100, 0x100).
    const Case cases[] = {{0x1F, 0x120, 0xE0}, {0xE0, 0xFF, 0x101}, {0x22, 0x100, 0xFD}, {0x63, 0x104, 0x100}, {0x80, 0xFF, 0x100}};
    // The top three bits of b choose the direction and the low five the distance less one: 0x1F is
    // direction 0 by 32, x up to 0x120 and y down to 0xE0; 0x22 is direction 1 by 3, y down to
    // 0xFD.
    for (const Case& c : cases) {
        h.image().clear();
        addScript(15, 1, {0x82, c.b, 0x00});
        start(15, 0xFF);
        h.image().write16(ev::kChannels + ev::kChScrollOffsetX, 0x100);
        h.image().write16(ev::kChannels + ev::kChScrollOffsetY, 0x100);
        frame();
        EXPECT_EQ(word(ev::kChannels + ev::kChScrollOffsetX), c.x) << std::hex << int(c.b);
        EXPECT_EQ(word(ev::kChannels + ev::kChScrollOffsetY), c.y) << std::hex << int(c.b);
    }

    // Channel 1 places its layer on tracked point 2 after clamping points 0 and 1.
    h.image().clear();
    addScript(16, 1, {0xAA, 0x82, 0xC8, 0x00, 0x00});
    h.image().write8(ev::kTrackedPoints, 3);       // point 0 x, clamped to 8
    h.image().write8(ev::kTrackedPoints + 3, 250);  // point 1 y, clamped to 212
    h.image().write8(ev::kTrackedPoints + 4, 100);
    h.image().write8(ev::kTrackedPoints + 5, 0);
    h.image().write8(ev::kUnit3ScreenY, 100);
    start(0xFF, 16);
    frame();
    EXPECT_EQ(byte(ev::kTrackedPoints), 8u);
    EXPECT_EQ(byte(ev::kTrackedPoints + 3), 212u);
    // The base is the negated point: x 100 becomes -100, which is 0xFF9C as an unsigned word, and
    // y 0 stays 0.
    EXPECT_EQ(word(kChannel1 + ev::kChScrollBaseX), 0x10000u - 100);
    EXPECT_EQ(word(kChannel1 + ev::kChScrollBaseY), 0u);
    EXPECT_EQ(word(kChannel1 + ev::kChScrollOffsetY), 11u) << "aligned to unit 3: 111 - 100";
    EXPECT_EQ(word(ev::kChannels + ev::kChScrollOffsetY), 0u) << "channel 0 untouched";
}

TEST_F(BattleEventScriptTest, OpsStepOverTheirOperands) {
    // Screen shake (eight operands), set vertex angles (seven), flip palettes (none).
    addScript(17, 1, {0xC0, 1, 2, 3, 4, 5, 6, 7, 8, 0xA4, 1, 2, 3, 4, 5, 6, 7, 0xC9, 0xE5, 0x02, 0x00});
    start(17, 0xFF);
    frame();
    // The counting op stands behind all three ops, so counter 2 reaches 1 if each has taken its
    // own number of operand bytes. Their effects are not checked here.
    EXPECT_EQ(byte(ev::kEventCounters + 2), 1u);
    EXPECT_EQ(frameRequests(), 1u);
}

TEST_F(BattleEventScriptTest, BackgroundLineModeFollowsTheEventKind) {
    addScript(18, 1, {0x00, 0x00});
    // The ids sit on both sides of a change: 122 and 123, then 127 and 128. Mode 0 returns at 134,
    // so the ids with mode 0 are not one unbroken range.
    for (const auto& [id, mode] : std::vector<std::pair<int, uint32_t>>{{0, 1}, {122, 1}, {123, 0}, {127, 0}, {128, 1}, {134, 0}, {200, 1}}) {
        h.image().write8(battleimage::kEventFinished, 0);
        h.image().write16(battleimage::kBattleEventId, static_cast<uint32_t>(id));
        start(18, 0xFF);
        frame();
        EXPECT_EQ(byte(battleimage::kBackgroundLineMode), mode) << id;
    }
}

}  // namespace
