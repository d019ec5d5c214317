/*
 * Drives the era selection scene with pad buttons, item taps and frames, then reads back its
 * cursor, labels, pointer, leader lines and warp picture. A test opens the scene for a map through
 * open(), which also empties the log, so that takeLog() later tells only what the test itself set
 * off. When the scene ends it writes its answer into the memory image and pops itself off the
 * scene stack. A test that goes on after such an end therefore has to push the world entry and set
 * currentSceneId again before it opens the next scene.
 */
#include "app/intro/AgeSelectScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/modeselect/EraSelectLogic.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "sound/game/SoundPort.h"
#include "tests/app/TitleFixture.h"
#include "tests/support/PngBuilder.h"
#include "ui/input/PadButton.h"

namespace {

// Sets up what the scene reads: the sine table, the messages, the lent textures, the warp picture
// and a scene stack with the world below the era selection.
class AgeSelectSceneTest : public titletest::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        // Half a sine wave over 512 entries, scaled to a byte: entry 0 is 0, entry 128 is 180 and
        // entry 256 is the peak of 255.
        for (int k = 0; k < 512; ++k) {
            work->commonData.sinTable[k] = static_cast<uint8_t>(std::lround(255.0 * std::sin(k * M_PI / 512.0)));
        }
        std::map<int, std::string> menu;
        for (int line = 161; line <= 166; ++line) menu[line] = "Year " + std::to_string(line);
        for (int line = 167; line <= 173; ++line) menu[line] = "Era " + std::to_string(line);
        setMessages({{kEraMessageSlot, menu}});
        lendUiTexture("menu_win", uitest::makeTexture(512, 512));
        lendUiTexture("cursor", uitest::makeTexture(18, 18));
        lendUiTexture("return", uitest::makeTexture(272, 192));
        // Each byte of the picture is 200, alpha included, so that the warp test can tell drawn
        // pixels by their value alone.
        std::vector<uint8_t> rgba(64 * 32 * 4, 200);
        files.folder.write("Game/common/bg_warp_00.png", testsupport::makeRgbaPng(64, 32, rgba));
        work->optionData.classicUi = 0;
        // The era selection is the current scene with the world under it, which gives the pop at
        // its end a scene to return to.
        currentSceneId = kSceneEraSelect;
        sceneStack.push_back({kSceneWorld, nullptr});
    }

    // A scene for the party on map with the story flags.
    AgeSelectScene* open(int map, int flags = 0) {
        // Map and flags are set before the scene is created, because the current era follows from
        // the map: 496 gives era 3, 497 era 4, and 77 falls back to era 0.
        work->playData.mapId = map;
        work->playData.vars[500] = flags;
        AgeSelectScene* layer = AgeSelectScene::create();
        EXPECT_NE(layer, nullptr);
        if (layer != nullptr) scene->addChild(layer);
        // One frame runs before the test looks at the scene, and the log of the opening is thrown
        // away.
        frame();
        takeLog();
        return layer;
    }
    // Turns seconds into frames at 60 a second, so 0.3 s is 18 frames and 0.4 s is 24.
    void frames(float seconds) { frame(static_cast<int>(std::lround(seconds * 60.0f))); }
    // The 16-bit word the scene leaves behind: the map to travel to, or kNoTravel.
    uint32_t answer() const { return memoryImage->read16(kEraAnswerAddress); }
};

// The cursor starts on the current era although that entry is disabled, so Decide straight after
// opening must neither finish the scene nor touch the scene stack.
TEST_F(AgeSelectSceneTest, TheCurrentEraIsGreyedOutAndCannotBeChosen) {
    AgeSelectScene* layer = open(496);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCurrentEra(), 3);
    EXPECT_EQ(layer->getCursor(), 3);
    for (int era = 0; era < kEraCount; ++era) {
        ASSERT_NE(layer->getEraItem(era), nullptr);
        EXPECT_EQ(layer->getEraItem(era)->isEnabled(), era != 3) << era;
    }
    EXPECT_EQ(layer->getYearLabel()->getString(), "Year 164");
    // The pointer stands at 36 - 36 * era degrees: era 3 gives -72, and the sweep test below finds
    // 36 for era 0 and -180 for era 6.
    EXPECT_FLOAT_EQ(layer->getPointer()->getRotation(), -72.0f);
    press(PadButton::kDecide);
    EXPECT_FALSE(layer->isDone());
    EXPECT_EQ(takeLog(), "");

    // A map of no era counts as era 0.
    AgeSelectScene* other = open(77);
    EXPECT_EQ(other->getCurrentEra(), 0);
}

// Key moves skip the current era; a move that would leave the list does
// nothing and plays nothing.
TEST_F(AgeSelectSceneTest, MovesSkipTheCurrentEraAndStopAtTheEnds) {
    // The field lastSound says whether the last key of the list played the move sound; earlier
    // keys are not judged.
    struct Case {
        int map;
        std::vector<uint32_t> keys;
        int cursor;
        bool lastSound;
    };
    // On map 496 (era 3) Up goes to 2 and Down then jumps over 3 to 4. On map 499 (era 6) Up goes
    // to 5, but Down finds only the current era below it, so the cursor stays at 5 in silence.
    // Left counts as Down and Right as Up.
    const Case cases[] = {
        {496, {PadButton::kUp, PadButton::kDown}, 4, true},
        {499, {PadButton::kUp, PadButton::kDown}, 5, false},
        {499, {PadButton::kRight, PadButton::kRight}, 4, true},
        {498, {PadButton::kLeft}, 2, true},
        {473, {PadButton::kUp}, 0, false},
        {473, {PadButton::kDown}, 1, true},
    };
    for (const Case& c : cases) {
        AgeSelectScene* layer = open(c.map);
        for (uint32_t key : c.keys) {
            // Cleared before each key, so that a command left by an earlier move can't pass for
            // one of the last key.
            soundPort()->lastSoundPortCommand = {};
            press(key);
        }
        EXPECT_EQ(layer->getCursor(), c.cursor) << "map " << c.map;
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.lastSound ? 0x19 : 0x00) << "map " << c.map;
        EXPECT_FALSE(layer->isDone());
        // Taken out of the running scene, or this layer would go on reading the keys meant for the
        // next case.
        layer->removeFromParent();
    }
}

// The first tap on an entry only moves the cursor there. Era 5 has two targets, picked by the
// story byte: 203 leads to map 500 and 204 to map 502.
TEST_F(AgeSelectSceneTest, ASecondTapOnTheSameEntryTravels) {
    struct Case {
        uint8_t storyByte;
        uint32_t target;
    };
    for (const Case& c : {Case{203, 500}, Case{204, 502}}) {
        memoryImage->write8(kEraFiveStoryByte, c.storyByte);
        AgeSelectScene* layer = open(499);
        layer->getEraItem(5)->activate();
        EXPECT_EQ(layer->getCursor(), 5);
        EXPECT_FALSE(layer->isDone());
        layer->getEraItem(5)->activate();
        // The second tap finishes the scene and writes the answer at once; the pop is looked for
        // after the next frame.
        EXPECT_TRUE(layer->isDone());
        EXPECT_EQ(answer(), c.target);
        frame();
        EXPECT_EQ(takeLog(), "pop;");
        sceneStack.push_back({kSceneWorld, nullptr});
        currentSceneId = kSceneEraSelect;
        layer->removeFromParent();
    }
}

// A press runs its own frame, so the pop is in the log as soon as press() returns. The return item
// is activated between frames and needs the frame() after it.
TEST_F(AgeSelectSceneTest, CancelDecideAndReturnEndTheSceneInTheirFrame) {
    AgeSelectScene* layer = open(496);
    press(PadButton::kCancel);
    EXPECT_TRUE(layer->isDone());
    EXPECT_EQ(answer(), kNoTravel);
    EXPECT_EQ(takeLog(), "pop;");
    layer->removeFromParent();

    sceneStack.push_back({kSceneWorld, nullptr});
    currentSceneId = kSceneEraSelect;
    layer = open(496);
    // Down moves from era 3 to era 4, whose target is map 497.
    press(PadButton::kDown);
    press(PadButton::kDecide);
    EXPECT_EQ(answer(), 497u);
    EXPECT_EQ(takeLog(), "pop;");
    layer->removeFromParent();

    sceneStack.push_back({kSceneWorld, nullptr});
    currentSceneId = kSceneEraSelect;
    layer = open(496);
    ASSERT_NE(layer->getReturnItem(), nullptr);
    layer->getReturnItem()->activate();
    frame();
    EXPECT_EQ(answer(), kNoTravel);
    EXPECT_EQ(takeLog(), "pop;");
}

// Cancel and Decide come from the pressed word, moves from the repeated one
// (a held direction repeats at the controller's rate). With Cancel and Decide
// in one frame the Decide's target is what stays written.
TEST_F(AgeSelectSceneTest, ButtonsEndFromThePressedWordMovesFromTheRepeatedWord) {
    AgeSelectScene* layer = open(496);
    pad.pressed = PadButton::kDown;  // pressed without a repeat: no move
    frame();
    pad.pressed = 0;
    EXPECT_EQ(layer->getCursor(), 3);
    // Two frames with the repeat bit set make two moves, from era 3 over 4 to 5.
    for (int k = 0; k < 2; ++k) {
        pad.repeated = PadButton::kDown;  // two repeats of a held Down
        frame();
        pad.repeated = 0;
    }
    EXPECT_EQ(layer->getCursor(), 5);
    pad.repeated = PadButton::kCancel | PadButton::kDecide;  // ending buttons are not read from repeats
    frame();
    pad.repeated = 0;
    EXPECT_FALSE(layer->isDone());
    EXPECT_EQ(takeLog(), "");

    press(PadButton::kCancel | PadButton::kDecide);
    EXPECT_TRUE(layer->isDone());
    EXPECT_EQ(answer(), 500u);
    EXPECT_EQ(takeLog(), "pop;");
}

// From 36 to -180 degrees the long way is 216 degrees down through 0, the short way 144 degrees up
// through 180. A negative angle after four frames therefore shows the direction, which the end
// angle alone would not.
TEST_F(AgeSelectSceneTest, ThePointerSweepsTheLongWayFromTheFirstEraToTheLast) {
    AgeSelectScene* layer = open(498);
    press(PadButton::kUp);
    frames(0.3f);
    EXPECT_EQ(layer->getCursor(), 0);
    EXPECT_NEAR(layer->getPointer()->getRotation(), 36.0f, 0.01f);
    layer->moveCursorTo(6);
    frame(4);
    const float halfWay = layer->getPointer()->getRotation();
    EXPECT_LT(halfWay, 0.0f);
    EXPECT_GT(halfWay, -180.0f);
    frames(0.3f);
    EXPECT_NEAR(layer->getPointer()->getRotation(), -180.0f, 0.01f);
}

TEST_F(AgeSelectSceneTest, LeadersRetractThenExtendAndRestartWithoutRetractingOnANewMove) {
    AgeSelectScene* layer = open(496);
    const EraEntry& four = eraTable[4];
    // The scene adds these 48 points to the table's x values; the y values are compared as they
    // stand.
    const float s = 48.0f;
    press(PadButton::kDown);
    EXPECT_EQ(layer->getYearLabel()->getString(), "");
    frames(0.4f);
    EXPECT_FLOAT_EQ(layer->getLeaderFrom(0).x, s + four.leader[0][0]);
    EXPECT_FLOAT_EQ(layer->getLeaderTo(0).x, s + four.leader[1][0]);
    EXPECT_FLOAT_EQ(layer->getLeaderTo(1).y, four.leader[2][1]);
    EXPECT_EQ(layer->getYearLabel()->getString(), "Year 163");

    press(PadButton::kDown);
    press(PadButton::kDown);  // while the leaders still move
    EXPECT_EQ(layer->getCursor(), 6);
    EXPECT_FLOAT_EQ(layer->getLeaderFrom(0).x, s + eraTable[6].leader[0][0]);
    EXPECT_FLOAT_EQ(layer->getLeaderTo(1).x, s + eraTable[6].leader[1][0]);
    frames(0.4f);
    EXPECT_FLOAT_EQ(layer->getLeaderTo(1).x, s + eraTable[6].leader[2][0]);
    EXPECT_EQ(layer->getYearLabel()->getString(), "Year 161");
}

// The texture object must stay the same while its generation rises by one a frame, here by 3. The
// source is 200 throughout, so wherever the warp takes its samples the drawn bytes must be 200
// too.
TEST_F(AgeSelectSceneTest, TheWarpIsDrawnEveryFrameIntoOneReusedTexture) {
    AgeSelectScene* layer = open(496);
    ASSERT_TRUE(layer->hasWarpPicture());
    cocos2d::Texture2D* texture = layer->getWarpTexture();
    ASSERT_NE(texture, nullptr);
    const unsigned int generation = texture->getGeneration();
    frame(3);
    EXPECT_EQ(layer->getWarpTexture(), texture);
    EXPECT_EQ(texture->getGeneration(), generation + 3);
    size_t lit = 0;
    for (uint8_t b : layer->getWarpPixels()) lit += b == 200 ? 1 : 0;
    EXPECT_EQ(lit, layer->getWarpPixels().size());
}

// The file exists but can't be decoded as a picture. It replaces the one from SetUp() before the
// scene is opened, and the scene must still run its frames.
TEST_F(AgeSelectSceneTest, AMissingWarpPictureLeavesTheBackgroundBlack) {
    files.folder.write("Game/common/bg_warp_00.png", std::string("not a picture"));
    AgeSelectScene* layer = open(496);
    EXPECT_FALSE(layer->hasWarpPicture());
    frame(2);
    for (uint8_t b : layer->getWarpPixels()) ASSERT_EQ(b, 0);
}

// Both sprite frames are registered under their names, and the classic setting is made, before
// open() builds the scene.
TEST_F(AgeSelectSceneTest, TheClassicListIsAWindowWithAFinger) {
    cocos2d::SpriteFrameCache* frames = cocos2d::SpriteFrameCache::getInstance();
    cocos2d::Texture2D* sheet = uitest::makeTexture(256, 256);
    frames->addSpriteFrame(cocos2d::SpriteFrame::createWithTexture(sheet, cocos2d::Rect(0, 0, 100, 120)), "menu/Win3");
    frames->addSpriteFrame(cocos2d::SpriteFrame::createWithTexture(sheet, cocos2d::Rect(0, 0, 16, 16)), "menu/finger");
    work->optionData.classicUi = 1;
    AgeSelectScene* layer = open(497);
    EXPECT_TRUE(layer->isClassic());
    EXPECT_EQ(layer->getReturnItem(), nullptr);
    EXPECT_EQ(layer->getCurrentEra(), 4);
    // The classic list writes year and era name into one label, where the other layout's year
    // label holds the year alone.
    EXPECT_EQ(layer->getYearLabel()->getString(), "Year \xEF\xBC\x91\xEF\xBC\x96\xEF\xBC\x93 Era 169");
    // The window is stretched to 100 x 150; item i hangs 16 points below
    // item i - 1, the finger at the window's left edge beside the cursor's item.
    for (int era : {0, 6}) {
        EXPECT_FLOAT_EQ(layer->getEraItem(era)->getPositionX(), 480.0f);
        EXPECT_FLOAT_EQ(layer->getEraItem(era)->getPositionY(), 150.0f + 10.0f - 16.0f * static_cast<float>(era + 1));
    }
    EXPECT_FLOAT_EQ(layer->getCursorNode()->getPositionX(), 380.0f);
    // For era 4 the finger stands at 168 - 80 = 88, which is 8 points above the item's 160 - 80 =
    // 80. Up takes it one row higher, to 104.
    EXPECT_FLOAT_EQ(layer->getCursorNode()->getPositionY(), 150.0f + 18.0f - 16.0f * 5.0f);
    press(PadButton::kUp);
    EXPECT_EQ(layer->getCursor(), 3);
    EXPECT_FLOAT_EQ(layer->getCursorNode()->getPositionY(), 150.0f + 18.0f - 16.0f * 4.0f);
}

}  // namespace
