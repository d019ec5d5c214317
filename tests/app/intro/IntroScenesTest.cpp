/*
 * Runs the notice and the logo scene by time, by button and by touch, and checks which scene each
 * one hands over to. A test calls start() with a scene id, lets frames pass, and reads the ids of
 * the scenes made since then from built. That list keeps growing, so loops clear it before each
 * start. The remaining tests check the settings file the notice writes and the colours of the
 * fades at chosen moments.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/intro/ChildProtectionScene.h"
#include "app/intro/TavoLogoScene.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "tests/app/FrontEndFixture.h"
#include "tools/demodata/DemoData.h"
#include "ui/input/PadButton.h"

namespace {

using frontendtest::FrontEndTest;

class IntroScenesTest : public FrontEndTest {
protected:
    // Frames of 1/60 s covering seconds.
    void run(float seconds) { frame(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool commonFileExists() const { return std::filesystem::exists(files.folder.path() + "common.bin"); }
};

TEST_F(IntroScenesTest, WithoutInputTheNoticeLastsFiveSecondsAndTheLogoNine) {
    struct Case {
        int id;
        float seconds;
        int next;
    };
    for (const Case& c : {Case{kSceneNotice, 5.0f, kSceneLogo}, Case{kSceneLogo, 9.0f, kSceneDemoMovie}}) {
        built.clear();
        ASSERT_NE(start(c.id), nullptr) << c.id;
        run(c.seconds - 0.1f);
        EXPECT_TRUE(built.empty()) << c.id;
        run(0.2f);
        EXPECT_EQ(built, std::vector<int>{c.next}) << c.id;
        frame();  // the next scene is shown
    }
}

// Both scenes react to letting go, not to pressing: Decide held down and a finger put down change
// nothing, and the release alone builds the next scene. The frame() after each part shows that
// scene before the next start.
TEST_F(IntroScenesTest, DecideReleaseOrATouchEndsEitherSceneAtOnce) {
    struct Case {
        int id;
        int next;
    };
    for (const Case& c : {Case{kSceneNotice, kSceneLogo}, Case{kSceneLogo, kSceneDemoMovie}}) {
        // Other buttons, and decide going down, do nothing.
        built.clear();
        ASSERT_NE(start(c.id), nullptr);
        for (uint32_t bits : {PadButton::kCancel, PadButton::kStart, PadButton::kX, PadButton::kY, PadButton::kUp})
            tap(bits);
        press(PadButton::kDecide);
        EXPECT_TRUE(built.empty()) << c.id;
        release(PadButton::kDecide);
        EXPECT_EQ(built, std::vector<int>{c.next}) << c.id;
        frame();

        built.clear();
        ASSERT_NE(start(c.id), nullptr);
        touchBegan(0, 100, 100);
        frame();
        EXPECT_TRUE(built.empty()) << c.id;
        touchEnded(0, 100, 100);
        EXPECT_EQ(built, std::vector<int>{c.next}) << c.id;
        frame();
    }
}

TEST_F(IntroScenesTest, TheNoticeClearsItsFlagAndRewritesTheSettingsFileEveryTime) {
    for (int visit = 0; visit < 2; ++visit) {
        // Flag and file are put back to their state before a visit, so that the second round
        // proves the clearing and the writing anew.
        gameWork->commonData.configData.noticeFlag = 1;
        std::filesystem::remove(files.folder.path() + "common.bin");
        cocos2d::Scene* shown = start(kSceneNotice);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(gameWork->commonData.configData.noticeFlag, 0) << visit;
        EXPECT_TRUE(commonFileExists()) << visit;
    }
}

// The label is white at 2.9 s and almost black at 4.95 s. That last look comes three frames before
// the notice ends at 5 s, while its label still exists.
TEST_F(IntroScenesTest, TheNoticeShowsItsThreeCentredLinesAndFadesToBlack) {
    EXPECT_EQ(std::strlen(ChildProtectionScene::kNoticeText), 225u);
    cocos2d::Scene* shown = start(kSceneNotice);
    auto* notice = layerOf<ChildProtectionScene>(shown);
    ASSERT_NE(notice, nullptr);
    auto* label = dynamic_cast<cocos2d::Label*>(notice->getNoticeLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), ChildProtectionScene::kNoticeText);
    const cocos2d::Size visible = director()->getVisibleSize();
    const cocos2d::Vec2 origin = director()->getVisibleOrigin();
    EXPECT_FLOAT_EQ(label->getPositionX(), origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(label->getPositionY(), origin.y + visible.height / 2 + 20);
    run(2.9f);
    EXPECT_EQ(label->getColor(), cocos2d::Color3B::WHITE);
    run(2.05f);
    EXPECT_LT(label->getColor().r, 10);
}

TEST_F(IntroScenesTest, TheLogoFadesInHoldsAndFadesOut) {
    // The picture has to be in the folder before the scene starts; without it getLogo() is null,
    // as the last test shows.
    files.folder.write("tvlogo.png", placeholderPng(32, 16, 1));
    // Switched on first, so that finding it off afterwards proves the logo scene turned it off.
    director()->setDisplayStats(true);
    cocos2d::Scene* shown = start(kSceneLogo);
    EXPECT_FALSE(director()->isDisplayStats());
    auto* logo = layerOf<TavoLogoScene>(shown);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getLogo(), nullptr);
    EXPECT_LT(logo->getLogo()->getColor().r, 10);
    EXPECT_LT(logo->getBackground()->getColor().r, 10);
    // Logo and background are looked at after 2.1 s (fully in), the logo again after 6.9 s (still
    // held), and both after 8.9 s (nearly black), just before the scene ends at 9 s.
    run(2.1f);
    EXPECT_EQ(logo->getLogo()->getColor(), cocos2d::Color3B::WHITE);
    EXPECT_EQ(logo->getBackground()->getColor(), cocos2d::Color3B::WHITE);
    run(4.8f);
    EXPECT_EQ(logo->getLogo()->getColor(), cocos2d::Color3B::WHITE);
    run(2.0f);
    EXPECT_LT(logo->getLogo()->getColor().r, 20);
    EXPECT_LT(logo->getBackground()->getColor().r, 20);
}

// A missing picture must not hold up the chain of scenes: the demo movie still follows after nine
// seconds.
TEST_F(IntroScenesTest, TheLogoRunsItsCourseWithoutThePicture) {
    cocos2d::Scene* shown = start(kSceneLogo);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(layerOf<TavoLogoScene>(shown)->getLogo(), nullptr);
    run(9.1f);
    EXPECT_EQ(built, std::vector<int>{kSceneDemoMovie});
}

}  // namespace
