// The whirlpool's routines: the radius countdown, member placement, the
// walking animation's delays, the polar start from the shared-state party
// positions (a generated arc-tangent table), the direction pick, the view
// words, the wave lines, and a whirlpool run through the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/map/Work2E000.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/engine/SpecialEventWhirlpoolRoutines.h"
#include "event/engine/SpecialEventWhirlpoolState.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/RaceEventFixture.h"

namespace {

using namespace specialevent;

// Radius byte of the first figure. The next three lie 22 bytes apart, at 0x2E073, 0x2E089 and
// 0x2E09F.
constexpr uint32_t kRadius = 0x2E05D;
constexpr uint32_t kFigureBytes = 22;

// The tests drive the routines by number through the event or call the uzu functions directly.
// Both work on the same image bytes and whirlpool state, so results can be read from either.
class SpecialEventWhirlpoolTest : public ::testing::Test {
protected:
    SpecialEventWhirlpoolTest() {
        eventtest::writeSineTable(state.image);
        // tan(2k units) x 256 for one octant.
        for (uint32_t k = 0; k < 64; ++k) {
            // A full turn is 1024 units and entry k stands for 2k units, so 64 entries cover 45
            // degrees. Entry 32 is 22.5 degrees: 0.4142 * 256 rounds to 106.
            const double t = std::tan(2.0 * k * 2.0 * 3.14159265358979323846 / 1024.0);
            state.image->write16(0x238F8 + 2 * k, static_cast<uint32_t>(std::lround(t * 256.0)));
        }
        PlayData& play = state.work->playData;
        // The play data holds twice the record number, so slots 0 to 2 hold 10, 12 and 14.
        for (int slot = 0; slot < 3; ++slot) play.partyObjects[slot] = 2 * (5 + slot);  // records 5, 6, 7
    }
    AtelObject& record(int n) { return state.work->commonData.fieldObjects[n]; }
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

TEST_F(SpecialEventWhirlpoolTest, RadiiCountTowardZeroAsSignedBytes) {
    struct Case {
        uint32_t before, after;
    };
    // As signed bytes, 0x81 is -127 and steps to -126 (0x82), and 0xFF is -1 and steps to 0. 0
    // stays put, and so does 0x80, the lowest value.
    for (const Case c : {Case{0x01, 0x00}, Case{0x7F, 0x7E}, Case{0x80, 0x80}, Case{0x81, 0x82}, Case{0xFF, 0x00},
                         Case{0x00, 0x00}}) {
        state.image->write8(kRadius, c.before);
        event.objectRoutine(0x728F);
        EXPECT_EQ(state.image->read8(kRadius), c.after) << c.before;
    }
    // The calls above may have set the flag already, so it is cleared before the check that it
    // stays 0.
    event.uzuState().uzuFlags[0] = 0;
    for (uint32_t n = 0; n < 4; ++n) state.image->write8(kRadius + n * kFigureBytes, 0x90);
    uzuCountDown(event, event.uzuState());
    EXPECT_EQ(event.uzuState().uzuFlags[0], 0) << "all four still negative";
    // Only the fourth figure changes: one non-negative radius is enough to set the flag, and the
    // other three are still below zero.
    state.image->write8(kRadius + 3 * kFigureBytes, 0x05);
    uzuCountDown(event, event.uzuState());
    EXPECT_EQ(event.uzuState().uzuFlags[0], 1);
}

TEST_F(SpecialEventWhirlpoolTest, MemberAtAngleZeroStandsOnTheCircle) {
    state.image->write16(0x2E0A9, 0);
    state.image->write16(0x2E05B, 0);
    state.image->write8(kRadius, 0x40);
    uzuPlaceMember(event, event.uzuState(), 0);
    // -16320 >> 8 rounds down to -64, so x is 64. With the opposite radius below, 16320 >> 8 is 63
    // and x is 191, so the two sides are not exact mirror images.
    const int x = 128 + ((-255 * 64) >> 8);  // 128 + (sine(256) x 64 >> 8)
    EXPECT_EQ(state.image->read8(0x2E054), static_cast<uint32_t>(x));
    EXPECT_EQ(state.image->read8(0x2E055), 112u);
    EXPECT_EQ(state.image->read8(0x2E065), 3u) << "quadrant 0 faces right";
    EXPECT_EQ(record(5).v[atelword::kScreenX], x);
    EXPECT_EQ(record(5).v[atelword::kScreenY], 112);
    // The radius byte is signed here as in the countdown: 0xC0 is -64, the
    // member stands on the circle's far side.
    state.image->write8(kRadius, 0xC0);
    uzuPlaceMember(event, event.uzuState(), 0);
    EXPECT_EQ(state.image->read8(0x2E054), static_cast<uint32_t>(128 + ((-255 * -64) >> 8)));
    EXPECT_EQ(state.image->read8(0x2E055), 112u);
}

TEST_F(SpecialEventWhirlpoolTest, WalkingDelaysRunDownAndWrapAtAZeroByte) {
    // Pattern 1 with first interval 0 starts at the fifth byte: 5 for frame 0, 3 for frame 1, then
    // the zero that ends the cycle. A 9 in the results would mean the pattern number was ignored.
    state.work->commonData.intervalAddressBytes = {9, 9, 9, 9, 5, 3, 0, 0};
    AtelObject& r = record(5);
    r.v[atelmotion::kPattern] = 1;
    r.v[atelmotion::kFirstInterval] = 0;
    r.v[atelword::kFrameDelay] = 1;
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        uzuAnimateFigure(event, event.uzuState(), 0);
        // Packs both values into one number, frame * 100 + delay, so 103 is frame 1 with 3 calls
        // left.
        frames.push_back(r.v[atelmotion::kFrameIndex] * 100 + r.v[atelword::kFrameDelay]);
    }
    EXPECT_EQ(frames, (std::vector<int>{103, 102, 101, 5, 4})) << "frame 1 for 3, then a zero byte: frame 0, delay 5";
    // The delay stands at 4, so without a restart the figure would still be on frame 0. Frame 1
    // can only come from the new facing, which is then remembered in 0x2E066.
    state.image->write8(0x2E065, 2);  // a new facing restarts the frame
    uzuAnimateFigure(event, event.uzuState(), 0);
    EXPECT_EQ(r.v[atelword::kDirection], 2);
    EXPECT_EQ(r.v[atelmotion::kFrameIndex], 1);
    EXPECT_EQ(state.image->read8(0x2E066), 2u);
}

TEST_F(SpecialEventWhirlpoolTest, PolarStartPlacesTheFiguresWhereTheFieldShowedThem) {
    SharedStateData& shared = state.work->sharedStateData;
    struct Where {
        int x, y;
    };
    const Where where[4] = {{160, 112}, {128, 80}, {90, 140}, {200, 40}};
    for (int n = 0; n < 4; ++n) {
        // Splits a pixel position into a 16-pixel tile and the rest: x = 90 becomes tile 5 and
        // pixel 10.
        const int tileX = where[n].x >> 4, pixelX = where[n].x & 15;
        const int tileY = where[n].y >> 4, pixelY = where[n].y & 15;
        if (n < 3) {
            shared.partyRecords[n] = {tileX, tileY, pixelX, pixelY, 0x40 + n, 0, 0};
            state.work->playData.partyOrder[n] = 2 * n + 1;
        } else {
            // The fourth figure comes from the first monster record, not from a party record.
            shared.monsterRecords[0].offsetX = tileX;
            shared.monsterRecords[0].offsetY = tileY;
            shared.monsterRecords[0].subTileX = pixelX;
            shared.monsterRecords[0].subTileY = pixelY;
            shared.monsterRecords[0].cel = 0x4F;
        }
    }
    uzuStart(event);
    for (uint32_t n = 0; n < 4; ++n) {
        const uint32_t i = n * kFigureBytes;
        EXPECT_EQ(state.image->read16(0x2E052 + i), n < 3 ? 2 * n + 1 : 6u);
        EXPECT_EQ(state.image->read8(0x2E051 + i), n < 3 ? 0x40 + n : 0x4Fu) << "the state byte after the coordinates";
        EXPECT_EQ(state.image->read16(0x2E060 + i), 0x3000u);
        const double length = std::hypot(where[n].x - 128, where[n].y - 112);
        // The length is cut to a whole number, not rounded: (90, 140) is 38 and 28 from the
        // centre, 47.2 in length, and is stored as 47.
        EXPECT_EQ(state.image->read8(kRadius + i), static_cast<uint32_t>(length) & 0xFF);
    }
    // Turned by nothing, the placement puts the three members back.
    state.image->write16(0x2E0A9, 0);
    // A turn rate of zero keeps uzuRotateParty from moving the angle on before it places the
    // members.
    state.image->write16(0x2EB04, 0);
    uzuRotateParty(event, event.uzuState());
    for (uint32_t n = 0; n < 3; ++n) {
        // The tolerance of 2 allows for the fraction dropped from the radius and the coarse steps
        // of the angle table.
        EXPECT_NEAR(static_cast<int>(state.image->read8(0x2E054 + n * kFigureBytes)), where[n].x, 2) << n;
        EXPECT_NEAR(static_cast<int>(state.image->read8(0x2E055 + n * kFigureBytes)), where[n].y, 2) << n;
    }
}

TEST_F(SpecialEventWhirlpoolTest, DirectionViewWordsAndWaveLines) {
    state.image->write8(0x2E04C, 0x23);
    event.objectRoutine(0x730E);
    EXPECT_EQ(event.uzuState().uzuDirection, 3);
    state.image->write8(0x2E04C, 0xFF);
    state.image->write8(0x2E04D, 0x20);
    state.image->write16(kFrameCounterWord, 4);
    uzuPickDirection(event, event.uzuState());
    EXPECT_NE(state.image->read8(0x2E04D), 0x20u) << "a new random direction";
    // The generator is not seeded here, so only the range of the random direction can be checked.
    EXPECT_GE(event.uzuState().uzuDirection, 2);
    EXPECT_LE(event.uzuState().uzuDirection, 5);

    // The two words differ so that the result shows which one was used: the 70 from 0x2EB00
    // reaches both the play data and the whirlpool state.
    state.image->write16(0x2EB0C, 40);
    state.image->write16(0x2EB00, 70);
    uzuStoreViewWords(event, event.uzuState());
    EXPECT_EQ(state.work->playData.spotRadius, 70);
    EXPECT_EQ(event.uzuState().uzuValue, 70);

    // Each wave step moves the history down one place, entry 1 to entry 0, and puts the newest
    // line at the end, here 255 >> 2 = 63.
    event.uzuState().lineHistory[1] = 17;
    state.image->write16(0x2EB10, 0x300);
    uzuWave(event, event.uzuState());
    EXPECT_EQ(event.uzuState().lineHistory[0], 17);
    EXPECT_EQ(event.uzuState().lineHistory[UzuState::kLineHistory - 1], 255 >> 2) << "sine(0x300) >> 2";
}

// A whirlpool through the driver: its lists start the routines and a
// countdown that ends it.
TEST_F(SpecialEventWhirlpoolTest, WhirlpoolRunsToItsResult) {
    using namespace eventtest;
    state.image->write16(0x2EB04, 4);  // turn rate
    // The list sets the 300-frame countdown and adds eight object routines, among them the radius
    // countdown 0x728F and the direction pick 0x730E that are tested alone above.
    writeCommandList(state.image, 0x50E7,
                     joined({storeWord(0x399, 300), addObjectRoutine(0x6385), addObjectRoutine(0x728F),
                             addObjectRoutine(0x72B5), addObjectRoutine(0x730E), addObjectRoutine(0x733A),
                             addObjectRoutine(0x7356), addObjectRoutine(0x7635), addObjectRoutine(0x76B1)}));
    writeCommandList(state.image, 0x5135, {});
    state.work->sharedStateData.partyRecords[0] = {10, 7, 0, 0, 1, 0, 0};  // (160, 112): 32 right of the centre
    state.work->playData.partyOrder[0] = 0;
    state.setEventType(5);
    bool ended = false;
    int steps = 0;
    // The limit of 1000 makes an event that never ends fail the test instead of hanging it. The
    // call that ends the event is counted in steps too.
    for (; steps < 1000 && !ended; ++steps) ended = event.runEvent();
    ASSERT_TRUE(ended);
    EXPECT_NEAR(steps, 300, 3) << "the list's countdown of 300 frames";
    EXPECT_EQ(state.results, std::vector<int>{0});
    EXPECT_EQ(state.work->playData.spotX, 0x80);
    EXPECT_EQ(state.work->playData.spotY, 0x70);
    EXPECT_EQ(event.uzuState().uzuFlags[0], 1) << "the radii reached the non-negative range";
    EXPECT_EQ(state.image->read8(kRadius), 0u) << "the leader's radius of 32 counted down";
    // A radius of 32 is used up long before frame 300, and at radius 0 the angle no longer
    // matters, so the position is exact although the party keeps turning.
    EXPECT_EQ(record(5).v[atelword::kScreenX], 128) << "and the leader stands at the centre";
    EXPECT_EQ(record(5).v[atelword::kScreenY], 112);
}

}  // namespace
