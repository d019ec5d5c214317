// Object animation scripts (frames and their counts, waits, transfers, the
// hold bit, the end and unknown commands) and the line wipe's widths and
// final states.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "platform/Crt.h"
#include "sound/game/SoundPort.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldStartAddresses.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using worldobj::fieldAddress;
using worldobj::recordOffset;

constexpr uint32_t kAnimTestStart = 0x1000;  // in bank 3, image 0x31000
// Marker stored in the frame word before a step. If it is still there afterwards, the step showed
// no frame.
constexpr uint32_t kAnimNoFrame = 0xFFFF;

// Drives the animation interpreter one step at a time on object record 6. The script bytes, the
// object record and the shown frame all live in the test's memory image, so each check reads them
// back from there.
class WorldAnimationTest : public ::testing::Test {
protected:
    // Also called directly by CommandsByTable, which runs several scripts in one test and needs
    // the slots and sprite links reset between them.
    void SetUp() override {
        worldobj::clearObjectSlots(w);
        worldobj::initSpriteLinks(w);
        t.image->write16(worldimage::kCurrentObject, x);
    }
    // Places a script at the given bank and offset and points the object at it. The record keeps
    // the 16-bit offset and the bank apart, so bank 3 with start 0x1000 is written at image
    // 0x31000 but stored as 0x1000 and 3. The wait is cleared so that the next step reads the
    // first command instead of counting down an old one.
    void load(std::initializer_list<uint8_t> bytes, uint32_t bank = 3, uint32_t start = kAnimTestStart) {
        uint32_t at = Asm::bankBase(bank) + start;
        for (uint8_t b : bytes) t.image->write8(at++, b);
        t.image->write16(fieldAddress(x, worldobj::kAnimPointer), start);
        t.image->write8(fieldAddress(x, worldobj::kAnimBank), bank);
        t.image->write8(fieldAddress(x, worldobj::kAnimWait), 0);
    }
    // One step: the frame the step showed, or kAnimNoFrame.
    uint32_t step() {
        // The links are reset before each step because a step that shows a frame queues the object
        // again.
        worldobj::resetSpriteLinks(w);
        t.image->write16(worldstart::kSpriteFrameOffset, kAnimNoFrame);
        // With carry cleared first, a set carry after the step can be taken as the script's own
        // end signal.
        w.setCarry(false);
        worldscript::runAnimationScript(w);
        return t.image->read16(worldstart::kSpriteFrameOffset);
    }
    uint32_t o(uint32_t k) const { return t.image->read8(fieldAddress(x, k)); }

    // Must stay declared before w. Members are initialised in declaration order, and w is bound
    // through this object.
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
    const uint32_t x = recordOffset(6);
};

TEST_F(WorldAnimationTest, StartReadsTheTableEntryAndResetsTheWait) {
    // Table entries are two bytes wide, so animation 5 has its start offset at byte 10. The wait
    // of 9 and the attribute 0x5A are set beforehand to show that starting an animation clears the
    // first and keeps the second.
    t.image->write16(worldscript::kAnimationTable + 2 * 5, 0x1234);
    t.image->write8(fieldAddress(x, worldobj::kAnimWait), 9);
    t.image->write8(fieldAddress(x, worldobj::kSpriteAttr), 0x5A);
    w.lengthReg() = 0x105;  // only the low byte names the animation
    worldscript::startObjectAnimation(w);
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kAnimPointer)), 0x1234u);
    EXPECT_EQ(o(worldobj::kAnimBank), 3u);
    EXPECT_EQ(o(worldobj::kAnimWait), 0u);
    EXPECT_EQ(o(worldobj::kSpriteAttr), 0x5Au);
}

TEST_F(WorldAnimationTest, FramesShowForTheirCountsAndTheBranchLoops) {
    // frame 0x0111 x 3, frame 0x0222 x 2, branch -8.
    load({4, 0x11, 0x01, 3, 4, 0x22, 0x02, 2, 3, 0xF8});
    // The frames occupy offsets 0 to 3 and 4 to 7, and the branch sits at 8. Its displacement 0xF8
    // is -8, counted from the branch's own first byte, which leads back to 0. The sixth step takes
    // the branch and already shows 0x111, so looping costs no empty step.
    const uint32_t expected[] = {0x111, 0x111, 0x111, 0x222, 0x222, 0x111, 0x111, 0x111, 0x222};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(step(), expected[i]) << "step " << i + 1;
}

TEST_F(WorldAnimationTest, CommandsByTable) {
    // One script with the state expected after a number of steps. lastFrame is what the final step
    // showed, not what any earlier one did, and frameBank is compared just where a frame is
    // expected.
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> code;
        uint32_t bank;
        uint32_t attr;
        int steps;
        uint32_t lastFrame;
        uint32_t frameBank;
        uint32_t pointerAfter;  // offset from the start
        uint32_t waitAfter;
    };
    // A pointer of 0 means the object still stands on the first command. In "bytes then frame" the
    // four byte commands take two bytes each, so the frame is at offset 8. "wait 1" moves past its
    // two bytes in the second step, while after the first step it is still at 0 with a wait of 1.
    const Case cases[] = {
        // Bank 2 frames are addressed 0x2000 lower.
        {"frame in bank 2", {4, 0x00, 0x24, 0}, 2, 0, 1, 0x0400, 2, 0, 0},
        // b3 = 0 shows the frame for good.
        {"count 0 holds", {4, 0x10, 0x00, 0}, 3, 0, 5, 0x0010, 3, 0, 0},
        // The hold bit queues the frame every step and leaves the wait alone.
        {"hold bit", {4, 0x10, 0x00, 2, 4, 0x20, 0x00, 1}, 3, worldobj::kHoldFrameBit, 4, 0x0010, 3, 0, 0},
        // Wait 1 stops once, then the next frame shows in the second step.
        {"wait 1", {5, 1, 4, 0x30, 0x00, 0}, 3, 0, 2, 0x0030, 3, 2, 0},
        {"wait 1 first step", {5, 1, 4, 0x30, 0x00, 0}, 3, 0, 1, kAnimNoFrame, 0, 0, 1},
        // Bytes change, then a frame in the same step.
        {"bytes then frame", {1, 0x22, 1, 0x22, 2, 0x23, 0, 0x24, 4, 0x40, 0x00, 0}, 3, 0, 1, 0x0040, 3, 8, 0},
        // The end shows nothing, ever.
        {"end", {7}, 3, 0, 3, kAnimNoFrame, 0, 0, 0},
        // Displacement 0 waits on the branch for good.
        {"branch 0", {3, 0}, 3, 0, 2, kAnimNoFrame, 0, 0, 0},
        // No command: the animation stays put.
        {"unknown", {0x09, 4, 0x10, 0x00, 0}, 3, 0, 2, kAnimNoFrame, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the slots are reset here before the case writes its own
        // record bytes.
        SetUp();
        t.image->write8(fieldAddress(x, 0x22), 0);
        t.image->write8(fieldAddress(x, 0x23), 0);
        t.image->write8(fieldAddress(x, 0x24), 5);
        t.image->write8(fieldAddress(x, worldobj::kSpriteAttr), c.attr);
        // Zero is not an expected bank for a shown frame, so a 2 or 3 found later was written by
        // this case and not left by the one before.
        t.image->write8(worldstart::kSpriteFrameBank, 0);
        load(c.code, c.bank);
        uint32_t frame = kAnimNoFrame;
        for (int i = 0; i < c.steps; ++i) frame = step();
        EXPECT_EQ(frame, c.lastFrame);
        if (c.lastFrame != kAnimNoFrame) {
            EXPECT_EQ(t.image->read8(worldstart::kSpriteFrameBank), c.frameBank);
        }
        EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kAnimPointer)), kAnimTestStart + c.pointerAfter);
        EXPECT_EQ(o(worldobj::kAnimWait), c.waitAfter);
    }
    EXPECT_EQ(o(0x22), 0u);  // the last case ran none of the byte commands
}

// The operand is the byte's offset in the object record: command 1 adds one, 2 subtracts one and 0
// clears. All three run in the same step as the end. Byte 0x22 goes from 0xFF to 0 without
// carrying into 0x23, which would otherwise end at 0 instead of 0xFF.
TEST_F(WorldAnimationTest, ByteCommandsWrap) {
    load({1, 0x22, 2, 0x23, 0, 0x24, 7});
    t.image->write8(fieldAddress(x, 0x22), 0xFF);
    t.image->write8(fieldAddress(x, 0x23), 0x00);
    t.image->write8(fieldAddress(x, 0x24), 0x33);
    step();
    EXPECT_EQ(o(0x22), 0x00u);
    EXPECT_EQ(o(0x23), 0xFFu);
    EXPECT_EQ(o(0x24), 0x00u);
    EXPECT_TRUE(w.carry());  // the end
}

TEST_F(WorldAnimationTest, TransferCommandQueuesAndDropsWhenFull) {
    using namespace worldstart;
    t.image->write8(kQueueLength, 0);
    // bank 0x7E source 0x2100 -> bank 2 source 0x0100; then the end.
    load({6, 0x7E, 0x00, 0x21, 0x00, 0x60, 0x40, 0x00, 7});
    step();
    // One entry takes 8 bytes: source word, bank, target word, count word and a closing 0x80. The
    // source 0x2100 in bank 0x7E is queued as 0x0100 in bank 2, which is 0x2000 lower.
    EXPECT_EQ(t.image->read8(kQueueLength), 8u);
    EXPECT_EQ(t.image->read16(kQueueEntries), 0x0100u);
    EXPECT_EQ(t.image->read8(kQueueEntries + 2), 2u);
    EXPECT_EQ(t.image->read16(kQueueEntries + 3), 0x6000u);
    EXPECT_EQ(t.image->read16(kQueueEntries + 5), 0x0040u);
    EXPECT_EQ(t.image->read8(kQueueEntries + 7), 0x80u);
    EXPECT_EQ(t.image->read8(kQueueBusy), 0u);

    // A full queue keeps the 16 entries and the state after them.
    t.image->write8(kQueueLength, kQueueRoom);
    // A recognisable value that must survive, showing that the dropped transfer does not move the
    // queue pointer either.
    t.image->write16(kQueuePointer, 0xD000);
    load({6, 0x03, 0x00, 0x10, 0x00, 0x60, 0x40, 0x00, 7});
    step();
    EXPECT_EQ(t.image->read8(kQueueLength), kQueueRoom);
    EXPECT_EQ(t.image->read16(kQueuePointer), 0xD000u);
    // The script still steps over the 8-byte command and rests on the end at offset 8. A dropped
    // transfer is therefore lost, not tried again in the next step.
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kAnimPointer)), kAnimTestStart + 8);
}

TEST_F(WorldAnimationTest, WaitAnimatingOpcodeRunsTheAnimationWhileItWaits) {
    // Script object in the same record: opcode 57 with 2 steps, then a halt.
    t.image->write16(fieldAddress(x, worldobj::kRoutine), 0x0F63);
    t.image->write16(fieldAddress(x, worldobj::kScriptAddress), 0x0400);
    t.image->write8(fieldAddress(x, worldobj::kScriptBank), 1);
    t.image->write8(0x10400, 57);
    t.image->write8(0x10401, 2);
    t.image->write8(0x10402, 6);
    // Count 0 holds the frame for good, so the number of times it shows is limited by the opcode's
    // wait and not by the animation.
    load({4, 0x77, 0x00, 0});
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        // Repeats the preparation of step() by hand, because here the animation has to be reached
        // through the object script.
        worldobj::resetSpriteLinks(w);
        t.image->write16(worldstart::kSpriteFrameOffset, kAnimNoFrame);
        worldscript::runObjectScript(w);
        if (t.image->read16(worldstart::kSpriteFrameOffset) == 0x77) ++shown;
    }
    EXPECT_EQ(shown, 2);  // the completing run does not animate
    // Runs one and two show the frame. The third finishes the two-byte opcode and stops on the
    // halt at 0x0402.
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kScriptAddress)), 0x0402u);
}

class WorldLineWipeTest : public ::testing::Test {
protected:
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldLineWipeTest, UncoverShrinksEveryRowToNothing) {
    // A fixed seed makes the row widths repeat from run to run. The checks below still accept the
    // whole range from 705 to 768.
    platform::crt::srand(7);
    worldfx::setLineWipe(w, 2, 0);
    EXPECT_EQ(w.lineWipe.type, 3);
    for (int i = 0; i < LineScatter::kRows; ++i) {
        EXPECT_GE(w.lineWipe.width[i], 705);
        EXPECT_LE(w.lineWipe.width[i], 768);
        // The division drops the remainder: a width of 705 gives a step of -22, and 32 steps take
        // off 704, leaving 1.
        EXPECT_EQ(w.lineWipe.step[i], -(w.lineWipe.width[i] / 32));
    }
    const int32_t first = w.lineWipe.width[0];
    for (int frame = 0; frame < 32; ++frame) worldfx::advanceLineWipe(w);
    // After 32 frames the remainder, 0 to 31, is still there and the wipe is not finished. The
    // 33rd frame sets the rows to exactly 0 and raises the flag.
    EXPECT_EQ(w.lineWipe.width[0], first + 32 * w.lineWipe.step[0]);
    EXPECT_EQ(w.lineWipe.finished, 0);
    worldfx::advanceLineWipe(w);
    EXPECT_EQ(w.lineWipe.finished, 1);
    for (int32_t width : w.lineWipe.width) EXPECT_EQ(width, 0);
}

TEST_F(WorldLineWipeTest, ModesAndVariantsPickTheType) {
    // Mode 1 grows the rows to 768, while modes 3 and 7 shrink them to 0. Variant 2 selects the
    // second type of each pair, and the other variants listed here give the first.
    const struct {
        int mode;
        int variant;
        int type;
        int32_t finalWidth;
    } cases[] = {{1, 0, 1, 768}, {1, 2, 2, 768}, {1, 5, 1, 768}, {3, 2, 4, 0}, {7, 1, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.variant);
        worldfx::setLineWipe(w, c.mode, c.variant);
        EXPECT_EQ(w.lineWipe.type, c.type);
        for (int frame = 0; frame < 33; ++frame) worldfx::advanceLineWipe(w);
        EXPECT_EQ(w.lineWipe.finished, 1);
        EXPECT_EQ(w.lineWipe.width[100], c.finalWidth);
    }
    // The last case left the flag at 1, so this also shows that mode 0 clears it.
    worldfx::setLineWipe(w, 0, 2);
    EXPECT_EQ(w.lineWipe.type, 0);
    EXPECT_EQ(w.lineWipe.finished, 0);
}

TEST_F(WorldLineWipeTest, TheDemoOnItsMapFadesTheMusic) {
    // The port is not part of the fixture, so an older command has to be cleared before the check
    // that 0x81 was not sent.
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    t.work->playData.mapId = 496;
    worldfx::setLineWipe(w, 1, 0);
    EXPECT_NE(soundPort()->lastSoundPortCommand.command, 0x81);
    // The demo flag is the one thing changed between two otherwise equal calls on the same map.
    t.work->commonData.demoActive = 1;
    worldfx::setLineWipe(w, 1, 0);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x81);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x78);
}

}  // namespace
