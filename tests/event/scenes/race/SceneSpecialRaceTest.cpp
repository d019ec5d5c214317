// The race's presentation: what it reads from the race words each step
// (animations by heading, scale reciprocals, horizon, ground scroll, shown
// counters, depth order), the ground lines with their 28-bit wrap, the
// controls by demo, interface and type, and the end: back to the field, or
// to the title after a demo quit.
#include <gtest/gtest.h>

#include <vector>

#include "core/files/UiTextureCache.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/renderer/Texture2D.h"
#include "event/scenes/race/SceneSpecialRace.h"
#include "shell/DesignResolution.h"
#include "tests/event/EventHostRun.h"
#include "tests/event/EventTestWork.h"
#include "tests/event/RaceEventFixture.h"
#include "tests/support/PngBuilder.h"
#include "ui/input/sticks/VirtualStick.h"

namespace {

// Works at two levels. The first fixture pokes 16-bit words into a memory image, calls
// readRaceState and, for the ground, computeGroundLines, then compares the race's public members.
// Words stay in the image between calls, so a later check builds on what an earlier one wrote. The
// second fixture opens the race through the event host from a data file built in memory, runs
// frames, and looks at the controls, the recorded results and the course picture. There the
// settings and files must be in place before start.
constexpr uint32_t kRtHeading = 0x2EA0A;
constexpr uint32_t kRtDirectionBias = 0x2EA18;
constexpr uint32_t kRtMoving = 0x2EB1A;
constexpr uint32_t kRtLean = 0x2E0AE;
constexpr uint32_t kRtPlayerScale = 0x2EB00;
constexpr uint32_t kRtRivalScale = 0x2EB0C;
constexpr uint32_t kRtHorizon = 0x2EA0C;
constexpr uint32_t kRtCamX = 0x2F420, kRtCamY = 0x2F422, kRtCamRight = 0x2F42C, kRtCamBottom = 0x2F42E;
constexpr uint32_t kRtLeadScore = 0x2E069;
constexpr uint32_t kRtPlayerDepth = 0x2E061, kRtRivalDepth = 0x2E086;
constexpr uint32_t kRtBoosts = 0x2E09A, kRtBoostTimer = 0x2E0BA;
constexpr uint32_t kRtGroundAB = 0x2D100, kRtGroundCD = 0x2D488;

class SceneSpecialRaceState : public ::testing::Test {
protected:
    // Negative values are stored as their low 16 bits, so -1 becomes 0xFFFF.
    void word(uint32_t at, int value) { state.image->write16(at, static_cast<uint32_t>(value) & 0xFFFF); }
    eventtest::EventTestWork state;
    SceneSpecialRace race;
};

TEST_F(SceneSpecialRaceState, AnimationsFollowHeadingMotionAndLean) {
    struct Case {
        int heading, bias, moving, lean;
        int player, rival;
    };
    // The expected numbers fit steps of 0x80 with half a step added first: 0x3F gives 0, while
    // 0x40 gives (0x40 + 0x40) / 0x80 = 1, plus bias 3 makes 4. -0x100 is two steps back from 0
    // and wraps to step 6. When moving, the player at 0x100 takes 9 while the rival keeps its
    // standing number 2.
    for (const Case c : {Case{0, 0, 0, 0, 0, 0}, Case{0x80, 0, 0, 0, 1, 1},    // rounded to the next eighth
                         Case{0x3F, 0, 0, 0, 0, 0}, Case{0x40, 3, 0, 0, 4, 4},  // the bias turns it on
                         Case{0, 0, 1, 0, 8, 8}, Case{0, 0, 1, 1, 12, 8}, Case{0x200, 0, 1, 2, 15, 9},
                         Case{0x100, 0, 1, 3, 9, 2},  // lean 3 counts as none
                         Case{-0x100, 0, 1, 0, 11, 6}}) {
        word(kRtHeading, c.heading);
        word(kRtDirectionBias, c.bias);
        word(kRtMoving, c.moving);
        word(kRtLean, c.lean);
        race.readRaceState();
        EXPECT_EQ(race.playerAnimation.currentId, c.player) << "heading " << c.heading << " lean " << c.lean;
        // The rival ignores the lean: at heading 0, lean 1 turns the player's 8 into 12 and leaves
        // the rival at 8.
        EXPECT_EQ(race.rivalAnimation.currentId, c.rival) << "heading " << c.heading;
    }
}

TEST_F(SceneSpecialRaceState, ScalesHorizonScrollCountersAndDepth) {
    struct Scale {
        int word, reciprocal, percent;
    };
    // The reciprocal is 0x100000 divided by the word, kept in 16 signed bits: 0x200 gives 0x800,
    // and 1 gives 0x100000, whose low 16 bits are 0. Word 0 cannot divide and yields 1. The
    // percentage is the reciprocal times 100 over 0x1000, so 0x800 gives 50.
    for (const Scale s : {Scale{0, 1, 0}, Scale{1, 0, 0}, Scale{-1, 0, 0}, Scale{0x100, 0x1000, 100},
                          Scale{0x200, 0x800, 50}, Scale{-0x100, -0x1000, -100}}) {
        word(kRtPlayerScale, s.word);
        word(kRtRivalScale, s.word);
        race.readRaceState();
        EXPECT_EQ(race.playerReciprocal, s.reciprocal) << s.word;
        EXPECT_EQ(race.rivalReciprocal, s.reciprocal) << s.word;
        EXPECT_EQ(race.playerSprite.scalePercent, s.percent) << s.word;
    }
    struct Horizon {
        int word, line;
    };
    // The line is the word plus one, held between 0 and 224: 56 gives 57, -40 gives 0 and 600
    // gives 224.
    for (const Horizon h : {Horizon{-1, 0}, Horizon{-40, 0}, Horizon{56, 57}, Horizon{223, 224}, Horizon{600, 224}}) {
        word(kRtHorizon, h.word);
        race.readRaceState();
        EXPECT_EQ(race.horizonLine, h.line) << h.word;
    }
    word(kRtCamY, 0xFFF0);
    word(kRtLeadScore, -2);
    // Stored as 0xFFFB, this would beat the rival's 3 if it were read unsigned. The rival's 3
    // stays in the image for the equal case below.
    word(kRtPlayerDepth, -5);
    word(kRtRivalDepth, 3);
    race.readRaceState();
    EXPECT_EQ(race.mode7ScrollY, 0x78) << "the ground's scroll y sits 0x88 lower, in 16 bits";
    EXPECT_EQ(race.shownTime, 0) << "a negative time shows 0";
    EXPECT_FALSE(race.playerAhead) << "depths compare as signed words";
    word(kRtLeadScore, 7);
    word(kRtPlayerDepth, 3);
    race.readRaceState();
    // 7 shows as 3, which fits halving with the remainder dropped.
    EXPECT_EQ(race.shownTime, 3);
    EXPECT_TRUE(race.playerAhead) << "equal depths put the player in front";

    word(kRtBoosts, 2);
    word(kRtBoostTimer, 0);
    race.readRaceState();
    EXPECT_TRUE(race.boost.visible[1] && race.boost.flashing[1] && !race.boost.visible[2]);
    race.raceType = SceneSpecialRace::kNoVariant;
    // Clears what the previous step left, so the check below sees only this step's work.
    race.boost = {};
    race.readRaceState();
    EXPECT_FALSE(race.boost.gaugeVisible) << "no boost display without boosts";
    race.race.rivalFinished = 1;
    race.readRaceState();
    EXPECT_FALSE(race.markersVisible);
}

TEST_F(SceneSpecialRaceState, GroundLinesStartWhereTheCameraLooksAndWrapIn28Bits) {
    // Line 220: identity factors; 221: A = -1; 222: centre and scroll at -1.
    auto factors = [&](int line, int a, int b, int c, int d) {
        const uint32_t at = 4u * static_cast<uint32_t>(line);
        word(kRtGroundAB + at, a);
        word(kRtGroundAB + at + 2, b);
        word(kRtGroundCD + at, c);
        word(kRtGroundCD + at + 2, d);
    };
    factors(220, 256, 0, 0, 256);
    factors(221, -1, 0, 0, 256);
    // The line is the word plus one, so 220 is the first line computed and 219 must stay
    // untouched.
    word(kRtHorizon, 219);
    word(kRtCamRight, 10);
    word(kRtCamBottom, 20);
    word(kRtCamX, 30);
    // readRaceState adds 0x88 back, which makes the vertical scroll exactly 40.
    word(kRtCamY, 40 - 0x88);
    race.readRaceState();
    race.computeGroundLines();
    EXPECT_EQ(race.lineScroll.start[220][0], 30 * 256);
    EXPECT_EQ(race.lineScroll.start[220][1], 40 * 256);
    EXPECT_EQ(race.lineScroll.start[221][0], 10 * 256 - 20);
    // The factor is handed on as a signed whole number, not divided by 256.
    EXPECT_FLOAT_EQ(race.lineScroll.ab[221][0], -1.0f);
    EXPECT_EQ(race.lineScroll.start[219][0], 0) << "above the horizon nothing is computed";

    // With zero factors only the centre times 256 is left, so a centre of -1 gives -256.
    factors(222, 0, 0, 0, 0);
    word(kRtCamRight, -1);
    race.readRaceState();
    race.computeGroundLines();
    EXPECT_EQ(race.lineScroll.start[222][0], 0x0FFFFF00) << "-256 keeps 28 bits";

    race.lineScroll = {};
    word(kRtHorizon, 223);
    race.readRaceState();
    race.computeGroundLines();
    EXPECT_EQ(race.lineScroll.start[223][0], 0) << "a horizon of 224 computes no line";
}

// The race on its host: controls, and how it ends.
class SceneSpecialRaceRun : public eventtest::EventHostRun {
protected:
    void SetUp() override {
        EventHostRun::SetUp();
        // The reference writes into the shared cache itself, so the earlier pointer is kept and
        // put back in TearDown for other tests.
        cocos2d::Texture2D*& slot = uiTextureCache["button"];
        savedButton = slot;
        slot = new cocos2d::Texture2D();  // released in TearDown
        const std::vector<uint8_t> pixels(256 * 256 * 4, 0xFF);
        slot->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                           cocos2d::Texture2D::PixelFormat::RGBA8888, 256, 256, cocos2d::Size(256, 256));
        state.sandbox.folder.write("Extension/button_Boost.png",
                                   testsupport::makeRgbaPng(48, 144, std::vector<uint8_t>(48 * 144 * 4, 0x80)));
    }
    void TearDown() override {
        // The host's teardown runs before the button texture is given up, as the scene may still
        // be using it.
        EventHostRun::TearDown();
        cocos2d::Texture2D*& slot = uiTextureCache["button"];
        if (slot != nullptr) slot->release();
        slot = savedButton;
    }
    // A data file whose first list runs `first` and then waits; the second
    // list waits from the start.
    void start(int type, const std::vector<uint8_t>& first) {
        state.work->optionData.classicUi = classic ? 1 : 0;
        std::vector<uint8_t> file = eventtest::eventDataFile();
        std::vector<uint8_t> list = first;
        // The closing 0xAD command names its own address, so the list stays there. Addresses are
        // file offsets plus 0x2000: with an empty `first` the command sits at 0x3F14, giving AD 14
        // 3F. The second list begins 246 bytes after the first, so `first` can hold at most 243
        // bytes.
        const uint32_t loop = 0x1F14 + static_cast<uint32_t>(list.size()) + 0x2000;
        list.insert(list.end(), {0xAD, static_cast<uint8_t>(loop & 0xFF), static_cast<uint8_t>(loop >> 8)});
        eventtest::putListBytes(file, 0x1F14, list);
        eventtest::putListBytes(file, 0x200A, {0xAD, 0x0A, 0x40});
        state.writeEventData(file);
        ASSERT_TRUE(show(type));
        // The host's event owns the race; this pointer must not be used once the host is removed,
        // until start sets it again.
        race = dynamic_cast<SceneSpecialRace*>(host->event.get());
        ASSERT_NE(race, nullptr);
    }
    SceneSpecialRace* race = nullptr;
    bool classic = false;
    cocos2d::Texture2D* savedButton = nullptr;
};

TEST_F(SceneSpecialRaceRun, ControlsOnlyOutsideTheDemoAndTheClassicInterface) {
    struct Case {
        int type;
        bool demo, classic;
        int items;
        bool decoration;
    };
    for (const Case c : {Case{0, false, false, 3, true}, Case{9, false, false, 2, false},
                         Case{0, true, false, 0, false}, Case{9, false, true, 0, false}}) {
        state.work->commonData.demoActive = c.demo ? 1 : 0;
        // start copies this into the option data, so it has to be set before the call.
        classic = c.classic;
        start(c.type, {});
        const cocos2d::Menu* menu = race->controlMenu;
        EXPECT_EQ(menu != nullptr ? static_cast<int>(menu->getChildrenCount()) : 0, c.items) << "type " << c.type;
        EXPECT_EQ(race->decoration != nullptr, c.decoration) << "type " << c.type;
        EXPECT_EQ(host->getChildByName("virtualStick") != nullptr, c.items > 0) << "type " << c.type;
        host->removeFromParent();
        host = nullptr;
        frame();
        EXPECT_EQ(activeVirtualStick, nullptr) << "the stick leaves with the host";
    }
}

TEST_F(SceneSpecialRaceRun, ShoulderButtonsAndTheBoostButtonBecomeInputBits) {
    start(0, {});
    ASSERT_NE(race->leftButton, nullptr);
    race->leftButton->selected();
    race->boostClicked = true;
    // Starting from 0 means that the bits found below come from this one step.
    race->inputWord = 0;
    race->step();
    EXPECT_EQ(race->inputWord & (SceneSpecialRace::kLeftBit | SceneSpecialRace::kBoostBit),
              SceneSpecialRace::kLeftBit | SceneSpecialRace::kBoostBit);
    EXPECT_FALSE(race->boostClicked) << "one boost per click";
    EXPECT_EQ(race->inputWord & SceneSpecialRace::kRightBit, 0);
}

TEST_F(SceneSpecialRaceRun, TheRaceEndsBackOnTheFieldOrOnTheTitleAfterADemoQuit) {
    // Light up (brightness 15) so the demo's fade-out has something to fade.
    const std::vector<uint8_t> lightUp = eventtest::storeWord(0x38C, 0x0F00);
    state.work->commonData.demoActive = 1;
    start(0, lightUp);
    run(10);
    EXPECT_TRUE(state.results.empty());
    // The word 0x0F00 is stored low byte first, so its 15 lands in the second byte; finding it
    // shows that the list ran.
    EXPECT_EQ(state.image->read8(0x2E38D), 15u);
    host->touched = true;  // a tap is the decide button
    run(600);
    EXPECT_TRUE(race->demoQuitRequested);
    // Comparing the whole vector also proves that only one result was reported in all those
    // frames.
    EXPECT_EQ(state.results, std::vector<int>{1}) << "the demo quit goes back to the title";
    host->removeFromParent();
    host = nullptr;

    // Results pile up across hosts, so the demo's entry must go before the second race.
    state.results.clear();
    state.work->commonData.demoActive = 0;
    start(0, {});
    run(2);
    state.image->write16(0x2E000, 1);  // what the end wait's list does
    run(2);
    EXPECT_EQ(state.results, std::vector<int>{0}) << "a race ends back on the field";
}

TEST_F(SceneSpecialRaceRun, AMissingOrSmallCoursePictureDrawsNoGroundAndNothingBreaks) {
    // A course too small for the start strip: the strip requests do nothing.
    state.sandbox.folder.write("Game/special/race/scr2.png",
                               testsupport::makeRgbaPng(16, 16, std::vector<uint8_t>(16 * 16 * 4, 0x40)));
    start(0, {});
    EXPECT_FALSE(race->course.empty());
    race->race.paintStripRequest = 1;
    race->race.restoreStripRequest = 1;
    run(3);
    // The request is used up although nothing was painted, so it does not come back each step.
    EXPECT_EQ(race->race.paintStripRequest, 0);
    EXPECT_TRUE(race->savedStrip.empty());
    host->removeFromParent();
    host = nullptr;

    // The file is replaced before the next start, which opens a new race that reads it.
    state.sandbox.folder.write("Game/special/race/scr2.png", std::vector<uint8_t>{1, 2, 3});
    start(0, {});
    EXPECT_TRUE(race->course.empty()) << "a picture that does not decode is no course";
    run(3);
    EXPECT_TRUE(state.results.empty());
}

}  // namespace
