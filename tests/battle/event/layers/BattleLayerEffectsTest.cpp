// The battle's layer effects: the layer scroll of the four background line
// modes, the shake generators and their routing, the palette records the
// shake step loads, the frame-animation timer, the event graphics page,
// the line wave and the field layers' auto-scroll under the fight.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/layers/BattleScanlineAddresses.h"
#include "core/PalAnimaChannel.h"
#include "core/map/Work20000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/state/FieldScrollData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ev = evimage;
namespace sc = scanimage;

// The fixture seeds the image and battle.screen, runs one layer-effect step at a time and compares
// both. The image holds the emulated work bytes, while the screen fields are ordinary members, so
// tests that loop over cases reset the two separately.
class BattleLayerEffectsTest : public ::testing::Test {
protected:
    uint32_t byte(uint32_t at) const { return h.image().read8(at); }
    uint32_t word(uint32_t at) const { return h.image().read16(at); }
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    void setWord(uint32_t at, uint32_t v) const { h.image().write16(at, v); }
    // Takes a whole record, so a generator or palette record can be written as one braced list in
    // its memory order.
    void setBytes(uint32_t at, const std::vector<uint8_t>& bytes) const {
        h.image().writeBytes(at, bytes.data(), bytes.size());
    }

    BattleHarness h;
};

// Runs updateLayerScroll once for each line mode on the same seeded words, so differences between
// the cases come from the mode alone.
TEST_F(BattleLayerEffectsTest, LayerScrollByLineMode) {
    struct Case {
        uint32_t mode;
        uint32_t layer3X, layer3Y;  // this frame's layer-3 words
        int scrollLowX;             // layerScrollX (layer 1 x low byte, modes 0 and 1)
        int groups;                 // line-group entries written
        bool groupOffsets;          // the group x offsets are added
        int lineScroll;
    };
    // Mode 0 gives layer 3 the words 0x0504 and 0x0605, from field scroll plus shake. The other
    // modes give 0x1025 and 0x2046, from channel base, channel offset and shake.
    const Case cases[] = {
        {0, 0x04FF + 5, 0x05FF + 6, 0x13, 32, false, 0},  // the field's third layer
        {1, 0x1000 + 0x20 + 5, 0x2000 + 0x40 + 6, 0x13, 32, false, 0},  // channel 0's event layer
        {2, 0x1000 + 0x20 + 5, 0x2000 + 0x40 + 6, 0, 32, true, 1},
        {3, 0x1000 + 0x20 + 5, 0x2000 + 0x40 + 6, 0, 64, true, 1},
    };
    for (const Case& c : cases) {
        h.image().clear();
        h.battle->screen.lineScrollEnabled = 0;
        set(battleimage::kBackgroundLineMode, c.mode);
        for (uint32_t i = 0; i < 6; ++i) {
            // Each low byte is 0xFF, so adding even the smallest shake offset carries into the
            // high byte. A sum made on bytes alone would lose that carry.
            setWord(sc::kFieldLayerScroll + 2 * i, 0x0100 * (i + 1) - 1);  // 0x00FF, 0x01FF, ...
            setWord(sc::kShakeOffsets + 2 * i, i + 1);                    // 1..6 (the sums carry)
        }
        setWord(sc::kLayer1ExtraX, 0x13);
        setWord(sc::kLayer1ExtraY, 0x20);
        setWord(ev::kChannels + ev::kChScrollBaseX, 0x1000);
        setWord(ev::kChannels + ev::kChScrollOffsetX, 0x20);
        setWord(ev::kChannels + ev::kChScrollBaseY, 0x2000);
        setWord(ev::kChannels + ev::kChScrollOffsetY, 0x40);
        // The switch is on in all four cases, yet modes 0 and 1 must neither add the group offsets
        // nor enable the line scroll.
        setWord(sc::kLineOffsetEnables + 4, 1);  // layer 3's line offsets on
        for (uint32_t g = 0; g < 64; ++g) setWord(sc::kLineGroupOffsets + 4 * g, g + 1);
        h.battle->updateLayerScroll();
        // Layer 1 is the only one with an extra offset: x is 0x00FF + 1 + 0x13 = 0x0113 and y is
        // 0x01FF + 2 + 0x20 = 0x0221.
        EXPECT_EQ(word(sc::kLayerScroll), 0x00FFu + 1 + 0x13) << "mode " << c.mode;
        EXPECT_EQ(word(sc::kLayerScroll + 2), 0x01FFu + 2 + 0x20);
        EXPECT_EQ(word(sc::kLayerScroll + 4), 0x02FFu + 3);
        EXPECT_EQ(word(sc::kLayerScroll + 6), 0x03FFu + 4);
        EXPECT_EQ(word(sc::kLayerScroll + 8), c.layer3X);
        EXPECT_EQ(word(sc::kLayerScroll + 10), c.layer3Y);
        EXPECT_EQ(h.battle->screen.layerScrollX, c.scrollLowX);
        // The low byte of 0x0221 is 0x21, as 0x13 is that of 0x0113. The test does not reset these
        // two fields between cases, so mode 2 has to replace the values mode 1 left with 0.
        EXPECT_EQ(h.battle->screen.layerScrollY, c.scrollLowX != 0 ? 0x21 : 0);
        const uint32_t x3 = c.layer3X;
        const uint32_t y3 = c.layer3Y;
        for (uint32_t g = 0; g < 64; ++g) {
            const bool written = g < static_cast<uint32_t>(c.groups);
            const uint32_t at = sc::kLineGroupScroll + 4 * g;
            // In mode 2 the last written group, 31, holds 0x1025 + 32 = 0x1045; in mode 3 group 63
            // holds 0x1065. Groups past the count keep the zero of the clear. Only x takes the
            // group offset; y is the same in every written group.
            EXPECT_EQ(word(at), written ? x3 + (c.groupOffsets ? g + 1 : 0) : 0u) << "mode " << c.mode << " group " << g;
            EXPECT_EQ(word(at + 2), written ? y3 : 0u) << "mode " << c.mode << " group " << g;
        }
        EXPECT_EQ(h.battle->screen.lineScrollEnabled, c.lineScroll) << "mode " << c.mode;
    }
}

TEST_F(BattleLayerEffectsTest, LineScrollSwitchesAndTheEventLayerOrigin) {
    struct Case {
        uint32_t mode, effectMode, enables[3];
        int event;
        int lineScroll;
        int originX;
    };
    // The origin needs three things at once: mode 3, a line offset switched on, and event 54 or
    // 60. The last three rows and the mode 2 rows each drop one of these or keep them all, so a
    // change to one condition shows up alone.
    const Case cases[] = {
        {1, 10, {0, 0, 0}, 1, 1, 0},      // effect mode 10 always takes the line scroll
        {1, 0, {1, 1, 1}, 1, 0, 0},       // modes 0 and 1 never do otherwise
        {2, 0, {0, 1, 0}, 60, 1, 0},      // layer 2's line offsets
        {2, 0, {0, 0, 1}, 60, 1, 0},      // layer 3's, no origin in mode 2
        {3, 0, {0, 0, 1}, 60, 1, -0x30},  // mode 3, event 60: the origin follows the event layer
        {3, 0, {0, 0, 1}, 54, 1, -0x30},
        {3, 0, {0, 0, 1}, 61, 1, 0},
        {3, 0, {0, 0, 0}, 60, 0, 0},
    };
    for (const Case& c : cases) {
        h.image().clear();
        BattleScreen& s = h.battle->screen;
        // Starting from zero makes a 1 or an origin seen below the work of this call and not of
        // the case before.
        s.lineScrollEnabled = 0;
        s.lineOffsetX = s.lineOffsetY = 0;
        set(battleimage::kBackgroundLineMode, c.mode);
        set(ev::kEventEffectMode, c.effectMode);
        setWord(battleimage::kBattleEventId, static_cast<uint32_t>(c.event));
        for (uint32_t k = 0; k < 3; ++k) setWord(sc::kLineOffsetEnables + 2 * k, c.enables[k]);
        setWord(ev::kChannels + ev::kChScrollBaseX, 0x20);
        setWord(ev::kChannels + ev::kChScrollOffsetX, 0x10);
        setWord(ev::kChannels + ev::kChScrollBaseY, 0xFFF0);  // -16 + 4
        setWord(ev::kChannels + ev::kChScrollOffsetY, 4);
        h.battle->updateLayerScroll();
        EXPECT_EQ(s.lineScrollEnabled, c.lineScroll) << "mode " << c.mode << " event " << c.event;
        EXPECT_EQ(s.lineOffsetX, c.originX) << "mode " << c.mode << " event " << c.event;
        // The origin is the negated channel position, taken as a signed word. For x, -(0x20 +
        // 0x10) is -0x30; for y, 0xFFF0 + 4 is 0xFFF4, or -12, so the origin is +12.
        EXPECT_EQ(s.lineOffsetY, c.originX != 0 ? 12 : 0);
    }
}

// Follows generator 1 through a ramp up, then generator 2 through a ramp down to zero. The calls
// share state, because counters, amplitudes and the routing byte stay in the image from one call
// to the next.
TEST_F(BattleLayerEffectsTest, ShakeGeneratorSamplesRampsAndRoutes) {
    h.fillRandomTable();
    const uint8_t* random = h.common().randomTable;
    // Generator 1: a new sample every third frame, amplitude 4 ramping to 6
    // every second frame; generator 2 off.
    setBytes(sc::kShakeGenerator1, {1, 0, 0, 3, 0, 2, 4, 6});
    set(sc::kShakeRouting, 0xA8 | 0x44);  // generator 1 to all three x words, generator 2 to y of layers 1 and 3
    setWord(sc::kShakeOffsets + 2, 0x55);  // generator 2's words are cleared while it is off
    std::vector<uint32_t> amplitudes;
    for (uint32_t f = 0; f < 8; ++f) {
        // The frame number feeds the sample index. On the third call it is 102 and the counter has
        // reached its period of 3, so the sample is entry 106 of the random table.
        setWord(battleimage::kFrameCount, 100 + f);
        h.battle->updateLayerShake();
        amplitudes.push_back(byte(sc::kShakeGenerator1 + sc::kGenAmplitude));
        if (f == 2) {
            EXPECT_EQ(byte(sc::kShakeGenerator1 + sc::kGenSample), random[(102 + 3 + 1) & 0xFF]) << "sample index frame + count + 1";
        }
        // Sample and amplitude are read after the call, so the offset must use the values already
        // stepped in that frame. At amplitude 6 a sample of 128 gives 768 >> 8 = 3, and the
        // largest possible, 255, gives 5.
        const uint32_t s = (byte(sc::kShakeGenerator1 + sc::kGenSample) * amplitudes.back()) >> 8;
        // The routing byte is 0xEC. Bits 7, 5 and 3 send generator 1 to the x words at offsets 0,
        // 4 and 8; the y words lie between them at 2, 6 and 10.
        EXPECT_EQ(word(sc::kShakeOffsets), s) << "frame " << f;
        EXPECT_EQ(word(sc::kShakeOffsets + 4), s);
        EXPECT_EQ(word(sc::kShakeOffsets + 8), s);
        EXPECT_EQ(word(sc::kShakeOffsets + 2), 0u);
        // The registers keep the full 16-bit product, before the shift by 8.
        EXPECT_EQ(word(battleimage::kHwProduct), byte(sc::kShakeGenerator1 + sc::kGenSample) * amplitudes.back())
            << "the product goes through the multiply registers";
    }
    // The ramp steps on every second call, so 4 becomes 5 on the second and 6 on the fourth, then
    // holds at the target.
    EXPECT_EQ(amplitudes, (std::vector<uint32_t>{4, 5, 5, 6, 6, 6, 6, 6})) << "the target reached, the generator stays on";
    EXPECT_EQ(byte(sc::kShakeGenerator1), 1u);

    // Generator 2 sampling from frame + 65 and ramping down to 0 switches itself off.
    setBytes(sc::kShakeGenerator2, {1, 0, 0, 1, 0, 1, 2, 0});
    setWord(battleimage::kFrameCount, 10);
    h.battle->updateLayerShake();
    EXPECT_EQ(byte(sc::kShakeGenerator2 + sc::kGenSample), random[75]);
    EXPECT_EQ(byte(sc::kShakeGenerator2 + sc::kGenAmplitude), 1u);
    EXPECT_EQ(word(sc::kShakeOffsets + 2), (random[75] * 1u) >> 8);
    EXPECT_EQ(word(sc::kShakeOffsets + 6), 0u) << "bit 4 is not routed";
    h.battle->updateLayerShake();
    EXPECT_EQ(byte(sc::kShakeGenerator2), 0u) << "down to 0: off";
    // One word is routed to generator 2 and the other is not; both are filled again to show that
    // the idle generator zeroes them either way.
    setWord(sc::kShakeOffsets + 2, 9);
    setWord(sc::kShakeOffsets + 6, 9);
    h.battle->updateLayerShake();
    EXPECT_EQ(word(sc::kShakeOffsets + 2), 0u);
    EXPECT_EQ(word(sc::kShakeOffsets + 6), 0u) << "an idle generator clears its words whatever the routing";
}

// A request byte asks for records to be copied into palette animation channels, with the colour
// row translated through paletteRowMap. Bit 7 loads channel 10 and bit 0 loads channels 8 and 9,
// one bit a call with bit 7 first.
TEST_F(BattleLayerEffectsTest, ShakeStepLoadsPaletteRecords) {
    h.game().battleData.paletteRowMap[2] = 7;
    h.game().battleData.paletteRowMap[9] = 3;
    // Byte 1 packs row and colour: 0x25 is row 2, colour 5. The map turns row 2 into 7, so the
    // first colour is 0x75.
    const std::vector<uint8_t> record = {0x41, 0x25, 6, 1, 2, 3, 4, 5, 6, 0x10, 0x02};
    setBytes(sc::kPalRecordChannel10, record);
    std::vector<uint8_t> sprite = record;
    sprite[1] = 0x9A;  // row 9 of the sprite half, colour 10
    setBytes(sc::kPalRecordChannel8, sprite);
    setBytes(sc::kPalRecordChannel9, record);
    set(sc::kPalRecordRequest, 0x81);
    h.battle->updateLayerShake();
    const PalAnimaChannel& c10 = h.common().palAnimaChannels[10];
    EXPECT_EQ(c10.type, 0x41);
    EXPECT_EQ(c10.firstColour, 0x75);
    EXPECT_EQ(c10.count, 6);
    EXPECT_EQ(c10.step, 1);
    EXPECT_EQ(c10.p8, 6);
    // Record bytes 9 and 10 form the low word of the list pointer, 0x0210, and the third byte is
    // 2, which gives 0x020210.
    EXPECT_EQ(c10.frameList, 0x10 | 0x02 << 8 | 0x02 << 16);
    EXPECT_EQ(byte(sc::kPalRecordRequest), 0x01u) << "bit 7 taken; channels 8 and 9 wait for the next frame";
    EXPECT_EQ(h.common().palAnimaChannels[8].type, 0);
    h.battle->updateLayerShake();
    // Row 9 maps to 3, so the index is 0x3A plus 256 for the sprite half, 314 in all. Channel 9
    // uses the unchanged record and gets no 256.
    EXPECT_EQ(h.common().palAnimaChannels[8].firstColour, (3 << 4 | 0x0A) + 256);
    EXPECT_EQ(h.common().palAnimaChannels[9].firstColour, 0x75);
    EXPECT_EQ(byte(sc::kPalRecordRequest), 0u);
}

TEST_F(BattleLayerEffectsTest, FrameAnimationTimerRunsTwicePerFrame) {
    struct Case {
        uint32_t mode, countdown;
        uint32_t modeAfter, countdownAfter, effectAfter;  // after one frame (two steps)
    };
    // The two running kinds end differently. Mode 0x80 ends on the step that reaches 0: from 2 it
    // counts 1, 0 and is off within the frame. Mode 5 from 2 also reaches 0 but stays on with
    // effect mode 2, and only a further step switches it off, as the row starting at 1 shows.
    const Case cases[] = {
        {0, 5, 0, 5, 8},      // off
        {0xFF, 5, 1, 4, 0},   // start: mode 1, effect cleared, then one step counts
        {0x80, 5, 0x80, 3, 8},
        {0x80, 2, 0, 0, 0},   // ends: effect mode and timer cleared
        {0x05, 4, 5, 2, 8},
        {0x05, 2, 5, 0, 2},   // reaching 0 raises effect mode 2
        {0x05, 1, 0, 0, 2},   // then the next step ends the timer
    };
    for (const Case& c : cases) {
        set(battleimage::kFrameAnimationMode, c.mode);
        set(sc::kFrameAnimationCountdown, c.countdown);
        set(ev::kEventEffectMode, 8);
        // The two calls together make one frame, so a running countdown drops by 2. The effect
        // mode is seeded with 8, which differs from the 0 and 2 the timer writes.
        h.battle->stepFrameAnimation();
        h.battle->stepFrameAnimation();
        EXPECT_EQ(byte(battleimage::kFrameAnimationMode), c.modeAfter) << c.mode << "/" << c.countdown;
        EXPECT_EQ(byte(sc::kFrameAnimationCountdown), c.countdownAfter) << c.mode << "/" << c.countdown;
        EXPECT_EQ(byte(ev::kEventEffectMode), c.effectAfter) << c.mode << "/" << c.countdown;
    }
}

TEST_F(BattleLayerEffectsTest, EventFramePagesAndFrames) {
    BattleScreen& s = h.battle->screen;
    // Raises the request flag anew each time, because applyEventFrame clears both the flag and the
    // page byte when it has served a request.
    auto request = [&](uint32_t page, uint32_t frameWord) {
        set(ev::kFrameRequests, 1);
        set(ev::kEventPage, page);
        setWord(ev::kFrameWord, frameWord);
        h.battle->applyEventFrame();
    };
    set(sc::kShownPage, 0xFF);
    // The frame number is the word shifted right by 9, and the page base is 1024 times the page.
    // The shown page was set to 0xFF, so page 2 cannot count as already shown.
    request(2, 5 << 9);
    EXPECT_EQ(s.backgroundFrame, 5);
    EXPECT_EQ(s.eventPageBase, 2048);
    EXPECT_EQ(byte(ev::kFrameRequests), 0u);
    EXPECT_EQ(byte(ev::kEventPage), 0u);
    // 99 is no requested frame, so any write by the repeated request would show.
    s.backgroundFrame = 99;
    request(2, 5 << 9);
    EXPECT_EQ(s.backgroundFrame, 99) << "the same page and frame: nothing to do";
    request(2, 6 << 9);
    EXPECT_EQ(s.backgroundFrame, 6);
    // 0x2E00 is frame 0x17 after the shift, and that one value leaves the frame alone while the
    // page still changes. The next value, 0x3000, gives frame 0x18 again as usual.
    request(1, 0x2E00);
    EXPECT_EQ(s.backgroundFrame, 6) << "frame words 0x2E00-0x2FFF keep the frame";
    EXPECT_EQ(s.eventPageBase, 1024);
    request(3, 0x3000);
    EXPECT_EQ(s.backgroundFrame, 0x18);
    EXPECT_EQ(s.eventPageBase, 3072);
    s.backgroundFrame = 1;
    // The flag is still clear from the last request, so the new frame word 9 must be ignored.
    setWord(ev::kFrameWord, 9 << 9);
    h.battle->applyEventFrame();
    EXPECT_EQ(s.backgroundFrame, 1) << "no request, no change";
}

TEST_F(BattleLayerEffectsTest, LineWaveSlidesOverItsSourceAndClears) {
    // Source byte i holds i, so a table byte tells where it was copied from. 252 bytes are enough:
    // the largest start, 124, plus the last index, 127, is 251.
    for (uint32_t i = 0; i < 252; ++i) set(sc::kLineWaveSource + i, i);
    for (uint32_t f = 0; f < 130; ++f) {
        const uint32_t phase = byte(sc::kLineWavePhase);
        h.battle->updateLineWaveTable();
        // The mask drops the low two bits and bit 7, so the window moves 4 bytes every fourth
        // phase. Phase 7 gives start 4: the first table byte is 4 and the last is 131. The phase
        // is read before the call because the update advances it.
        const uint32_t k = phase & 0x7C;
        EXPECT_EQ(byte(sc::kLineWaveTable), k) << "frame " << f;
        EXPECT_EQ(byte(sc::kLineWaveTable + 127), k + 127) << "frame " << f;
    }
    EXPECT_EQ(byte(sc::kLineWaveTable), 0u) << "period 128 frames";
    set(sc::kLineWaveClear, 1);
    h.battle->updateLineWaveTable();
    // ASSERT ends the test at the first byte that is not zero, which avoids up to 128 similar
    // failures. The clear also rewinds the phase and consumes its own request.
    for (uint32_t i = 0; i < 128; ++i) ASSERT_EQ(byte(sc::kLineWaveTable + i), 0u);
    EXPECT_EQ(byte(sc::kLineWavePhase), 0u);
    EXPECT_EQ(byte(sc::kLineWaveClear), 0u);
}

// Checks the signed fixed-point scroll: speeds are in sixteenths of a pixel, and the part below a
// whole pixel is carried from frame to frame.
TEST_F(BattleLayerEffectsTest, FieldLayersKeepScrollingInBattle) {
    FieldScrollData& s = h.game().fieldScrollData;
    s.scrollFlags = 0x02;  // the field's layer 1 (battle layer 2) scrolls by itself
    s.battleLayer1SpeedX = 0x18;   // +1.5 px a frame
    s.battleLayer1SpeedY = -0x08;  // -0.5 px
    s.battleLayer2SpeedX = 0x10;   // not flagged: stays
    s.battleFineX[1] = 100;
    s.battleFineY[1] = 0;
    s.battleFineX[2] = 7;
    std::vector<int> xs, ys;
    for (int f = 0; f < 4; ++f) {
        h.battle->scrollFieldLayers();
        xs.push_back(s.battleFineX[1]);
        ys.push_back(s.battleFineY[1]);
    }
    // From 100 the exact positions are 101.5, 103, 104.5 and 106, and the fractions are cut off.
    EXPECT_EQ(xs, (std::vector<int>{101, 103, 104, 106}));
    // The exact values are -0.5, -1, -1.5 and -2. Cutting toward zero gives 0, -1, -1 and -2,
    // stored as unsigned 16-bit words.
    EXPECT_EQ(ys, (std::vector<int>{0, 0xFFFF, 0xFFFF, 0xFFFE})) << "whole pixels toward zero; the word wraps";
    EXPECT_EQ(s.battleSubPixel[1], 0) << "-2.0: no fraction left";
    EXPECT_EQ(word(0x20C74), 106u) << "mirrored to the image";
    EXPECT_EQ(word(0x20C76), 0xFFFEu);
    EXPECT_EQ(s.battleFineX[2], 7);
    // The word stays 0 although battleFineX[2] is 7, so the mirror is written only for a layer
    // whose flag is set.
    EXPECT_EQ(word(0x20C78), 0u) << "an unflagged layer writes nothing";
    s.battleLayer1SpeedY = -0x18;
    h.battle->scrollFieldLayers();
    // -2 - 1.5 is -3.5, which leaves half a pixel, -8 sixteenths. Element 1 is the y fraction: x
    // has moved 7.5 pixels by now and would leave +8.
    EXPECT_EQ(s.battleSubPixel[1], -8) << "a negative fraction keeps its sign";
}

}  // namespace
