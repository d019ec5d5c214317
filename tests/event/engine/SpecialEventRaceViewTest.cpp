// The race's view and engine routines: the line divisor with its cache and
// its bound, the rotation words, markers wide and narrow, the distance
// bias, the sprite records' scale floors, the delayed pad and steering.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventRaceRoutines.h"
#include "event/engine/SpecialEventRaceState.h"
#include "shell/DesignResolution.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/RaceEventFixture.h"

namespace {

using namespace specialevent;

class SpecialEventRaceViewTest : public ::testing::Test {
protected:
    SpecialEventRaceViewTest() { eventtest::writeSineTable(state.image); }
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

TEST_F(SpecialEventRaceViewTest, LineDivisorSearchesOnceThenReusesItsCache) {
    state.image->write16(0x2EA00, 0x40);    // tilt: T8 = 0x40
    state.image->write16(0x2EA0C, 0x38);    // horizon
    state.image->write16(0x2E0F0, 0xF000);  // screen y: line index 0x10
    lineDivisor(event);
    // First j with 0x4000 / j below 0x50 is 205; k = 206.
    EXPECT_EQ(state.image->read8(0x2F446 + 0x50), 206u);
    EXPECT_EQ(event.wordSlot(), (206 * 256 * (223 - 0x38)) >> 16);
    EXPECT_EQ(state.image->read16(0x2E0B4), 205u);
    state.image->write8(0x2F446 + 0x50, 100);
    state.image->write16(0x2E0F0, 0xF000);
    lineDivisor(event);
    EXPECT_EQ(event.wordSlot(), (100 * 256 * (223 - 0x38)) >> 16) << "a written cache entry is reused";
    state.image->write16(0x2E0F0, 0);  // line index 0 computes nothing
    lineDivisor(event);
    EXPECT_EQ(event.wordSlot(), 0);
}

TEST_F(SpecialEventRaceViewTest, LineDivisorStopsAtTheLastByteDivisor) {
    // Tilt 0xFF and line index 1: i = 0x100, and 0xFF00 / j is never below
    // it for a byte-sized j. The search ends at 255 instead of looping.
    state.image->write16(0x2EA00, 0xFF);
    state.image->write16(0x2EA04, 1);
    state.image->write16(0x2E0F0, 0);
    lineDivisor(event);
    EXPECT_EQ(state.image->read8(0x2F446 + 0x100), 0u) << "j + 1 = 256 keeps its low byte";
    EXPECT_EQ(state.image->read16(0x2E0B4), 0xFFFFu);
}

TEST_F(SpecialEventRaceViewTest, AZoomChangeClearsTheWholeLineCache) {
    // The divisor looks up line indices up to the zoom's low byte plus a
    // line byte, 0xFF + 0xFF: a zoom change clears every one of them,
    // beyond the first 256 too, and nothing after the cache.
    constexpr uint32_t kLastIndex = 0x1FE;
    for (uint32_t k = 0; k <= kLastIndex + 1; ++k) state.image->write8(0x2F446 + k, 0x77);
    state.image->write16(0x2EA00, 0x40);  // the zoom, against its copy 0
    raceViewStep2(event);
    EXPECT_EQ(state.image->read16(0x2EA30), 0x40u);
    for (uint32_t k = 0; k <= kLastIndex; ++k) ASSERT_EQ(state.image->read8(0x2F446 + k), 0u) << k;
    EXPECT_EQ(state.image->read8(0x2F446 + kLastIndex + 1), 0x77u) << "the cache ends there";
    // Another view word changes, the zoom does not: the cache is kept.
    for (uint32_t k = 0; k <= kLastIndex; ++k) state.image->write8(0x2F446 + k, 0x77);
    state.image->write16(0x2EA0A, 5);
    raceViewStep2(event);
    EXPECT_EQ(state.image->read8(0x2F446 + 0x50), 0x77u);
    EXPECT_EQ(state.image->read8(0x2F446 + 0x150), 0x77u);
}

// A divisor found at one zoom is not reused at another, whatever the line
// index: a line far up a drawn-back view (index past 0xFF) gets the divisor
// of the zoom it is drawn at, not one left from the view before.
TEST_F(SpecialEventRaceViewTest, ALineIndexPast0xFFGetsTheDivisorOfTheZoomNow) {
    state.image->write16(0x2EA0C, 0x38);  // horizon
    // Line index 0x128 at each zoom: the zoom's low byte plus the line
    // offset (screen y 0 adds nothing).
    const auto divisorAt = [&](uint32_t zoom) {
        state.image->write16(0x2EA00, zoom);
        raceViewStep2(event);
        state.image->write16(0x2EA04, 0x128 - zoom);
        state.image->write16(0x2E0F0, 0);
        state.image->write16(0x2E0B4, 0x38);  // the search starts at the horizon
        lineDivisor(event);
        return state.image->read8(0x2F446 + 0x128);
    };
    // 0x6000 / j first falls below 0x128 at j = 84; 0x7F00 / j at j = 110.
    EXPECT_EQ(divisorAt(0x60), 85u);
    EXPECT_EQ(divisorAt(0x7F), 111u) << "the divisor of the zoom before is kept";
    EXPECT_EQ(divisorAt(0x60), 85u);
}

TEST_F(SpecialEventRaceViewTest, RotationOfTheViewFollowsTheHeading) {
    state.image->write16(0x2EA0A, 0x100);
    raceViewStep(event);
    EXPECT_EQ(state.image->read16(0x2E090), 0u) << "m0 = S(0)";
    EXPECT_EQ(static_cast<int16_t>(state.image->read16(0x2E092)), -255) << "m1 = S(0x100), negative below 0x200";
    EXPECT_EQ(static_cast<int16_t>(state.image->read16(0x2E096)), 255) << "m3 = -m1";
}

TEST_F(SpecialEventRaceViewTest, AngleWordsAddMoreOnAWideScreen) {
    for (const uint8_t wide : {uint8_t{0}, uint8_t{1}}) {
        isWideScreen = wide;
        state.image->write16(0x2EA02, 0x3FF);
        state.image->write16(0x2EA12, 2);
        state.image->write16(0x2F440, 10);
        raceAngleWords(event);
        EXPECT_EQ(state.image->read16(0x2EA02), 1u) << "the angle wraps at a turn";
        EXPECT_EQ(state.image->read16(0x2F42C), 11u + 127 + (wide ? 64 : 22));
    }
    isWideScreen = 0;
}

TEST_F(SpecialEventRaceViewTest, MarkersWideAndNarrow) {
    state.image->write16(0x2E052, 0x0400);  // the middle of the player's distance
    state.image->write16(0x2E04F, 0x0040);  // the lane's upper byte
    for (const int wide : {0, 1}) {
        event.raceState().wideMarkers = wide;
        state.image->write8(0x2202, (wide ? 208 : 184) - 34);
        markPlayer(event, event.raceState());
        // (scale x (0x400 >> 3)) >> 8 from the right edge, one less.
        EXPECT_EQ(event.raceState().raceMarkerX0, wide ? 214 - 87 - 1 : 190 - 75 - 1);
        EXPECT_EQ(event.raceState().raceMarkerY0, (0x40 >> 3) + 192);
    }
}

TEST_F(SpecialEventRaceViewTest, DistanceBiasRunsFrom24To0Over24x64Steps) {
    state.image->write16(0x2E053, 0);
    for (int step = 0; step < 24 * 64; ++step) {
        state.image->write16(0x2E0BC, static_cast<uint32_t>(step));
        if (step == 0) {
            updateRaceCounters(event, event.raceState());
            EXPECT_EQ(state.image->read16(0x2E0F0), 1000u) << "the start line shows 1000";
            continue;
        }
        if (step == 24 * 64 - 1) {
            EXPECT_EQ(event.raceState().courseDistanceBias, 1);
        }
        updateRaceCounters(event, event.raceState());
    }
    EXPECT_EQ(event.raceState().courseDistanceBias, 0);
    state.image->write16(0x2E069, 0xFFF0);
    updateRaceCounters(event, event.raceState());
    EXPECT_EQ(state.image->read16(0x2E069), 0u) << "the lead score never stays negative";
}

TEST_F(SpecialEventRaceViewTest, SpriteRecordsFloorTheirScales) {
    state.image->write16(0x2EB00, 0x20);
    state.image->write16(0x2EB0C, 0x60);
    raceDisplayStep(event, event.raceState());
    EXPECT_EQ(state.image->read16(0x2EB00), 0x80u);
    EXPECT_EQ(state.image->read16(0x2F408), 0x40u);
    EXPECT_EQ(state.image->read16(0x2EB0C), 64u) << "a halved rival scale below 0x40 becomes 64";
    EXPECT_EQ(state.image->read16(0x2F416), 64u);
    EXPECT_EQ(state.image->read16(0x2F402), 1u);
    EXPECT_EQ(state.image->read16(0x2F410), 1u);
    // With the demo bit the markers stay; the records still run.
    state.image->write16(kEventWord, 0x40);
    state.image->write16(0x2F402, 2);
    event.raceState().raceMarkerX0 = 99;
    raceDisplayStep(event, event.raceState());
    EXPECT_EQ(event.raceState().raceMarkerX0, 99);
    EXPECT_EQ(state.image->read16(0x2E0AA), 1u) << "a finished cycle is counted";
    event.frameRoutine(0x5221);
    EXPECT_EQ(event.routineFlags & 3, 1);
}

TEST_F(SpecialEventRaceViewTest, PadWordsRotateAndSteeringZooms) {
    state.image->write16(0x2E002, 1);
    state.image->write16(0x2E004, 2);
    state.image->write16(0x2E006, 3);
    event.objectRoutine(0x42BD);
    EXPECT_EQ(state.image->read16(0x2E002), 2u);
    EXPECT_EQ(state.image->read16(0x2E004), 3u);
    EXPECT_EQ(state.image->read16(0x2E006), 1u);
    struct Case {
        int input;
        uint32_t zoom;
        uint32_t after;
    };
    for (const Case c : {Case{0x10, 0x7E, 0x7F}, Case{0x10, 0x7F, 0x7F}, Case{0x30, 0x7F, 0x7F},
                         Case{0x20, 0x60, 0x5F}, Case{0x20, 0x5F, 0x5F}}) {
        event.inputWord = c.input;
        state.image->write16(kFrameCounterWord, 1);
        state.image->write16(0x2EA00, c.zoom);
        event.objectRoutine(0x4339);
        EXPECT_EQ(state.image->read16(0x2EA00), c.after) << c.input << " " << c.zoom;
    }
}

}  // namespace
