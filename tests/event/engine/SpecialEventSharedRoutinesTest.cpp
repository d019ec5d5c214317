// Routines the special events share: the random source (its values are the
// C run-time generator's whatever the seed does), the star field's respawn
// rule and projection, the orbit angles and the view-word copy.
#include <gtest/gtest.h>

#include <vector>

#include "core/map/Work2E000.h"
#include "event/engine/SpecialEventImpl.h"
#include "platform/Crt.h"
#include "tests/event/EventTestWork.h"

namespace {

using namespace specialevent;

// The last of 128 four-byte entries (127 * 4 = 0x1FC). One index serves the depth bytes, the
// coordinate pairs and the star's sprite.
constexpr uint32_t kLastStarIndex = 0x1FC;

// Each test writes one star's inputs into the image, runs a single step and reads the image back.
class SpecialEventSharedRoutinesTest : public ::testing::Test {
protected:
    // Runs the star step over the last star only, with no carry coming in.
    void stepLastStar(uint8_t depth, int8_t speed, int8_t x) {
        // The step takes its star index from this word, so starting at the last entry leaves no
        // others to process.
        state.image->write16(0x2E011, kLastStarIndex);
        state.image->write8(0x2EE00 + kLastStarIndex, depth);
        state.image->write8(0x2EB00, static_cast<uint8_t>(speed));
        state.image->write8(0x2EC00 + kLastStarIndex, static_cast<uint8_t>(x));
        state.image->write8(0x2EC01 + kLastStarIndex, 0);
        event.p = 0;
        event.starFieldStep();
    }
    // Members are constructed in this order and destroyed in reverse, so the work exists before
    // the event and outlives it.
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

TEST_F(SpecialEventSharedRoutinesTest, RandomValuesComeFromTheRunTimeGenerator) {
    platform::crt::srand(77);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(platform::crt::rand());
    // The generator is global state. Seeding it again rewinds it to the point where the expected
    // values were drawn.
    platform::crt::srand(77);
    std::vector<int> got;
    std::vector<uint32_t> seeds;
    for (int i = 0; i < 5; ++i) {
        // A different value goes in before each call, which shows that the result does not depend
        // on what the slot held.
        event.wordSlot() = 0x1234 * i;
        event.eventRandom();
        got.push_back(event.wordSlot());
        seeds.push_back(state.image->read16(0x2E386));
    }
    EXPECT_EQ(got, expected);
    // Only neighbouring seeds are compared, so a value that returned after two or more calls would
    // still pass.
    for (size_t i = 1; i < seeds.size(); ++i) EXPECT_NE(seeds[i], seeds[i - 1]) << "the seed moves every call";
}

TEST_F(SpecialEventSharedRoutinesTest, StarsRespawnPastTheFarEnd) {
    struct Case {
        uint8_t depth;
        int8_t speed;
        bool respawn;
    };
    // The sums are 127, 101, 127, -1 and 6: a star respawns on reaching 127 or on falling below 0,
    // and otherwise keeps its x.
    for (const Case c : {Case{126, 1, true}, Case{100, 1, false}, Case{127, 0, true}, Case{3, -4, true},
                         Case{10, -4, false}}) {
        state.image->write16(0x2E386, 0);
        platform::crt::srand(5);
        const int firstRandom = platform::crt::rand() & 0xFF;
        // Drawing firstRandom used up a value, so the seed is set again to let the step draw that
        // same one.
        platform::crt::srand(5);
        stepLastStar(c.depth, c.speed, 0x11);
        const uint32_t x = state.image->read8(0x2EC00 + kLastStarIndex);
        if (c.respawn) {
            EXPECT_EQ(x, static_cast<uint32_t>(firstRandom)) << int(c.depth) << " " << int(c.speed);
        } else {
            EXPECT_EQ(x, 0x11u) << int(c.depth) << " " << int(c.speed);
        }
        // The stored depth must fit in seven bits whether or not the star respawned.
        EXPECT_LE(state.image->read8(0x2EE00 + kLastStarIndex), 0x7Fu);
    }
}

TEST_F(SpecialEventSharedRoutinesTest, ACentredStarProjectsToTheScreenCentre) {
    stepLastStar(20, 1, 0);
    EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex), 128u);
    EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex + 1), 112u);
    // Divisor 21 + 128 = 149: tile 96 + (149 >> 4 & 15) = 105, a far star.
    EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex + 2), 105u);
    EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex + 3), 2u);
    EXPECT_EQ(state.image->read8(0x2E044), 149u);

    // Left of centre: projected left by |x| * 256 / v, halved.
    stepLastStar(20, 1, -40);
    // The helper writes depth 20 again, so the divisor is 149 as before: 40 * 256 / 149 = 68, half
    // is 34, and the star lands at 128 - 34 = 94.
    EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex),
              static_cast<uint32_t>(128 - ((40 * 256 / 149) & 0xFF) / 2));
}

TEST_F(SpecialEventSharedRoutinesTest, ARespawnedStarDividesByItsNewDepth) {
    // Depth 0x7F + 1 = 0x80 comes round to depth 0: the divisor is 0 + 128,
    // the farthest tile, whatever the sum before the mask was.
    struct Case {
        uint8_t depth;
        int8_t speed;
        uint32_t newDepth;
    };
    // The sums 0x80, 0xFD, 0x80 and 0xFF keep their low seven bits: 0, 0x7D, 0 and 0x7F.
    for (const Case c : {Case{0x7F, 1, 0}, Case{0x7E, 0x7F, 0x7D}, Case{0x10, 0x70, 0}, Case{0, -1, 0x7F}}) {
        state.image->write16(0x2E386, 0);
        platform::crt::srand(9);
        stepLastStar(c.depth, c.speed, 0);
        const uint32_t depth = state.image->read8(0x2EE00 + kLastStarIndex);
        EXPECT_EQ(depth, c.newDepth) << int(c.depth) << " + " << int(c.speed);
        // Adding 128 after the mask keeps the divisor within 128 to 255, so it is never zero and
        // fits its byte.
        EXPECT_EQ(state.image->read8(0x2E044), depth + 128) << int(c.depth) << " + " << int(c.speed);
        // Depth 0 gives 128 >> 4 = 8 and tile 104; depth 0x7D gives 253 >> 4 = 15 and tile 111.
        EXPECT_EQ(state.image->read8(kSpriteTable + kLastStarIndex + 2), 96u + ((depth + 128) >> 4 & 15));
    }
}

TEST_F(SpecialEventSharedRoutinesTest, OrbitAtAngleZeroAndTheMatrixCopy) {
    state.image->write8(0x40100, 0x40);        // sine magnitude at angle 0
    // This differs from the value at angle 0, so a result built from the wrong entry would fail
    // the exact check below.
    state.image->write8(0x40100 + 0x100, 0x20);
    state.image->write16(0x2EB0A, 0);
    event.p = 0;
    event.orbitPoint();
    EXPECT_GE(state.image->read16(0x2EB02), 0x7F8u) << "a negative sine reads as a large word";
    // The shift brings in zeros: 0xFFC0 >> 5 is 0x7FE, where a sign-keeping shift would give
    // 0xFFFE.
    EXPECT_EQ(state.image->read16(0x2EB02), (0x10000u - 0x40) >> 5);

    state.image->write16(0x2EA14, 0xBEEF);
    state.image->write16(0x2EA02, 0x1234);
    event.copyMatrixRegisters();
    // The bytes checked are the high halves of the words written, 0xBE of 0xBEEF and 0x12 of
    // 0x1234.
    EXPECT_EQ(state.image->read8(0x011B), 0xBEu);
    EXPECT_EQ(state.image->read8(0x010D), 0x12u);
}

}  // namespace
