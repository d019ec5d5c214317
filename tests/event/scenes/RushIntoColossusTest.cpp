// The rush event: its zoom track, the surface sampler's wrap, the beam
// table and the beam's span choice, the crew's animation requests, and the
// whole event run by the host on a generated data file until it reports
// its result.
#include <gtest/gtest.h>

#include <vector>

#include "core/PalAnima.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "field/objects/CharacterAnime.h"
#include "tests/event/EventHostRun.h"
#include "tests/event/EventTestWork.h"
#include "tests/support/PngBuilder.h"

namespace {

using namespace specialevent;
using Rush = SceneSpecialEventRushIntoColossus;

using eventtest::putListBytes;

TEST(RushZoomTrack, PositionsOfTheMachineLeavingAndCrossing) {
    struct Case {
        int n;
        int32_t x;
    };
    for (const Case c : {Case{0, -4}, Case{1, -22}, Case{2, -41}, Case{7, -180}, Case{8, Rush::kZoomGone},
                         Case{15, Rush::kZoomGone}, Case{16, -170}, Case{58, -2}, Case{59, -4}, Case{61, -41},
                         Case{62, -63}, Case{65, -167}, Case{66, Rush::kZoomGone}, Case{5000, Rush::kZoomGone}}) {
        EXPECT_EQ(Rush::zoomTrack(c.n), c.x) << "n = " << c.n;
    }
}

TEST(RushTiles, InterleaveMovesEachBlockToItsPlace) {
    eventtest::EventTestWork state;
    Rush rush;
    for (uint32_t i = 0; i < 32; ++i) state.image->write8(0x10200 + 32 + i, 0xA0 + i);  // block 1
    rush.interleaveTiles();
    EXPECT_EQ(state.image->read8(0x2EC00 + 0x40), 0xA0u);
    EXPECT_EQ(state.image->read8(0x2EC00 + 0x40 + 31), 0xBFu);
}

TEST(RushSurface, CoordinatesWrapIntoThePicture) {
    // A 4 x 3 picture whose texel (x, y) has red x and green y.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 255});
    }
    const eventdraw::EventPicture picture = eventdraw::convertPicture(rgba.data(), 4, 3, 4, eventdraw::kRgbBytes);
    ASSERT_EQ(picture.bytesPerPixel, 3);
    auto lines = std::make_unique<SpecialEventImpl::LineScroll>();
    // Line 0: from (0, 0), one texel a pixel to the right.
    lines->ab[0][0] = 256.0f;
    // Line 1: from x = -1 (a negative coordinate) and y = 5.
    lines->start[1][0] = -256;
    lines->start[1][1] = 5 * 256;
    lines->ab[1][0] = 256.0f;
    // Line 2: the 28-bit mask of a small negative start: far to the right.
    lines->start[2][0] = -256 & 0x0FFFFFFF;
    lines->start[2][1] = -256 & 0x0FFFFFFF;
    // Line 3: stepping down the picture instead.
    lines->cd[3][0] = 256.0f;
    std::vector<uint8_t> rgb;
    Rush::renderSurface(picture, *lines, rgb);
    ASSERT_EQ(rgb.size(), 512u * 192u * 3u);
    auto texel = [&](int line, int pixel) {
        const uint8_t* p = rgb.data() + (static_cast<size_t>(line) * 512 + static_cast<size_t>(pixel)) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(texel(0, 0), (std::vector<int>{0, 0, 9}));
    EXPECT_EQ(texel(0, 3), (std::vector<int>{3, 0, 9}));
    EXPECT_EQ(texel(0, 5), (std::vector<int>{1, 0, 9})) << "x 5 wraps to 1";
    EXPECT_EQ(texel(1, 0), (std::vector<int>{2, 2, 9})) << "x -1 reads S - 1 - 1, y 5 reads 5 mod 3";
    EXPECT_EQ(texel(1, 1), (std::vector<int>{0, 2, 9}));
    // 0x0FFFFF00 / 256 = 1048575: x mod 4 = 3, y mod 3 = 0.
    EXPECT_EQ(texel(2, 0), (std::vector<int>{3, 0, 9}));
    EXPECT_EQ(texel(3, 4), (std::vector<int>{0, 1, 9}));

    std::vector<uint8_t> untouched(512 * 192 * 3, 0);
    std::vector<uint8_t> none = untouched;
    Rush::renderSurface(eventdraw::EventPicture{}, *lines, none);
    EXPECT_EQ(none, untouched) << "no picture: the surface stays black, nothing is divided by its size";
}

class RushRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        rushIntoColossusView = RushIntoColossusView{};
        event = std::make_unique<Rush>();
    }
    // The machine object's beam width, first line and x.
    void machine(uint32_t width, uint32_t line, uint32_t x) {
        state.image->write16(0x2EB0C, width);
        state.image->write16(0x2EB04, line);
        state.image->write16(0x2EB02, x);
    }
    eventtest::EventTestWork state;
    std::unique_ptr<Rush> event;
};

TEST_F(RushRoutineTest, BeamTableFollowsTheMachine) {
    machine(3, 100, 0x20);
    state.image->write16(0x2C060 + 2 * 1, 0x10);
    state.image->write16(0x2C060 + 2 * 2, 0xFFD0);  // left of the machine: off the screen's left
    event->buildBeamTable();
    EXPECT_EQ(state.image->read8(0x2E350), 3u);
    EXPECT_EQ(state.image->read8(0x25BEC), 96u) << "first line: y - width - 1";
    EXPECT_EQ(state.image->read8(0x25BEF), 0x86u) << "two lines per width, bit 7 set";
    EXPECT_EQ(state.image->read8(0x2C0E0), 0x20u);
    EXPECT_EQ(state.image->read8(0x2C0E1), 0xFFu);
    EXPECT_EQ(state.image->read8(0x2C0E2), 0x30u);
    EXPECT_EQ(state.image->read8(0x2C0E4), 0x00u) << "a negative edge starts at the screen's left";
    EXPECT_EQ(state.image->read8(0x2C0E0 + 2 * 8), 0u) << "8 entries for width 3";

    // A width whose line count runs past the span table stops at its end.
    state.image->write8(0x2C260, 0x5A);
    machine(0x1234, 100, 0x20);
    event->buildBeamTable();
    EXPECT_EQ(state.image->read8(0x2C260), 0x5Au) << "the divisor table is not overwritten";
}

TEST_F(RushRoutineTest, BeamSpansAndTheSegmentChosen) {
    struct Case {
        int firstByte;       // byte 0x25BEC
        int count;           // low bits of byte 0x25BEF
        bool closedLine;     // one line of the table has its right edge left of its left
        bool filled;         // the spans were rewritten
        bool drawn;
    };
    for (const Case c : {Case{16 + 10, 6, false, true, true}, Case{16 - 3, 6, false, true, true},
                         Case{16 + 190, 6, false, false, false}, Case{16 + 10, 6, true, true, true}}) {
        rushIntoColossusView.beamVisible = 1;
        for (auto& span : event->beamSpans) span[0] = span[1] = 0;
        event->beamSpans[191][0] = 7;  // a marker the fill clears
        state.image->write8(0x25BEC, static_cast<uint32_t>(c.firstByte));
        state.image->write8(0x25BEF, 0x80u | static_cast<uint32_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            state.image->write8(0x2C0E0 + 2 * i, i == 0 ? 0 : 40 + i);
            state.image->write8(0x2C0E1 + 2 * i, 200);
        }
        if (c.closedLine) state.image->write8(0x2C0E1 + 2 * 3, 30);  // right below left: skipped
        event->updateLineTables();
        EXPECT_EQ(event->beamSpans[191][0] == 0, c.filled) << c.firstByte;
        const int first = c.firstByte - 16;
        if (c.filled && first >= 0) {
            EXPECT_EQ(event->beamSpans[first][0], -8) << "a left edge of 0 spans the whole line";
            EXPECT_EQ(event->beamSpans[first][1], 255);
            EXPECT_EQ(event->beamSpans[first + 1][0], 41);
        }
        if (c.filled && first < 0) {
            EXPECT_EQ(event->beamSpans[0][0], 40 + 3) << "lines above the screen are cut";
        }
        int f = 0, l = 0, left = 0, right = 0;
        float middle = 0.0f;
        EXPECT_EQ(event->beamSegment(f, l, left, right, middle), c.drawn) << c.firstByte;
        if (c.closedLine) {
            EXPECT_EQ(event->beamSpans[first + 3][1], 0) << "the skipped line stays closed";
            EXPECT_EQ(l, first + 2) << "the first run ends before it";
            EXPECT_EQ(left, 41) << "the span of the run's middle line";
        }
    }
}

TEST_F(RushRoutineTest, ZoomTrackingOnScreenAndAfterLeaving) {
    machine(0, 120, 0x0050);
    state.image->write16(0x2EB00, 0x0100);
    event->trackZoom();
    EXPECT_EQ(rushIntoColossusView.zoomX, 0x54) << "x + 4 (the size word left no carry)";
    EXPECT_EQ(rushIntoColossusView.zoomY, 116) << "y - 1024 / zoom";
    EXPECT_EQ(state.image->read16(0x2EB38), 8u) << "q + 3 + 1 without a borrow";
    EXPECT_EQ(rushIntoColossusView.beamVisible, 1);

    // Zoom 0 and a machine wrapped off the left: the track takes over.
    state.image->write16(0x2EB00, 0);
    state.image->write16(0x2EB02, 0xFFF0);
    for (int n = 0; n < 3; ++n) event->trackZoom();
    EXPECT_EQ(event->zoomTrackCounter, 3);
    EXPECT_EQ(rushIntoColossusView.zoomX, -41);
    EXPECT_EQ(event->beamStartOffset, -41);
    event->updateLayout();
    event->zoomTrackCounter = 70;
    event->trackZoom();
    EXPECT_EQ(rushIntoColossusView.zoomX, Rush::kZoomGone) << "beyond the track the sprite is out of sight";
}

TEST_F(RushRoutineTest, CrewAnimationsRestartOnlyWhenThePoseChanges) {
    // A cockpit character of nine three-frame animations.
    std::vector<int> table = {9};
    for (int a = 0; a < 9; ++a) {
        table.insert(table.end(), {1, 3});
        for (int f = 0; f < 3; ++f) table.insert(table.end(), {a, 4, 0, 0});
    }
    CharacterAnime cockpit;
    cockpit.setAnimations(table.data(), table.size());
    for (CelAnimationState& figure : event->crew) figure.character = &cockpit;
    rushIntoColossusView.cockpitView = 1;
    rushIntoColossusView.crewPose[0] = 1;
    event->updateLayout();
    EXPECT_EQ(event->crew[0].animation, 6);
    EXPECT_EQ(event->crew[2].animation, 1);
    EXPECT_EQ(event->crew[0].visible, 1);
    event->crew[0].frame = 2;
    event->updateLayout();
    EXPECT_EQ(event->crew[0].frame, 2) << "the same pose keeps the animation running";
    rushIntoColossusView.crewPose[0] = 3;
    event->updateLayout();
    EXPECT_EQ(event->crew[0].animation, 8);
    EXPECT_EQ(event->crew[0].frame, 0);
    for (CelAnimationState& figure : event->crew) figure.character = nullptr;
}

// The whole event on the host, from a generated data file.
class RushEventRun : public eventtest::EventHostRun {
protected:
    void SetUp() override {
        EventHostRun::SetUp();
        std::vector<uint8_t> file = eventtest::eventDataFile();
        // The surface list (object 0x0A00) at 0x5C03: the machine's words,
        // the routines, then 60 frames outside, the flash, the cockpit for
        // 60 frames, the white-out and 40 frames until the end.
        const std::vector<uint8_t> start = {
                 0xA2, 0x00, 0x0B, 0x00, 0x01,   // zoom 0x0100
                  0xA2, 0x02, 0x0B, 0x40, 0x00,   // machine x 0x40
                  0xA2, 0x04, 0x0B, 0x60, 0x00,   // machine y 0x60
                  0xA2, 0x0C, 0x0B, 0x08, 0x00,   // beam width 8
                  0xA2, 0x10, 0x0A, 0x02, 0x00,   // surface scroll step 2
                  0xAA, 0x49, 0x37, 0xAA, 0x54, 0x37, 0xA8, 0x88, 0x79, 0xAA, 0x95, 0x81, 0xAA, 0x5B, 0x7F,
                  0xAA, 0xEB, 0x82, 0xAA, 0x61, 0x82, 0xAA, 0x0D, 0x7F, 0xAA, 0x09, 0x80, 0xAA, 0xA2, 0x7E,
                  0xAC};
        putListBytes(file, 0x5C03, start);

        const uint32_t loop1 = 0x5C03 + static_cast<uint32_t>(start.size());
        putListBytes(file, loop1, {0x90, 60, 0, static_cast<uint8_t>((loop1 + 0x2000) & 0xFF),
                               static_cast<uint8_t>((loop1 + 0x2000) >> 8),
                               0xA0, 0x85, 0x82,    // the white flash
                               0xA8, 0xC5, 0x79});  // into the cockpit
        const uint32_t loop2 = loop1 + 11;
        putListBytes(file, loop2, {0x91, 60, 0, static_cast<uint8_t>((loop2 + 0x2000) & 0xFF),
                               static_cast<uint8_t>((loop2 + 0x2000) >> 8),
                               0xA0, 0xAF, 0x82});  // the white-out
        const uint32_t loop3 = loop2 + 8;
        putListBytes(file, loop3, {0x92, 40, 0, static_cast<uint8_t>((loop3 + 0x2000) & 0xFF),
                               static_cast<uint8_t>((loop3 + 0x2000) >> 8), 0xAF});
        // The machine's list waits for ever.
        putListBytes(file, 0x5C83, {0xAD, 0x83, 0x7C});
        state.writeEventData(file);
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {200, static_cast<uint8_t>(i * 4), 30, 255});
        state.sandbox.folder.write("Game/special/into_colossus/36_lasscr.png", testsupport::makeRgbaPng(8, 8, rgba));
        ASSERT_TRUE(show(6));
        rush = dynamic_cast<Rush*>(host->event.get());
        ASSERT_NE(rush, nullptr);
    }
    PalAnimaChannel& channel(int n) { return state.work->commonData.palAnimaChannels[n]; }

    Rush* rush = nullptr;
};

TEST_F(RushEventRun, OutsideThenCockpitThenWhiteOutThenBackToTheField) {
    run(1);
    EXPECT_EQ(rush->perspectiveMode, 3) << "the outside view from the first frame";
    EXPECT_EQ(rush->stageCounter, 1);
    EXPECT_FALSE(rush->shadeWhite);
    EXPECT_EQ(rush->shade[0], 16);
    EXPECT_EQ(state.image->read16(0x2E021), 1u) << "the set-up's mark";
    ASSERT_NE(rush->surfaceTexture, nullptr) << "the surface is sampled and uploaded";
    EXPECT_EQ(rush->surfaceBuffer[0], 200);
    EXPECT_NE(state.image->read16(0x2D140 + 4 * 30), 0u) << "the perspective rows are built";

    run(30);
    EXPECT_EQ(rush->zoomAnim.visible, 1) << "the machine shows while it fires";
    EXPECT_EQ(rush->beamDrawn, 1);
    EXPECT_GT(rush->beamCount, 0);
    EXPECT_NE(state.image->read16(0x2EA02), 0u) << "the surface scrolls";

    run(35);
    EXPECT_EQ(rush->cockpitFlag, 1) << "the cockpit view after the first wait";
    EXPECT_EQ(rush->stageCounter, 2);
    EXPECT_TRUE(rush->shadeWhite);
    EXPECT_EQ(rush->crew[1].visible, 1);
    EXPECT_EQ(rush->perspectiveMode, 4);
    EXPECT_EQ(channel(0).type, 0x40) << "the white flash is still fading";
    EXPECT_LT(channel(0).p7, 255);

    run(65);
    EXPECT_GT(channel(1).p7, 0) << "the white-out rises";
    EXPECT_TRUE(state.results.empty());

    run(200);
    EXPECT_TRUE(host->reported);
    EXPECT_EQ(state.results, std::vector<int>{0}) << "the rush goes back to the field";
    EXPECT_EQ(state.image->read8(0x0100), 0x80u);
}

}  // namespace
