// The field sub-modes, the brightness and colour ramps, the map fade-in and
// the scanline wipe: the effect state each step leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "field/context/FieldImageAddresses.h"
#include "platform/RandomGenerator.h"
#include "tests/field/AtelScriptFixture.h"
#include "field/render/effects/FieldScreenEffects.h"
#include "field/logic/FieldFrameLogic.h"
#include "field/logic/FieldSubModes.h"

namespace {

class FieldSubModesTest : public ateltest::AtelFixture {
protected:
    void SetUp() override {
        AtelFixture::SetUp();
        load(1, {{"idle"}}, "idle: ret\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
    }
    FieldServiceState& service() { return context->service; }
    FieldEffectState& effects() { return context->effects; }
    // Runs sub-mode steps until the sub-mode ends (at most `limit`); the
    // radii the spot showed, one per step.
    std::vector<int> runSpot(int subMode, int limit = 100) {
        std::vector<int> radii;
        play().fieldSubMode = subMode;
        for (int i = 0; i < limit && play().fieldSubMode == subMode; ++i) {
            fieldframe::runFieldSubMode(*context);
            radii.push_back(play().spotRadius);
        }
        return radii;
    }
};

TEST_F(FieldSubModesTest, SpotlightOpensToLimitMinusOneAndClosesToNothing) {
    service().spotSourceX = 100;
    service().spotSourceY = 60;
    service().spotCounter = 0;
    service().spotLimit = 4;
    EXPECT_EQ(runSpot(1), (std::vector<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(effects().spotlightB, 1);
    EXPECT_EQ(play().spotX, 100);
    EXPECT_EQ(play().spotY, 60);
    EXPECT_NE(play().subModeFlags & 0x20, 0);
    EXPECT_EQ(runSpot(2), (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(effects().spotlightB, 0);
}

TEST_F(FieldSubModesTest, SpotlightWithLimitZeroNeverShowsANegativeRadius) {
    service().spotCounter = 0;
    service().spotLimit = 0;
    EXPECT_EQ(runSpot(1), (std::vector<int>{0}));
    EXPECT_EQ(play().fieldSubMode, 0);
    EXPECT_EQ(runSpot(2), (std::vector<int>{0, 0}));
    EXPECT_EQ(effects().spotlightB, 0);
}

TEST_F(FieldSubModesTest, HalfDiscEndKeepsTheFlashOnlyOnItsTwoMaps) {
    for (int map : {85, 415, 12}) {
        context->enteredMapId = map;
        service().colourFlag = 1;
        service().spotCounter = 1;
        service().spotLimit = 2;
        runSpot(4);
        EXPECT_EQ(effects().halfDisc, 1);
        runSpot(5);
        EXPECT_EQ(effects().halfDisc, 0);
        EXPECT_EQ(service().colourFlag, map == 12 ? 0 : 1) << map;
        service().colourFlag = 1;
        effects().windowQuad = 1;
        play().fieldSubMode = 14;
        fieldframe::runFieldSubMode(*context);
        EXPECT_EQ(play().fieldSubMode, 14);
        EXPECT_EQ(effects().windowQuad, 0);
        EXPECT_EQ(service().colourFlag, map == 12 ? 0 : 1) << map;
    }
}

TEST_F(FieldSubModesTest, WindowQuadMovesTimerStepsAndStopsAtItsEdges) {
    struct Case {
        int map, timer;
        int32_t channel, delta;
        int steps;          // sub-mode steps until it ends
        int corner;         // corner x0 after them
    } cases[] = {
        {10, 0, 0x4000, 0x100, 1, 0x40},     // timer 0: shown where it is, ends at once
        {10, 3, 0x4000, 0x100, 4, 0x43},     // three moves, then the end step
        {10, 3, 0x0100, -0x100, 4, 0},       // floored at 0
        {337, 3, 0x0100, -0x100, 4, -2},     // map 337 lets it go negative
        {10, 3, 0xFE00, 0x100, 4, 0xFF},     // capped at 0xFFFF
    };
    for (const Case& c : cases) {
        play().mapId = c.map;
        service().quadTimer = c.timer;
        for (int i = 0; i < 8; ++i) {
            service().quadChannels[i] = c.channel;
            service().quadDeltas[i] = c.delta;
        }
        play().fieldSubMode = 6;
        int steps = 0;
        while (play().fieldSubMode == 6 && steps < 20) {
            fieldframe::runFieldSubMode(*context);
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.map << " " << c.timer;
        EXPECT_EQ(effects().quadX[0], c.corner) << c.map << " " << c.delta;
        EXPECT_EQ(effects().windowQuad, 1);
    }
}

TEST_F(FieldSubModesTest, RampsStepTowardTheirTargets) {
    play().brightness = 3;
    play().fadeTarget[0] = 6;
    play().fadeSpeed = 1;  // one step every second frame
    play().fieldDone = kDoneBrightnessRamp;
    std::vector<int> seen;
    for (int i = 0; i < 8 && (play().fieldDone & kDoneBrightnessRamp) != 0; ++i) {
        fieldsubmode::brightnessRampStep(*context);
        seen.push_back(play().brightness);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 4, 5, 5, 6, 6}));
    // A fade to black ends as soon as it reaches 0.
    play().brightness = 1;
    play().fadeTarget[0] = 0;
    play().fieldDone = kDoneBrightnessRamp;
    context->effects.brightnessCounter = 0;
    fieldsubmode::brightnessRampStep(*context);
    EXPECT_EQ(play().brightness, 0);
    EXPECT_EQ(play().fieldDone & kDoneBrightnessRamp, 0);

    play().fixedColour = 0x3E;
    service().effectColour = 0x3F;
    service().effectDuration[0] = service().effectDuration[1] = 0;
    play().fieldDone = kDoneWindowRamp;
    fieldsubmode::windowRampStep(*context);
    EXPECT_EQ(play().fixedColour, 0x3F);
    fieldsubmode::windowRampStep(*context);
    EXPECT_EQ(play().fieldDone & kDoneWindowRamp, 0);
}

TEST_F(FieldSubModesTest, MapFadeInTakesFifteenStepsUnlessSkipped) {
    play().brightness = 0;
    int steps = 1;
    while (fieldsubmode::mapFadeInStep(*context) != 0 && steps < 30) ++steps;
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(play().brightness, 15);
    // Every step shows its brightness; none goes past full.
    EXPECT_EQ(state->image->read8(fieldimage::kBrightnessShadow), 15);
    play().brightness = 15;
    EXPECT_EQ(fieldsubmode::mapFadeInStep(*context), 0);
    EXPECT_EQ(state->image->read8(fieldimage::kBrightnessShadow), 15);
    EXPECT_EQ(play().brightness, 15);

    play().brightness = 4;
    play().skipFadeIn = 1;
    state->image->write8(fieldimage::kResumeByte407, 1);
    EXPECT_EQ(fieldsubmode::mapFadeInStep(*context), 0);
    EXPECT_EQ(play().brightness, 4);
    EXPECT_EQ(play().skipFadeIn, 0);
    EXPECT_EQ(state->image->read8(fieldimage::kResumeByte407), 0);
}

// Scripts that hand the screen to another scene on the map's first step
// leave the map black: the fade-in ends there, with nothing shown for the
// hand-over to fade out. One asked for once the map shows waits for the
// whole fade-in, as every hand-over does.
TEST_F(FieldSubModesTest, AHandOverAskedOnTheFirstStepLeavesTheMapUnseen) {
    struct Case {
        int turnsBefore;  // turns the script yields before it asks
        int fadeSteps;
        int32_t brightness;
        int shadow;
    };
    const Case cases[] = {{0, 1, 0, kBrightnessBlankBit}, {2, 15, kBrightnessFull, kBrightnessFull}};
    for (const Case& c : cases) {
        std::string code = "start: ret\n";
        for (int turn = 0; turn < c.turnsBefore; ++turn) code += " yield\n";
        load(1, {{"start"}}, code + " .db 0xC8 0xC3\n halt\n");  // the name entry, slot 3
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        play().fieldRequest = 0;
        play().fieldDone = 0;
        play().brightness = 0;
        int steps = 1;
        while (fieldsubmode::mapFadeInStep(*context) != 0 && steps < 30) ++steps;
        EXPECT_EQ(steps, c.fadeSteps) << c.turnsBefore;
        EXPECT_EQ(play().brightness, c.brightness) << c.turnsBefore;
        EXPECT_EQ(state->image->read8(fieldimage::kBrightnessShadow), c.shadow) << c.turnsBefore;
        EXPECT_EQ(play().fieldRequest & kRequestLeave, kRequestLeave) << "the request waits for the field";
    }
}

TEST_F(FieldSubModesTest, SpotlightSequenceOpensHoldsAndCloses) {
    play().fieldSubMode = kSubModeSpecial;
    fieldframe::runFieldSubMode(*context);
    ASSERT_EQ(context->subMode12Active, 1);
    std::vector<int> radii;
    int frames = 0;
    while (context->subMode12Active != 0 && frames < 200) {
        fieldsubmode::subMode12Step(*context);
        radii.push_back(play().spotRadius);
        ++frames;
    }
    EXPECT_EQ(play().fieldSubMode, 13);
    // Set-up, 31 waits, the spot set-up, 19 opening, 31 holding, 19
    // closing, the end.
    EXPECT_EQ(frames, 1 + 31 + 1 + 19 + 31 + 19 + 1);
    EXPECT_EQ(radii[33], 1);
    EXPECT_EQ(radii[51], 37);
    EXPECT_EQ(radii[52], 39);
    EXPECT_EQ(radii[83], 39);
    EXPECT_EQ(radii[101], 3);
}

TEST_F(FieldSubModesTest, LineWipeCoversInThirtyTwoStepsThenReportsDone) {
    for (int mode : {1, 2, 3, 4}) {
        platform::crt::RandomGenerator random(7);
        screeneffect::startLineWipe(*context, mode, &random);
        const bool covering = mode <= 2;
        for (int i = 0; i < 256; ++i) {
            ASSERT_GE(context->wipeWidths[i], covering ? 0 : 705);
            ASSERT_LE(context->wipeWidths[i], covering ? 63 : 768);
        }
        for (int step = 0; step < 32; ++step) {
            screeneffect::stepLineWipe(*context);
            ASSERT_EQ(context->wipeDone, 0);
        }
        for (int i = 0; i < 256; ++i) {
            ASSERT_GE(context->wipeWidths[i], covering ? 737 : 0) << mode;
            ASSERT_LE(context->wipeWidths[i], covering ? 768 : 31) << mode;
        }
        screeneffect::stepLineWipe(*context);
        EXPECT_EQ(context->wipeDone, 1);
        EXPECT_EQ(context->wipeWidths[100], covering ? 768 : 0);
        EXPECT_EQ(context->wipeMode, mode);
    }
    // Other modes only store the mode.
    screeneffect::startLineWipe(*context, 0);
    screeneffect::stepLineWipe(*context);
    EXPECT_EQ(context->wipeDone, 0);
}

}  // namespace
