/*
 * Checks how a movie's file name is chosen, and how the demo, story and ending movies start, are
 * skipped and hand over. The name is a global that setMovieName() fills before a story movie is
 * pushed and that the story scene empties when it is destroyed. The movie files are absent, so a
 * player reports the missing file at the start and counts as completed one frame later. Tests of
 * the natural end use this, while the skip test stops the player first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/intro/DemoMovieScene.h"
#include "app/intro/PlayMovieScene.h"
#include "core/files/FileAccess.h"
#include "engine/base/LogOnce.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/video/VideoPlayer.h"
#include "shell/MovieName.h"
#include "tests/app/FrontEndFixture.h"
#include "tests/support/FreshLogOnce.h"
#include "ui/input/PadButton.h"

namespace {

using cocos2d::EventKeyboard;
using frontendtest::FrontEndTest;

// Language 0 is Japanese. The name has to match "007.dat" exactly: "7.dat", an empty name and the
// already English "007-en.dat" pass through unchanged in all nine languages.
TEST(MovieNameTest, OnlyMovieSevenHasAnEnglishCutOutsideJapanese) {
    const int saved = languageIndex;
    struct Case {
        const char* name;
        const char* japanese;
        const char* otherLanguages;
    };
    const Case cases[] = {
        {"007.dat", "007.dat", "007-en.dat"}, {"001.dat", "001.dat", "001.dat"}, {"008.dat", "008.dat", "008.dat"},
        {"007-en.dat", "007-en.dat", "007-en.dat"}, {"7.dat", "7.dat", "7.dat"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        for (int language = 0; language <= 8; ++language) {
            languageIndex = language;
            setMovieName(c.name);
            EXPECT_EQ(movieFileName, language == 0 ? c.japanese : c.otherLanguages) << c.name << " " << language;
        }
    }
    // Language and movie name are globals, so both are put back for the tests that follow.
    languageIndex = saved;
    movieFileName.clear();
}

// Adds ways to push a story movie, to hold its player and to send keyboard keys.
class MovieScenesTest : public FrontEndTest {
protected:
    void TearDown() override {
        FrontEndTest::TearDown();
        movieFileName.clear();
    }
    // The story movie pushed over a field scene, as the field does it.
    cocos2d::Scene* pushStoryMovie() {
        start(kSceneField, false);
        // Emptied after the field has started, so that the field's own id doesn't count as a
        // result of the movie. The frame() after the push makes the movie the running scene that
        // is returned.
        built.clear();
        realIds.insert(kSceneMovie);
        SceneFlow::pushScene(kSceneMovie, 0);
        frame();
        return director()->getRunningScene();
    }
    // Keeps the player from ending the movie by itself.
    template <class T>
    void holdPlayer(cocos2d::Scene* shown) {
        T* layer = layerOf<T>(shown);
        ASSERT_NE(layer, nullptr);
        // Without a file the player would complete in the next frame, and that end could not be
        // told from a skip.
        layer->getPlayer()->stop();
    }
    // Sends the key going down only; no release follows.
    void key(EventKeyboard::KeyCode code) {
        EventKeyboard event(code, true);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }
};

// The low byte of 0x0709 is the field code 9 and the high byte the movie number 7; language 1 then
// turns the name into the English cut.
TEST_F(MovieScenesTest, FieldCodeNinePlaysTheEnglishCutOfMovieSeven) {
    languageIndex = 1;
    start(kSceneField, false);
    SceneFlow::advance(0x0709);
    EXPECT_EQ(movieFileName, "007-en.dat");
    EXPECT_EQ(currentSceneId, kSceneMovie);
}

TEST_F(MovieScenesTest, TheDemoMovieStopsTheMusicAndEndsIntoTheTitle) {
    // The missing file is logged only once, so the record is renewed first; otherwise an earlier
    // test could have used the message up.
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    cocos2d::Scene* shown = start(kSceneDemoMovie);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(log.find("VideoPlayer: 001.dat: file not found"), std::string::npos) << log;
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0xFF);
    auto* player = layerOf<DemoMovieScene>(shown)->getPlayer();
    EXPECT_EQ(player->getFileName(), "001.dat");
    EXPECT_TRUE(player->isFullScreenEnabled());
    EXPECT_TRUE(player->isKeepAspectRatioEnabled());
    EXPECT_EQ(player->getContentSize(), director()->getVisibleSize());
    // The demo movie goes on to a newly built title scene, where a story movie returns to the
    // field below it.
    frame();  // playback completed
    EXPECT_EQ(built, std::vector<int>{kSceneTitle});
}

TEST_F(MovieScenesTest, SkipRulesOfTheTwoMovies) {
    // What skips the demo movie (reports 0, on to the title) and the story
    // movie (reports -1, back to the field).
    struct Input {
        const char* name;
        bool skipsDemo;
        bool skipsStory;
        std::function<void()> send;
    };
    const Input inputs[] = {
        {"Escape", true, true, [this] { key(EventKeyboard::KeyCode::KEY_ESCAPE); }},
        {"Enter", true, false, [this] { key(EventKeyboard::KeyCode::KEY_ENTER); }},
        {"Space", false, false, [this] { key(EventKeyboard::KeyCode::KEY_SPACE); }},
        {"decide", true, false, [this] { tap(PadButton::kDecide); }},
        {"cancel", true, true, [this] { tap(PadButton::kCancel); }},
        {"start and X", false, false, [this] { tap(PadButton::kStart | PadButton::kX); }},
        {"cancel held", false, false, [this] { press(PadButton::kCancel); }},
    };
    // Keeps the players' messages about missing files out of the test output.
    testing::internal::CaptureStderr();
    for (const Input& input : inputs) {
        built.clear();
        holdPlayer<DemoMovieScene>(start(kSceneDemoMovie));
        input.send();
        frame();
        EXPECT_EQ(built, input.skipsDemo ? std::vector<int>{kSceneTitle} : std::vector<int>{}) << input.name;
        // The "cancel held" input leaves its button down, which must not carry over into the story
        // movie's turn.
        pad.reset();

        // The flow is reset and the name set before the push, since the story scene takes its file
        // from that name. Movie 5 has no language cut, so the language doesn't matter here.
        SceneFlow::reset();
        setMovieName("005.dat");
        holdPlayer<PlayMovieScene>(pushStoryMovie());
        input.send();
        frame();
        EXPECT_EQ(currentSceneId, input.skipsStory ? kSceneField : kSceneMovie) << input.name;
        pad.reset();
        frame();
    }
    testing::internal::GetCapturedStderr();
}

// The name outlives the pop: currentSceneId is already the field after one frame, and the name is
// empty once the movie scene is destroyed, two frames on.
TEST_F(MovieScenesTest, AStoryMovieEmptiesTheMovieNameWhenItIsGone) {
    setMovieName("005.dat");
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    cocos2d::Scene* shown = pushStoryMovie();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("VideoPlayer: 005.dat: file not found"), std::string::npos) << log;
    ASSERT_NE(layerOf<PlayMovieScene>(shown), nullptr);
    EXPECT_EQ(layerOf<PlayMovieScene>(shown)->getPlayer()->getLocalZOrder(), 1);
    frame();  // completed: -1 pops back to the field
    EXPECT_EQ(currentSceneId, kSceneField);
    frame(2);  // the popped scene is destroyed
    EXPECT_EQ(movieFileName, "");
}

// The ending uses the same scene class as a story movie, but the test sets no name beforehand, and
// the end builds the staff roll instead of popping back to a field.
TEST_F(MovieScenesTest, TheEndingMoviePlaysMovieEightIntoTheStaffRoll) {
    testing::internal::CaptureStderr();
    cocos2d::Scene* shown = start(kSceneEndingMovie);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(layerOf<PlayMovieScene>(shown)->getPlayer()->getFileName(), "008.dat");
    frame();
    EXPECT_EQ(built, std::vector<int>{kSceneStaffRoll});
}

}  // namespace
