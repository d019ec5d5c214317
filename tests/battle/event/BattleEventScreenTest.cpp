// The colour effects and screen set-up of battle event frames: spot checks
// of the per-event rules against the battle screen's fields, the colour
// rules, the line colours, the placed layer and the flash hand-over.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventColour.h"
#include "battle/event/BattleEventScreen.h"
#include "battle/event/BattleEventScript.h"
#include "core/map/Work23000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace ev = evimage;

// The switches and options a frame leaves, in the frame logic's order:
// s0-s3, o0-o5, k0-k2, r0-r6.
struct Switches {
    std::vector<int> s, o, k, r;
    bool operator==(const Switches& x) const { return s == x.s && o == x.o && k == x.k && r == x.r; }
};

// The position of a value in its list is what the expected tables rely on: r holds the four
// mask-clear layers and then the three change flags, so {1, 0, 0, 0, 1, 0, 0} means
// maskClearLayers[0] and changeFlags[0].
Switches read(const BattleScreen& b) {
    return {{b.windowInvert[0], b.windowInvert[1], b.windowEnabled[0], b.windowEnabled[1]},
            {b.windowSwap, b.maskModeCutTriangles, b.maskModeShapeOverBackground, b.maskModeShapeCutLines, b.maskModeTwoShapes,
             b.colourOverShapes},
            {b.tilingMode, b.silhouetteMode, b.silhouetteFilter},
            {b.maskClearLayers[0], b.maskClearLayers[1], b.maskClearLayers[2], b.maskClearLayers[3], b.changeFlags[0], b.changeFlags[1],
             b.changeFlags[2]}};
}

std::string show(const Switches& w) {
    std::string out;
    for (const auto* v : {&w.s, &w.o, &w.k, &w.r}) {
        for (int x : *v) out += std::to_string(x);
        out += ' ';
    }
    return out;
}

class BattleEventScreenTest : public ::testing::Test {
protected:
    void set(uint32_t at, uint32_t v) const { h.image().write8(at, v); }
    // A fresh screen with its window and mask switches cleared.
    void clearScreen() const {
        BattleScreen& s = h.battle->screen;
        s.beginSequenceFrame();
        // The change flags and the fixed-colour switch are cleared by hand, so a flag found set
        // afterwards comes from the call under test, not from the case before.
        for (uint8_t& f : s.changeFlags) f = 0;
        s.fixedColourEnabled = 0;
    }

    BattleHarness h;
};

TEST_F(BattleEventScreenTest, PerEventSwitchesSpotChecks) {
    struct Case {
        int event;
        int mode;
        uint8_t mathLayers;  // image colour-math layers
        uint8_t windowLogic;
        Switches want;
    };
    // The event number alone does not settle the result, so some events appear twice: event 1
    // depends on the window logic byte, event 26 on the colour-math layers and event 129 on the
    // mode.
    const Case cases[] = {
        {5, 0x05, 0, 0, {{0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},   // default: windows by mode
        {5, 0x08, 0, 0, {{0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
        {1, 0, 0, 48, {{0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
        {1, 0, 0, 16, {{0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},      // as 33
        {9, 0, 0, 0, {{0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 1}}},
        {10, 0, 0, 0, {{0, 1, 1, 1}, {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},     // store the mask
        {26, 0, 1, 0, {{0, 1, 1, 1}, {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0}}},
        {26, 0, 0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}}},     // as 40
        {41, 0, 0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
        {46, 0, 0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {3, 0, 0}, {1, 0, 0, 0, 0, 0, 0}}},
        {52, 0, 0, 0, {{1, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {2, 0, 0}, {0, 0, 0, 0, 1, 0, 0}}},
        {58, 0x0F, 0, 0, {{0, 1, 0, 0}, {0, 0, 1, 0, 0, 0}, {2, 0, 0}, {0, 0, 0, 0, 1, 0, 0}}},
        {71, 0, 0, 0, {{0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {4, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
        {96, 0, 1, 0, {{0, 1, 1, 1}, {1, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},     // as 22
        {112, 0, 0, 0, {{0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}, {2, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},
        {122, 0, 0, 0, {{0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0}}},
        {129, 0x0F, 0, 0, {{0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0}}},
        {129, 0x05, 0, 0, {{0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}}},
        {139, 0x0F, 1, 0, {{0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}}},  // past the table
    };
    for (const Case& c : cases) {
        // The image is wiped before the two input bytes are written: wiping it later would erase
        // them, and not wiping it would let the previous case's bytes through.
        h.image().clear();
        clearScreen();
        set(ev::kColourMathLayers, c.mathLayers);
        set(ev::kWindowLogic, c.windowLogic);
        bevent::configureEventScreen(*h.battle, c.event, c.mode);
        const Switches got = read(h.battle->screen);
        EXPECT_EQ(got, c.want) << "event " << c.event << " mode " << c.mode << ": got " << show(got) << " want " << show(c.want);
        EXPECT_EQ(h.battle->screen.background.battleEventId, c.event);
    }
}

TEST_F(BattleEventScreenTest, CommonSwitchesAndColourMathCopies) {
    BattleScreen& s = h.battle->screen;
    // Values other than 0 go in first, so the zeros expected below prove that the call resets
    // these fields rather than that they were never touched.
    s.tilingMode = 3;
    s.backgroundOverShapes = 1;
    s.fieldIntermediate = 1;
    s.fadeModes[1] = 4;
    set(ev::kColourMathLayers, 0x24);
    set(ev::kColourMathControl, 0x81);
    bevent::configureEventScreen(*h.battle, 200, 3);
    EXPECT_EQ(s.tilingMode, 0);
    EXPECT_EQ(s.backgroundOverShapes, 0);
    EXPECT_EQ(s.fieldIntermediate, 0);
    EXPECT_EQ(s.fadeModes[1], 0);
    EXPECT_EQ(s.colourMathLayers, 0x24);
    EXPECT_EQ(s.colourMathControl, 0x81);

    // Fixed values of single events.
    bevent::configureEventScreen(*h.battle, 102, 0);
    // 68 is 0x44: the event's own value wins over the 0x24 still in the image.
    EXPECT_EQ(s.colourMathLayers, 68);
    bevent::configureEventScreen(*h.battle, 98, 0);
    EXPECT_EQ(s.colourMathControl, 2);
    bevent::configureEventScreen(*h.battle, 105, 0);
    EXPECT_EQ(s.lineScrollEnabled, 1);
    bevent::configureEventScreen(*h.battle, 0, 0);
    EXPECT_EQ(s.lineScrollEnabled, 0) << "event 0 hands the line scroll to the field";
    EXPECT_EQ(s.fieldIntermediate, 1);
    // The calls above may have moved the accumulators, so both start from 0. The values checked
    // are what stands after both events, with no reset between them.
    s.scrollAccum[0] = s.scrollAccum[1] = 0;
    bevent::configureEventScreen(*h.battle, 136, 0);
    bevent::configureEventScreen(*h.battle, 138, 0);
    EXPECT_EQ(s.scrollAccum[0], -32);
    EXPECT_EQ(s.scrollAccum[1], -64);
}

TEST_F(BattleEventScreenTest, EventZeroSamples192WindowLinesOnto224) {
    // Line j holds j in the high byte and j + 10 in the low byte, so the expected x is the high
    // byte and the expected length of 10 is low minus high.
    for (int j = 0; j < 192; ++j) h.battle->events.windowLines[j][0] = (j << 8) | (j + 10);
    bevent::configureEventScreen(*h.battle, 0, 3);
    const BattleScreen& s = h.battle->screen;
    EXPECT_EQ(s.lineWindowEnabled, 1);
    for (int i : {0, 1, 4, 5, 100, 223}) {
        EXPECT_EQ(s.lineWindowX[i], (3 * i) / 4) << i;
        EXPECT_EQ(s.lineWindowLength[i], 10) << i;
    }
}

TEST_F(BattleEventScreenTest, DefaultColourRuleAndItsWindowGate) {
    set(battleimage::kColourByte, 0x20 | 0x80 | 12);  // red and blue at intensity 12
    h.battle->flashCounter = 9;
    bevent::applyEventColorMath(*h.battle);
    // The packed colour has five bits a channel, red lowest, then green, then blue: 12 + (12 <<
    // 10) = 12300. The screen's float colour is the channel value divided by 31.
    EXPECT_EQ(h.battle->flashColour, 12 | (12 << 10));
    EXPECT_FLOAT_EQ(h.battle->screen.fixedColour.r, 12.0f / 31);
    EXPECT_FLOAT_EQ(h.battle->screen.fixedColour.g, 0.0f);
    EXPECT_EQ(h.battle->flashCounter, 0);
    // Event 2's green is three quarters of the intensity, selected or not.
    h.image().write16(battleimage::kBattleEventId, 2);
    // The colour byte is unchanged from above and lacks the green bit 0x40, yet green comes out as
    // 12 * 3 / 4 = 9.
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ((h.battle->flashColour >> 5) & 31, 9);
    // Either window byte set: nothing changes.
    h.image().write16(battleimage::kBattleEventId, 5);
    // 0x8000 uses only bit 15, which lies outside the three five-bit channels, so a colour
    // computed by the call would visibly replace it.
    h.battle->flashColour = 0x8000;
    set(ev::kWindowSetting1, 1);
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ(h.battle->flashColour, 0x8000);
    // Colour-math layers 16 turn the event's layers off instead.
    set(ev::kColourMathLayers, 16);
    set(ev::kLayerMask, 0xFD);
    // The window byte is still 1 here, so this rule works although the colour rule is held back.
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ(h.image().read8(ev::kMainLayers), 0x11u);
    EXPECT_EQ(h.image().read8(ev::kSubLayers), 0x04u);
}

TEST_F(BattleEventScreenTest, ColourRulesOfSingleEvents) {
    // Darkening while the event runs.
    h.image().write16(battleimage::kBattleEventId, 8);
    set(battleimage::kEventBusyCount, 1);
    set(battleimage::kColourByte, 0x0A);
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ(h.battle->events.flashLevel, 5 - 17);
    // Forced colour math once asked, then trimmed.
    h.image().write16(battleimage::kBattleEventId, 29);
    set(ev::kColourMathLayers, 0x01);
    set(ev::kLayerMask, 0xFF);
    // Event 29 gives different results on consecutive frames, so the step count is zeroed before
    // the first call and left alone before the second.
    h.battle->flashStep = 0;
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ(h.battle->events.colorMathForced, 1);
    EXPECT_EQ(h.image().read8(ev::kColourMathLayers), 0x44u);
    EXPECT_EQ(h.image().read8(ev::kSubLayers), 0x03u);
    set(ev::kMainLayers, 0);
    bevent::applyEventColorMath(*h.battle);
    // 0x44 & 0xBB is 0: the trim removes both bits that the first frame put in.
    EXPECT_EQ(h.image().read8(ev::kColourMathLayers), 0x44u & 0xBB) << "second frame trims";
    // Fixed colours.
    h.image().write16(battleimage::kBattleEventId, 130);
    bevent::applyEventColorMath(*h.battle);
    EXPECT_EQ(h.battle->flashColour, 0x7FFF);
    EXPECT_FLOAT_EQ(h.battle->screen.fixedColour.a, 1.0f);
}

TEST_F(BattleEventScreenTest, ColourCycleChangesEveryTwentyFramesAndRepeats) {
    h.image().write16(battleimage::kBattleEventId, 19);
    h.common().paletteBanks[0][16 * 0 + 1] = cocos2d::Color4B(200, 200, 200, 255);
    std::vector<int> colours;
    for (int f = 0; f < 180; ++f) {
        bevent::applyEventColorMath(*h.battle);
        if (f % 20 == 0) colours.push_back(h.battle->flashColour);
    }
    const int c20 = 20 << 5, c20b = 20 << 10;
    // 84 is 20 + (2 << 5), red 20 with a green of 2. The ninth sample equals the first, so the
    // cycle has eight steps and takes 160 frames.
    EXPECT_EQ(colours, (std::vector<int>{c20b, 84, c20, c20 + c20b, 20 + c20, 20 + c20b, 20 + c20 + c20b, c20 + c20b, c20b}));
    // The last colour (blue 20) is taken from the row's colours in the
    // output bank.
    const cocos2d::Color4B out = h.common().paletteBanks[2][1];
    // 20 * 255 / 31 is 164 in integer arithmetic, so blue drops from 200 to 36 while the other two
    // channels keep 200.
    EXPECT_EQ(out.b, 200 - 20 * 255 / 31);
    EXPECT_EQ(out.g, 200);
    EXPECT_EQ(out.r, 200);
}

TEST_F(BattleEventScreenTest, LineColoursAndThePlacedLayer) {
    set(ev::kEventEffectMode, 4);
    set(ev::kLineColourBytes + 4 * 3 + 2, 0x40 | 31);
    set(ev::kLineColourBytes + 4 * 4 + 2, 0x20 | 10);
    h.image().write16(battleimage::kBattleEventId, 65);
    h.image().write16(ev::kChannels + ev::kChannelStride + ev::kChScrollBaseX, 0xFFF0);
    h.image().write16(ev::kChannels + ev::kChannelStride + ev::kChScrollOffsetX, 4);
    h.image().write16(ev::kChannels + ev::kChannelStride + ev::kChScrollOffsetY, 9);
    bevent::buildLineColors(*h.battle);
    const BattleScreen& s = h.battle->screen;
    EXPECT_EQ(s.lineColoursEnabled, 1);
    EXPECT_FLOAT_EQ(s.lineColours[3].g, 1.0f) << "lifted green stays at 31";
    EXPECT_FLOAT_EQ(s.lineColours[4].r, 10.0f / 31);
    EXPECT_FLOAT_EQ(s.lineColours[4].g, 6.0f / 31);
    // 0xFFF0 read as a signed word is -16, and -16 + 4 = -12. The y below is one more than the
    // offset of 9 written above.
    EXPECT_EQ(s.fixedOriginX, -12);
    EXPECT_EQ(s.fixedOriginY, 10);
    EXPECT_EQ(s.backgroundFixedOrigin, 1);
    // Other effect modes build nothing.
    h.battle->screen.lineColoursEnabled = 0;
    set(ev::kEventEffectMode, 2);
    bevent::buildLineColors(*h.battle);
    EXPECT_EQ(s.lineColoursEnabled, 0);
}

TEST_F(BattleEventScreenTest, FlashIsShownForOneSequenceFrame) {
    BattleScreen& s = h.battle->screen;
    h.common().palAnimaTablesLoaded = 0;
    h.battle->events.flashLevel = -9;
    h.battle->flashColour = 0x7FFF;
    s.fixedColour = cocos2d::Color4F(1, 1, 1, 1);
    bevent::updateScreenFlash(*h.battle);
    EXPECT_EQ(s.brightnessEnabled, 1);
    // Level -9 becomes 17 - 9 = 8; the 17 is the same amount that the darkening rule of event 8
    // takes off when it sets the level.
    EXPECT_EQ(s.brightness, 8);
    EXPECT_FLOAT_EQ(s.fixedColour.a, 1.0f) << "shown in the frame it was set";
    EXPECT_EQ(h.common().palAnimaTablesLoaded, 1);
    h.battle->events.flashLevel = 0;
    bevent::updateScreenFlash(*h.battle);
    EXPECT_EQ(s.brightnessEnabled, 0);
    EXPECT_EQ(s.brightness, 0);
    EXPECT_FLOAT_EQ(s.fixedColour.a, 0.0f) << "cleared in the next";
    EXPECT_EQ(h.battle->flashCounter, 2);
}

TEST_F(BattleEventScreenTest, OrdinaryEventHidesTheThirdLayerUntilItEnds) {
    // Entry 1 of the start table points to 0x8000, where a delay of 1, one frame byte and the end
    // byte are placed. The table row of event 12 names script 1 for the first channel and 0xFF, no
    // script, for the second.
    h.image().write16(ev::kScriptStartTable + 2, 0x8000);
    h.poke(ev::kScriptBank, 0x8000, {0x01, 0x00, 0xFF});
    const uint8_t table[4] = {0x01, 0xFF, 0, 0};
    h.image().writeBytes(ev::kEventTable + 4 * 12, table, 4);
    h.battle->setBattleEvent(12);
    bevent::startEventScripts(*h.battle);
    h.image().write8(battleimage::kEventBusyCount, 1);
    EXPECT_EQ(h.battle->eventDisplayActive, 1);
    // Frame 1 shows the frame byte, frame 2 reads 0xFF and stops the channel, and frame 3 finds no
    // channel running and raises the finished flag.
    for (int f = 0; f < 3; ++f) h.battle->runEventScripts();
    EXPECT_EQ(h.image().read8(battleimage::kEventFinished), 1u);
    // The frame wait tears the finished event down.
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->eventDisplayActive, 0);
    EXPECT_EQ(h.image().read16(battleimage::kBattleEventId), 0u);
}

}  // namespace
