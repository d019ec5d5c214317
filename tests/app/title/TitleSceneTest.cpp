#include "app/title/TitleScene.h"

#include <gtest/gtest.h>

#include "app/title/TitleCurves.h"
#include "app/ClockMode.h"
#include "app/title/TapToStartMode.h"
#include "app/title/Title_Quillon_Mode.h"
#include "app/title/Title_V_Mode.h"
#include "app/title/Title_ardel_Mode.h"
#include "engine/label/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "tests/app/TitleFixture.h"
#include "tests/support/PngBuilder.h"

namespace {

constexpr float kArtScale = kTitleArtScale;

class TitleSceneTest : public titletest::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        setMessages({{65, {{58, "58,Press any button"}}}});
        lendUiTexture("yazirushi", uitest::makeTexture(256, 128));
        // Four bytes for each pixel, so 40 x 60 needs 9600 bytes; the sizes of the data and of the
        // picture have to be changed together.
        files.folder.write("titleclock.png", testsupport::makeRgbaPng(40, 60, std::vector<uint8_t>(40 * 60 * 4, 90)));
        files.folder.write("titlelogo.png",
                           testsupport::makeRgbaPng(416, 240, std::vector<uint8_t>(416 * 240 * 4, 160)));
        // Captures the fixture and reads the flag at each call, so a test can end the music
        // between two frames.
        TitleScene::setMusicQuery([this]() { return musicPlaying; });
        // A global that outlives a title; it is reset here and in TearDown so that the order of
        // the tests cannot change which demo comes first.
        nextDemoIsMovie = 0;
        currentSceneId = kSceneTitle;
    }
    void TearDown() override {
        // The query holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        TitleScene::setMusicQuery(nullptr);
        nextDemoIsMovie = 0;
        TitleTest::TearDown();
    }

    TitleScene* open() {
        TitleScene* title = TitleScene::create();
        // EXPECT is used because ASSERT needs a function that returns void; the null check below
        // then keeps the failed case from crashing here.
        EXPECT_NE(title, nullptr);
        if (title != nullptr) scene->addChild(title);
        frame();
        return title;
    }
    // Frames until the title reaches mode (at most limit); the frame count.
    static int framesUntil(TitleScene* title, int mode, int limit) {
        int count = 0;
        // Compares by order, so a stage that is jumped over ends the loop as well; callers check
        // the exact mode afterwards. The limit keeps a stuck title from looping for ever.
        while (title->getModeIndex() < mode && count < limit) {
            frame();
            ++count;
        }
        return count;
    }

    // On by default, so a test that does not touch it gets no demo.
    bool musicPlaying = true;
};

// The description of the map the in-engine demo starts on, and its size.
const char* const kDemoMapDescription = "Game/field/Mapinfo/mapinfo_433.dat";
constexpr size_t kDemoMapDescriptionSize = 24;

TEST_F(TitleSceneTest, InitPutsTheCommonDataIntoItsTitleState) {
    CommonData& common = work->commonData;
    // These fields are set to values the title must not keep, so that each check below proves a
    // write by the scene and not a lucky default.
    common.titleDemoByte = 5;
    common.demoActive = 1;
    common.titleDemoWords[2] = 7;
    common.titleReturnCode = 3;
    common.titleWord2 = 4;
    common.fieldBytes[2] = 9;
    common.creditPage = 12;
    common.lastFacingAnimation = 0x1234;
    work->soundController.setBgmVolume(40);
    TitleScene* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(common.titleDemoByte, 0);
    EXPECT_EQ(common.demoActive, 0);
    EXPECT_EQ(common.titleDemoWords[2], 0);
    EXPECT_EQ(common.titleReturnCode, -1);
    EXPECT_EQ(common.titleWord1, -1);
    EXPECT_EQ(common.titleWord2, -1);
    EXPECT_EQ(common.fieldBytes[2], 0);
    EXPECT_EQ(common.creditPage, 0);
    // Only the low byte is cleared: 0x1234 becomes 0x1200.
    EXPECT_EQ(common.lastFacingAnimation, 0x1200);
    EXPECT_EQ(work->soundController.bgmVolume, 100);
    EXPECT_NE(cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("title/Cursor"), nullptr);
    EXPECT_EQ(title->getModeIndex(), TitleScene::kClockMode);
}

// Left alone, each stage hands over to the next at its own time.
TEST_F(TitleSceneTest, TheStagesFollowEachOtherInTime) {
    TitleScene* title = open();
    struct Stage {
        int mode;
        float seconds;  // after the previous stage
    };
    // At 60 frames a second these are 640, 115, 60 and 428 frames. The second holds the 44 / 48 =
    // 0.917 s swing of the first letter plus one second. The last begins with the slide from 300
    // to 32 at 60 units a second, which takes 268 / 60 = 4.467 s.
    const Stage stages[] = {{TitleScene::kTitleVMode, 10.666667f},
                            {TitleScene::kTitleArdelMode, 1.9166667f},
                            {TitleScene::kTitleQuillonMode, 1.0f},
                            {TitleScene::kTapToStartMode, 4.4666667f + 2.6666667f}};
    for (const Stage& stage : stages) {
        const int frames = framesUntil(title, stage.mode, 2000);
        // The stages end on whole frames, so a small difference is allowed; each count starts
        // afresh where the stage before ended.
        EXPECT_NEAR(frames, stage.seconds * 60.0f, 2.5f) << "mode " << stage.mode;
        EXPECT_EQ(title->getModeIndex(), stage.mode);
    }
}

TEST_F(TitleSceneTest, OneReleaseDuringTheClockReachesTheStartLineOnTheNextFrame) {
    TitleScene* title = open();
    frame(30);
    release(0x80);
    // The request shows at once, but the mode changes only with the next frame, which runs through
    // the remaining stages in one go.
    EXPECT_TRUE(title->isSkipping());
    frame();
    ASSERT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);

    const TitleGeometry geometry = currentTitleGeometry();
    // The casts here are unchecked, so each mode constant must be paired with its own class.
    auto* clock = static_cast<ClockMode*>(title->getMode(TitleScene::kClockMode));
    // The stages that were passed over must still leave their pictures in the end pose; these are
    // the settled values of the curve tests.
    EXPECT_NEAR(clock->getSprite()->getRotation(), 0.0f, 0.0001f);
    EXPECT_NEAR(clock->getSprite()->getPositionY(), geometry.titleTop + 120.0f * kArtScale, 0.01f);
    auto* v = static_cast<Title_V_Mode*>(title->getMode(TitleScene::kTitleVMode));
    const cocos2d::Vec2 end = titleVPosition(134.0f, geometry);
    EXPECT_NEAR(v->getSprite()->getPositionX(), end.x, 0.01f);
    auto* ardel = static_cast<Title_ardel_Mode*>(title->getMode(TitleScene::kTitleArdelMode));
    // Letter 4 rests at its cap of 87, plus the 35 units at which the letters begin.
    EXPECT_NEAR(ardel->getSprite(4)->getPositionX(), (87.0f + 35.0f) * kArtScale + 69.0f + geometry.offX, 0.01f);
    auto* quillon = static_cast<Title_Quillon_Mode*>(title->getMode(TitleScene::kTitleQuillonMode));
    for (int i : {0, 40, 103}) {
        // Strip i rests at 2i + 32 art units, so strip 40 is at 112 and strip 103 at 238, all at
        // the same height once the wave has died down.
        EXPECT_NEAR(quillon->getStrip(i)->getPositionX(), (2.0f * i + 32.0f) * kArtScale + 69.0f + geometry.offX, 0.01f);
        EXPECT_NEAR(quillon->getStrip(i)->getPositionY(), geometry.titleTop - 67.0f * kArtScale, 0.01f);
    }
    EXPECT_TRUE(quillon->getPieceA()->isVisible());
    EXPECT_TRUE(quillon->getPieceB()->isVisible());
    auto* start = static_cast<TapToStartMode*>(title->getMode(TitleScene::kTapToStartMode));
    ASSERT_NE(start->getLabel(), nullptr);
    EXPECT_TRUE(start->getLabel()->isVisible());
    EXPECT_EQ(start->getLabel()->getString(), "Press any button");
}

TEST_F(TitleSceneTest, TheStartLineIsShownOneSecondInTwo) {
    TitleScene* title = open();
    title->onTouchEnded(nullptr, nullptr);
    frame();
    auto* start = static_cast<TapToStartMode*>(title->getMode(TitleScene::kTapToStartMode));
    ASSERT_NE(start->getLabel(), nullptr);
    int shown = 0;
    // 240 frames are four seconds, two full turns of on and off, so the count is about 120
    // wherever in the turn the loop begins.
    for (int i = 0; i < 240; ++i) {
        frame();
        shown += start->getLabel()->isVisible() ? 1 : 0;
    }
    EXPECT_NEAR(shown, 120, 2);
}

// The start line speaks to the hand the player plays with: the keyboard's
// wording after the keys (or with no pad plugged in), the pad's after the
// pad, and the pad's to everyone when the data has no keyboard wording.
TEST_F(TitleSceneTest, TheStartLineNamesKeysToAKeyboardPlayer) {
    setMessages({{65, {{58, "58,Press any button"}, {200, "200,Press any key"}}}});
    pad.keyboard = true;
    TitleScene* title = open();
    title->onTouchEnded(nullptr, nullptr);
    frame();
    auto* start = static_cast<TapToStartMode*>(title->getMode(TitleScene::kTapToStartMode));
    ASSERT_NE(start->getLabel(), nullptr);
    EXPECT_EQ(start->getLabel()->getString(), "Press any key");
    // A change of device has to show within one frame, without opening the title again.
    pad.keyboard = false;
    frame();
    EXPECT_EQ(start->getLabel()->getString(), "Press any button") << "a pad picked up";
    pad.keyboard = true;
    frame();
    EXPECT_EQ(start->getLabel()->getString(), "Press any key") << "back to the keys";

    setMessages({{65, {{58, "58,Press any button"}}}});
    // Going to the pad and back makes sure the last text was chosen after the messages changed and
    // is not left over from before.
    pad.keyboard = false;
    frame();
    pad.keyboard = true;
    frame();
    EXPECT_EQ(start->getLabel()->getString(), "Press any button") << "no keyboard wording in the data";
}

TEST_F(TitleSceneTest, TouchesThatEndSkipAndOpenTheMenuTouchesThatOnlyBeginDoNothing) {
    TitleScene* title = open();
    touchBegan(0, 200, 100);
    frame(3);
    EXPECT_FALSE(title->isSkipping());
    EXPECT_EQ(title->getModeIndex(), TitleScene::kClockMode);
    touchEnded(0, 200, 100);
    frame();
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
    touchBegan(0, 200, 100);
    frame(2);
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
    touchEnded(0, 200, 100);
    // No frame is needed here: on the start line the end of a touch opens the menu directly,
    // unlike the skip above.
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTitleMenuMode);
    auto* start = static_cast<TapToStartMode*>(title->getMode(TitleScene::kTapToStartMode));
    EXPECT_EQ(start->getLabel(), nullptr);
}

// While the title music plays no demo starts; once it has ended the demos
// alternate: the in-engine demo first, then the demo movie.
TEST_F(TitleSceneTest, AttractDemosWaitForTheMusicAndAlternate) {
    files.folder.write(kDemoMapDescription, std::vector<uint8_t>(kDemoMapDescriptionSize, 0));
    TitleScene* title = open();
    title->onTouchEnded(nullptr, nullptr);
    frame(120);
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
    EXPECT_EQ(takeLog(), "");

    // Party and memory byte get values that the start of the demo has to replace.
    work->playData.partyOrder[0] = 6;
    memoryImage->write8(0x2E0F5, 0x44);
    // The music was heard playing for two seconds first; its end is what lets the demo start on
    // the very next frame.
    musicPlaying = false;
    frame();
    EXPECT_EQ(takeLog(), "replace 19;");
    EXPECT_EQ(nextDemoIsMovie, 1);
    EXPECT_EQ(work->commonData.demoActive, 1);
    EXPECT_EQ(work->commonData.titleDemoWords[2], 1);
    EXPECT_EQ(work->playData.mapId, 433);
    EXPECT_EQ(work->playData.vars[98], 1);
    EXPECT_EQ(work->playData.partyOrder[0], 0);
    EXPECT_EQ(work->playData.partyOrder[1], 4);
    EXPECT_EQ(work->playData.partyOrder[2], 2);
    EXPECT_EQ(memoryImage->read8(0x2E0F5), 0);
    // The old title must leave the scene before the loop opens another, or both would run in the
    // same frames.
    title->removeFromParent();

    // The in-engine demo was shown above, so the movie is next and then the in-engine demo once
    // more.
    const char* const expected[] = {"replace 30;", "replace 19;"};
    for (const char* report : expected) {
        currentSceneId = kSceneTitle;
        // Each round has to hear the music play before it stops, because a title that has never
        // heard it starts no demo.
        musicPlaying = true;
        TitleScene* again = open();
        again->onTouchEnded(nullptr, nullptr);
        frame();
        musicPlaying = false;
        frame();
        EXPECT_EQ(takeLog(), report);
        again->removeFromParent();
    }
}

// Data without the in-engine demo's map shows the demo movie in each turn,
// and never starts the game on a map it lacks.
TEST_F(TitleSceneTest, WithoutTheDemosMapTheMovieTakesItsTurn) {
    // Two turns are needed: the first would belong to the in-engine demo, the second to the movie,
    // and both must end in the movie.
    for (int turn = 0; turn < 2; ++turn) {
        currentSceneId = kSceneTitle;
        musicPlaying = true;
        TitleScene* title = open();
        title->onTouchEnded(nullptr, nullptr);
        frame();
        musicPlaying = false;
        frame();
        EXPECT_EQ(takeLog(), "replace 30;") << turn;
        EXPECT_EQ(work->commonData.demoActive, 0);
        title->removeFromParent();
    }
}

// A title music that never started (its bank refused or cut short) starts
// no attract demo: the start line waits, and a button opens the menu.
TEST_F(TitleSceneTest, AMusicThatNeverStartedLeavesTheStartLineWaiting) {
    // The demo's map is present, so the silence alone is what holds the demo back during these ten
    // seconds.
    files.folder.write(kDemoMapDescription, std::vector<uint8_t>(kDemoMapDescriptionSize, 0));
    musicPlaying = false;
    TitleScene* title = open();
    title->onTouchEnded(nullptr, nullptr);
    frame(600);
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTapToStartMode);
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(work->commonData.demoActive, 0);
    title->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(title->getModeIndex(), TitleScene::kTitleMenuMode);
}

}  // namespace
