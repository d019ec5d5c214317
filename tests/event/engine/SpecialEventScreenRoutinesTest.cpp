// Screen routines of the special events: the text writer's sprites and
// high-table bits, the line-effect channels, the perspective table, the
// effect slots, the palette wave and the roll marker.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "tests/event/EventTestWork.h"

namespace {

using namespace specialevent;

class SpecialEventScreenRoutinesTest : public ::testing::Test {
protected:
    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

TEST_F(SpecialEventScreenRoutinesTest, TextWriterLaysGlyphsOutAsSprites) {
    // Glyph 'A' (0x41) is wide (one large sprite), 'i' (0x69) narrow (two small).
    state.image->write8(0x20000 + 0x958D + 0x41, 0x20);
    state.image->write8(0x20000 + 0x954D + 0x41, 10);
    state.image->write8(0x20000 + 0x958D + 0x69, 0x05);
    state.image->write8(0x20000 + 0x954D + 0x69, 3);
    const uint8_t text[] = {0x41, 0x20, 0x69, 0x2F, 0x00, 50, 60, 0x69, 0x40};
    state.image->writeBytes(0x20000 + 0x5000, text, sizeof(text));
    state.image->write16(kSpriteCountWord, 0);
    state.image->write16(kHighTableWord, 0x8000);  // bank 2: image 0x28000
    event.db = kListBank;
    event.textCursorX = 10;
    event.textCursorY = 20;
    event.textSourceFromSlot = 1;
    event.wordSlot() = 0x5000;
    event.textWriter();
    auto sprite = [&](int n, int field) { return state.image->read8(kSpriteTable + 4u * n + field); };
    EXPECT_EQ(sprite(0, 0), 10u);
    EXPECT_EQ(sprite(0, 2), 0x20u);
    // 'A' is 10 wide, then a space of 4: the 'i' starts at 10 + 11 + 4.
    EXPECT_EQ(sprite(1, 0), 25u);
    EXPECT_EQ(sprite(1, 2), 0x05u);
    EXPECT_EQ(sprite(2, 1), 28u) << "the lower half 8 rows down";
    EXPECT_EQ(sprite(2, 2), 0x15u);
    // After the move: column 50, row 60.
    EXPECT_EQ(sprite(3, 0), 50u);
    EXPECT_EQ(sprite(3, 1), 60u);
    EXPECT_EQ(event.textEnd, 20);
    EXPECT_EQ(state.image->read16(kSpriteCountWord), 20u);
    EXPECT_EQ(event.wordSlot(), 0x5000 + static_cast<int>(sizeof(text)));
    // Four sprites fill the first high byte: size bits large, small, small, small.
    EXPECT_EQ(state.image->read8(0x28000), 0x02u);
    EXPECT_EQ(state.image->read16(kHighTableWord), 0x8001u);
}

TEST_F(SpecialEventScreenRoutinesTest, LineEffectListsFillOnlyTheEightChannels) {
    constexpr uint32_t kList = 0x6000;  // bank 2
    constexpr uint32_t kPastChannels = 0x2380;
    struct Case {
        int entries;  // 5-byte entries before the end mark; -1: no end mark at all
        int filled;
    };
    for (const Case c : {Case{2, 2}, Case{8, 8}, Case{-1, 8}}) {
        state.image->clear();
        const int count = c.entries < 0 ? 40 : c.entries;
        for (int e = 0; e < count; ++e) {
            for (uint32_t i = 0; i < 5; ++i) {
                state.image->write8(0x20000 + kList + 5u * static_cast<uint32_t>(e) + i, static_cast<uint32_t>(e + 1));
            }
        }
        if (c.entries >= 0) state.image->write8(0x20000 + kList + 5u * static_cast<uint32_t>(count), 0xFF);
        state.image->write8(kPastChannels, 0x77);
        event.setupLineEffects(kList);
        for (int k = 0; k < 8; ++k) {
            const uint32_t expected = k < c.filled ? static_cast<uint32_t>(k + 1) : 0u;
            EXPECT_EQ(state.image->read8(kTransferChannels + 16u * static_cast<uint32_t>(k)), expected) << k;
        }
        EXPECT_EQ(state.image->read8(kPastChannels), 0x77u) << "nothing past the last channel";
    }
}

TEST_F(SpecialEventScreenRoutinesTest, PerspectiveTableStepsItsDivisor) {
    event.directPage() = 0x0200;
    state.image->write16(objectAddress(0x0200, 0x0A), 512);  // angle 0: the rows are (c x 256 / t, 0)
    state.image->write16(objectAddress(0x0200, 0x00), 3);
    event.perspectiveMode = 0;
    event.lineStepMode = 0;
    event.wordSlot() = 2;
    event.buildPerspectiveTable();
    EXPECT_EQ(state.image->read16(0x2D100), 3u * 256 / 2);
    EXPECT_EQ(state.image->read16(0x2D102), 0u);
    EXPECT_EQ(state.image->read16(0x2D48A), 3u * 256 / 2);
    EXPECT_EQ(state.image->read16(0x2D104), 3u * 256 / 3) << "the next line divides by t + 1";

    // A divisor that steps down to zero writes zero rows instead of stopping.
    event.lineStepMode = 2;
    event.wordSlot() = 2;
    event.buildPerspectiveTable();
    EXPECT_EQ(state.image->read16(0x2D104), 0u);
}

TEST_F(SpecialEventScreenRoutinesTest, EffectSlotsPickKindsAndCountDown) {
    state.image->write8(kRandomTable + 1, 6);  // kind 2
    state.image->write16(0x25BDE + 4, 3);      // kind 2 lasts 3 calls
    event.startEffects();
    EXPECT_EQ(event.endingState().effectKind[0], 2);
    EXPECT_EQ(event.endingState().effectShow[0], 1);
    EXPECT_EQ(state.image->read16(0x2E08F), 3u);
    EXPECT_EQ(event.endingState().effectHide[1], 1) << "the second pick sees the first slot counting";
    EXPECT_EQ(state.image->read16(0x2E097), 0x7080u);
    EXPECT_EQ(state.image->read16(0x2E099), 0x60A0u);
    event.endingState().effectShow[0] = 0;
    for (int i = 0; i < 3; ++i) event.effectTimers();
    EXPECT_EQ(event.endingState().effectShow[0], 1) << "picked again when it ran out";
}

TEST_F(SpecialEventScreenRoutinesTest, PaletteWaveAndRollMarker) {
    state.image->write16(0x20228, 0x1111);
    state.image->write16(0x2022A, 0x2222);
    state.image->write16(kFrameCounterWord, 3);
    event.paletteWave();
    EXPECT_EQ(state.image->read16(0x20228), 0x1111u);
    state.image->write16(kFrameCounterWord, 16);
    event.paletteWave();
    EXPECT_EQ(state.image->read16(0x20228), 0x2222u);
    EXPECT_EQ(state.image->read16(0x2022A), 0x1111u);

    state.image->write16(0x2E071, 100);
    state.image->write16(0x2E073, 40);
    event.rollMarker();
    EXPECT_EQ(event.endingState().requestFlags[5], 1);
    EXPECT_EQ(event.endingState().markerX, 88);
    EXPECT_EQ(event.endingState().markerY, 10);
    EXPECT_EQ(state.image->read16(0x2E071), 98u);
    EXPECT_EQ(state.image->read16(0x2E073), 44u);
    EXPECT_EQ(state.image->read16(0x2E079), 44u);
    state.image->write16(0x2E075, 0x390);
    event.rollMarker();
    EXPECT_EQ(event.objectRoutineResult, kRoutineRemove);
}

}  // namespace
