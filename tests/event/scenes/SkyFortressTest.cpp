// The sky-fortress event: the column offsets (wrap below 0 and past 32),
// the line offsets' parity, the distorted picture's gaps and whitening, the
// chain of three fades, the title demo's early exit, and the whole event
// run by the host on a generated data file.
#include <gtest/gtest.h>

#include <vector>

#include "event/engine/SpecialEventScene.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"
#include "tests/event/EventHostRun.h"
#include "tests/event/EventTestWork.h"
#include "tests/support/PngBuilder.h"
#include "ui/input/PadButton.h"

namespace {

using namespace specialevent;
using Fortress = SceneSpecialEventSkyFortress;

// Each test gets its own work memory and its own event. It writes the words a routine reads at
// their 0x2E000 addresses, calls that one routine directly and checks the words or members it
// leaves. No list interpreter runs here, so anything a list would have prepared has to be set by
// the test.
class SkyFortressRoutines : public ::testing::Test {
protected:
    // Declared before the event, so it is built first and destroyed last. The routines take no
    // arguments and find this memory by themselves.
    eventtest::EventTestWork state;
    Fortress event;
};

TEST_F(SkyFortressRoutines, ColumnOffsetsWrapBelowZeroAndPastThirtyTwo) {
    struct Case {
        int phase;  // byte 0x2E03D
        int column;
        int angle;  // the column's 10-bit angle word
        int slot;   // the column offset written
        int offset;
    };
    // The angle is a signed 10-bit value, and d is angle / 8 plus the column. 0x3F0 is -16, so
    // column 0 gives -2 and wraps to 30. 0x1FF is 511, giving 63 + 7 = 70; past 32 the result is 1
    // + (70 - 33) mod 32 = 6. Exactly 32 is kept, so the range after wrapping is 0 to 32. A phase
    // of 16 adds 16 / 8 = 2 to both slot and column. The stored offset is d times 8 pixels.
    for (const Case c : {Case{0, 0, 0x3F0, 0, 8 * 30},             // d = -2 wraps to 30
                         Case{0, 2, 0x0F0, 2, 8 * 32},             // d = 32 stays
                         Case{0, 5, 0x0F0, 5, 8 * 3},              // d = 35 becomes 1 + 2
                         Case{0, 7, 0x1FF, 7, 8 * 6},              // d = 70 becomes 1 + 37 mod 32
                         Case{16, 3, 0, 5, 8 * 5},                 // the phase moves the slot and the column
                         Case{0, 4, 0x2000 | 0x3F9, 4, 8 * 4}}) {  // -7 / 8 truncates to 0
        // The memory is shared by all the cases, so the angle set by the case before has to be
        // cleared.
        for (uint32_t i = 0; i < 32; ++i) state.image->write16(0x2E043 + 2 * i, 0);
        state.image->write8(0x2E03D, static_cast<uint32_t>(c.phase));
        state.image->write16(0x2E043 + 2 * static_cast<uint32_t>(c.column), static_cast<uint32_t>(c.angle));
        event.columnOffsets();
        EXPECT_EQ(event.columnOffset[c.slot], c.offset) << "column " << c.column << " angle " << c.angle;
    }
}

TEST_F(SkyFortressRoutines, LineOffsetsAlternateWithTheFrame) {
    state.image->write16(0x2EB00, 5);
    state.image->write16(0x2E008, 2);
    event.lineOffsets();
    EXPECT_EQ(state.image->read16(0x2D000), 0u);
    EXPECT_EQ(state.image->read16(0x2D002), 5u) << "even frame: odd lines";
    EXPECT_EQ(state.image->read16(0x2D000 + 2 * 223), 5u);
    state.image->write16(0x2E008, 3);
    event.lineOffsets();
    EXPECT_EQ(state.image->read16(0x2D000), 5u) << "odd frame: even lines";
    EXPECT_EQ(state.image->read16(0x2D002), 0u);
}

// With w = 0x13 & 7 = 3 the angles start from -8w = -24. The first word is already one step up,
// -21, stored as 0x3EB with 0x2000 set. Sixteen steps up reach +24 at index 15, and sixteen down
// return to -24 at index 31, so the wave closes on itself.
TEST_F(SkyFortressRoutines, WaveStepSetsAnglesAndRisesThePicture) {
    state.image->write16(0x2EB00, 0x0013);
    state.image->write16(0x2EB04, 0x0101);
    // A count of 1 runs out in this very call: it reads 20 again afterwards, and 0x2E0C4 has gone
    // from 2 to 1.
    state.image->write8(0x2E0C3, 1);
    state.image->write8(0x2E0C4, 2);
    event.waveStep();
    EXPECT_EQ(state.image->read16(0x2EB00), 3u) << "the wave keeps three bits";
    EXPECT_EQ(state.image->read16(0x2E043), ((0x10000u - 24 + 3) & 0x3FF) | 0x2000);
    EXPECT_EQ(state.image->read16(0x2E043 + 2 * 15), 0x2000u + 24) << "16 steps up from -8w";
    EXPECT_EQ(state.image->read16(0x2E043 + 2 * 31), ((0x10000u - 24) & 0x3FF) | 0x2000) << "and 16 down";
    EXPECT_EQ(state.image->read16(0x0110), 0x40u);
    EXPECT_EQ(event.verticalScroll, -0x40);
    EXPECT_EQ(state.image->read16(0x2EB04), 0x100u);
    EXPECT_EQ(state.image->read8(0x2E0C4), 1u);
    EXPECT_EQ(state.image->read8(0x2E0C3), 20u);
}

TEST_F(SkyFortressRoutines, DistortionLeavesGapsAndWhitensOnlyOpaquePixels) {
    // A 64 x 64 picture: opaque grey except a transparent column at x 2.
    std::vector<uint8_t> rgba;
    // Blue holds the x of the pixel, so a sampled colour tells which picture column it came from.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t alpha = x == 2 ? 0 : 255;
            rgba.insert(rgba.end(), {100, 50, static_cast<uint8_t>(x), alpha});
        }
    }
    const eventdraw::EventPicture picture = eventdraw::convertPicture(rgba.data(), 64, 64, 4, 4);
    int columns[Fortress::kColumns] = {};
    // A column's value is the place its left edge takes in the picture, with g = value + k mod 8.
    // Output pixel 9 therefore reads g = 31, the last one inside, and pixel 10 reads g = 32, a
    // gap.
    columns[1] = 30;  // pushes column 1 past the picture's 32 half-pixels
    int32_t lines[Fortress::kBufferLines] = {};
    std::vector<uint8_t> out;
    // The buffer is captured by reference, so the same helper reads the result of whichever render
    // came last.
    auto pixel = [&](int k, int row) {
        const uint8_t* p = out.data() + (static_cast<size_t>(row) * 256 + static_cast<size_t>(k)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    Fortress::renderDistortion(picture, columns, lines, 0, out);
    EXPECT_EQ(pixel(3, 0), (std::vector<int>{100, 50, 6, 255})) << "pixel (2g, 2c) of line 16";
    EXPECT_EQ(pixel(1, 0)[3], 0) << "picture x 2 is transparent";
    EXPECT_EQ(pixel(10, 0), (std::vector<int>{0, 0, 0, 0})) << "g = 2 + 30 lies outside: a gap";
    EXPECT_EQ(pixel(9, 0)[3], 255) << "g = 31 still inside";
    EXPECT_EQ(pixel(3, 20)[3], 0) << "line 36 lies below the picture's 32 lines";

    Fortress::renderDistortion(picture, columns, lines, 255, out);
    EXPECT_EQ(pixel(3, 0), (std::vector<int>{255, 255, 255, 255})) << "h 255 turns opaque pixels white";
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{100, 50, 2, 0})) << "transparent pixels are not whitened";
    Fortress::renderDistortion(picture, columns, lines, 51, out);
    // Whitening blends towards 255 as h + colour * (255 - h) / 255, here 51 + 80 = 131 in whole
    // numbers.
    EXPECT_EQ(pixel(3, 0)[0], 51 + 100 * 204 / 255);

    lines[16] = -3;
    Fortress::renderDistortion(picture, columns, lines, 0, out);
    EXPECT_EQ(pixel(0, 0)[3], 0) << "a negative g is a gap too";

    // The buffer starts with no bytes, so its size afterwards shows that the render allocates the
    // full output even without a picture.
    std::vector<uint8_t> empty;
    Fortress::renderDistortion(eventdraw::EventPicture{}, columns, lines, 0, empty);
    EXPECT_EQ(empty.size(), 256u * 224u * 4u) << "no picture: all transparent";
}

TEST_F(SkyFortressRoutines, TheFadesRunOneAfterTheOther) {
    PalAnimaChannel* ch = state.work->commonData.palAnimaChannels;
    // A type other than 0 marks the channel as busy. Setting it back to 0 by hand below stands for
    // a fade that has finished, since no palette tick runs in this test.
    ch[0].type = 0x50;
    event.fadeInPicture();
    EXPECT_EQ(event.objectRoutineResult, 0) << "waits for channel 0";
    ch[0].type = 0;
    event.fadeInPicture();
    EXPECT_EQ(ch[0].type, 0x50);
    EXPECT_EQ(ch[1].firstColour, 80);
    EXPECT_EQ(ch[0].p8, 255);
    EXPECT_EQ(event.objectRoutineResult, 1);
    EXPECT_EQ(event.wordSlot(), 0x6A04);
    // Cleared before each routine, so that a result seen later comes from that call and not from
    // an earlier one.
    event.objectRoutineResult = 0;
    ch[0].type = 0;
    event.flashWhite();
    EXPECT_EQ(ch[0].type, 0x40);
    EXPECT_EQ(ch[0].step, 4);
    EXPECT_EQ(event.wordSlot(), 0x6A27);
    event.objectRoutineResult = 0;
    ch[0].type = 0;
    event.fadeWhiteBack();
    EXPECT_EQ(ch[0].p7, 255);
    EXPECT_EQ(ch[0].p8, 0);
    EXPECT_EQ(ch[0].step, 3);
    EXPECT_EQ(event.objectRoutineResult, 2);
}

// The whole event on the host.
class SkyFortressRun : public eventtest::EventHostRun {
protected:
    // The data file, the picture and the demo flag are all in place before the event is shown.
    void start(bool demo) {
        std::vector<uint8_t> file = eventtest::eventDataFile();
        // List A at 0x4892: its routines (itself, the line offsets, the
        // wave, the fades, the palette tick and the column offsets), wave
        // 2, full light, then 480 frames and the end.
        const std::vector<uint8_t> list = {0xAA, 0x49, 0x37, 0xAA, 0xB3, 0x69, 0xAA, 0x3F, 0x69, 0xAA,
                                           0xE1, 0x69, 0xAA, 0xFA, 0x37, 0xA8, 0x6D, 0x66, 0xA2, 0x00,
                                           0x0B, 0x02, 0x00, 0xA1, 0x8D, 0x03, 0x0F, 0xAC};
        // A list address is the file offset plus 0x2000. The 28 bytes end at 0x48AE, so the
        // countdown's target is 0x68AE, stored low byte first. That is the countdown's own first
        // byte, so it repeats in place for 0x01E0 = 480 frames before the closing 0xAF.
        const uint32_t loop = 0x4892 + static_cast<uint32_t>(list.size());
        std::vector<uint8_t> all = list;
        all.insert(all.end(), {0x90, 0xE0, 0x01, static_cast<uint8_t>((loop + 0x2000) & 0xFF),
                               static_cast<uint8_t>((loop + 0x2000) >> 8), 0xAF});
        eventtest::putListBytes(file, 0x4892, all);
        // The target 0x68CA is this entry's own address. The first list ends at 0x48B3, so the two
        // do not overlap.
        eventtest::putListBytes(file, 0x48CA, {0xAD, 0xCA, 0x68});  // the second list waits for ever
        state.writeEventData(file);
        std::vector<uint8_t> rgba(64 * 64 * 4, 200);
        state.sandbox.folder.write("Game/field/mapchip/mapchip_23_33_ev_test2.png",
                                   testsupport::makeRgbaPng(64, 64, rgba));
        state.work->commonData.demoActive = demo ? 1 : 0;
        ASSERT_TRUE(show(3));
        // The host keeps ownership. The cast gives null if type 3 made some other class.
        fortress = dynamic_cast<Fortress*>(host->event.get());
        ASSERT_NE(fortress, nullptr);
    }
    Fortress* fortress = nullptr;
};

TEST_F(SkyFortressRun, FadesInFlashesWhiteAndReturnsToTheField) {
    start(false);
    run(1);
    EXPECT_EQ(fortress->routineVariant, 1);
    EXPECT_EQ(state.work->commonData.palAnimaTablesLoaded, 1);
    run(100);
    EXPECT_GT(fortress->pictureOpacity, 50) << "the picture fades in";
    EXPECT_EQ(fortress->whitening, 0);
    // Only one parity of lines carries the offset in a given frame, so the two words are joined to
    // make the check independent of the frame count.
    EXPECT_NE(state.image->read16(0x2D000) | state.image->read16(0x2D002), 0u) << "line offsets follow the wave";
    run(200);
    // The level's last step ends the fade in the same tick, so the draw
    // keeps the level it saw before.
    EXPECT_GE(fortress->pictureOpacity, 254);
    EXPECT_NE(fortress->pictureTexture, nullptr) << "the distorted picture is uploaded";
    EXPECT_GT(fortress->whitening, 0) << "then flashes white";
    run(100);
    EXPECT_LT(fortress->whitening, 255) << "and falls back";
    EXPECT_TRUE(state.results.empty());
    // The runs add up to 401 frames before this one and 601 after it, which puts the list's
    // 480-frame countdown between the two checks.
    run(200);
    EXPECT_EQ(state.results, std::vector<int>{0});
}

TEST_F(SkyFortressRun, TheDemoEndsOnAConfirmAfterItsFadeOut) {
    start(true);
    run(30);
    // From here the test steps the event itself. A step without input comes first, to show that
    // the demo does not end on its own at this point.
    fortress->inputWord = 0;
    ASSERT_TRUE(fortress->step() == false);
    fortress->inputWord = PadButton::kDecide;
    fortress->step();
    EXPECT_EQ(fortress->demoExit, 1);
    int listed = 0;
    // The sixteen words at 0x2E920 are the routine list. Counting the entries, instead of looking
    // for one, also catches 0x3495 being added twice.
    for (uint32_t i = 0; i < 16; ++i) listed += state.image->read16(0x2E920 + 2 * i) == 0x3495 ? 1 : 0;
    EXPECT_EQ(listed, 1);
    fortress->step();
    listed = 0;
    for (uint32_t i = 0; i < 16; ++i) listed += state.image->read16(0x2E920 + 2 * i) == 0x3495 ? 1 : 0;
    EXPECT_EQ(listed, 1) << "a later confirm changes nothing";
    bool ended = false;
    // The limit makes a fade-out that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 200 && !ended; ++i) ended = fortress->step();
    EXPECT_TRUE(ended);
    // The list had set this light level to 0x0F, so 0 means the fade-out ran to its end.
    EXPECT_EQ(state.image->read8(0x2E38D), 0u);
    EXPECT_EQ(state.results, std::vector<int>{1}) << "the demo goes to the title";
    host->removeFromParent();
    // Removal drops the parent's reference, so the pointer is cleared and not left dangling.
    host = nullptr;
}

}  // namespace
