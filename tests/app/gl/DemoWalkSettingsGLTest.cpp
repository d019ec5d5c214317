// The in-game settings on the demo data: from a saved game on the field the
// menu's Settings command opens the classic settings screen; the sound and
// the controls categories change the music volume and the move mode, the
// screen is left and opened again with the values kept, and the Defaults
// entry's question sets everything back and writes the settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "core/state/ConfigData.h"
#include "core/files/FileAccess.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/ui/ScrollView.h"
#include "menu/MenuHost.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/keys/KeyBindingSession.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenSettings.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/TitleSettingsSteps.h"
#include "tools/demodata/DemoData.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using apptest::idle;
using apptest::kSettingsWalkLimit;
using apptest::kSettingsWalkSettle;
using apptest::licencePageLabel;
using apptest::openTitleSettings;
using apptest::settingsShot;
using apptest::tap;
using apptest::tapUntilScene;

// Categories of the in-game screen and the rows the walk changes.
constexpr int kSoundCategory = 1;
constexpr int kControlsCategory = 3;
constexpr int kMoveModeRow = 1;
constexpr int kResetCategory = 4;

// Frames for a help line to come out whole (30 letters a second).
constexpr int kSettingsHelpLineFrames = 120;

// Every label in sight is written inside the window it stands on.
void expectSettingsLabelsInWindows(const char* stop) {
    const std::vector<apptest::LabelOutside> outside = apptest::labelsOutsideTheirWindows();
    EXPECT_TRUE(outside.empty()) << stop << ": labels past their window's edge:\n"
                                 << apptest::describeLabelsOutside(outside);
}

// Whether a label of the running scene reads text.
bool sceneShowsLabel(const std::string& text) {
    bool found = false;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        if (auto* label = dynamic_cast<cocos2d::Label*>(node); label != nullptr && label->getString() == text) found = true;
    });
    return found;
}

// The licence whose title line the licence pages' display check looks for.
constexpr const char* kLgplFile = "/usr/share/common-licenses/LGPL-2.1";

// The first line of a file that holds more than spaces, as the file has it.
std::string firstTextLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') != std::string::npos) return line;
    }
    return std::string();
}

// A line of text in a picture: the first and last picture columns of its
// letters.
struct ShotTextRow {
    int left = 0;
    int right = 0;
};
// Pixels of the page's white letters.
bool isLetterPixel(int r, int g, int b) { return r > 170 && g > 170 && b > 170; }
// Rows of letters are a run of rows with letter pixels at least this many
// pixels per point of the letters' size tall; a column counts towards a
// row's extent when it holds at least this many letter pixels (the stars
// behind the page are a pixel or two).
constexpr float kTextRowMinHeightPerPoint = 0.5f;
constexpr int kTextColumnMinPixels = 3;

// The rows of letters the picture shows within box (design points, y up).
std::vector<ShotTextRow> shotTextRows(cocos2d::Image* picture, const cocos2d::Rect& box) {
    std::vector<std::vector<int>> lit;  // per pixel row of the box: the letter pixels' columns
    int firstRow = -1;
    apptest::visitShotPixels(picture, box, [&](int x, int y, int r, int g, int b) {
        if (firstRow < 0) firstRow = y;
        if (static_cast<size_t>(y - firstRow) >= lit.size()) lit.resize(static_cast<size_t>(y - firstRow) + 1);
        if (isLetterPixel(r, g, b)) lit[static_cast<size_t>(y - firstRow)].push_back(x);
    });
    const float minHeight =
        nsMenu::MenuNodeConfigSteam::kLicenceTextFontSize * kTextRowMinHeightPerPoint * apptest::shotScale(picture);
    std::vector<ShotTextRow> rows;
    for (size_t y = 0; y < lit.size();) {
        if (lit[y].empty()) {
            ++y;
            continue;
        }
        size_t end = y;
        std::map<int, int> columns;  // column, its letter pixels in the run
        for (; end < lit.size() && !lit[end].empty(); ++end) {
            for (const int x : lit[end]) ++columns[x];
        }
        ShotTextRow row{-1, -1};
        for (const auto& [x, count] : columns) {
            if (count < kTextColumnMinPixels) continue;
            if (row.left < 0) row.left = x;
            row.right = x;
        }
        if (static_cast<float>(end - y) >= minHeight && row.left >= 0) rows.push_back(row);
        y = end;
    }
    return rows;
}

// Points a line's letters may lie off the place its laid-out width gives
// (the letters' side bearings, the shadow).
constexpr float kLinePlaceSlack = 3.0f;

// The picture shows line, as the page's label lays it out (its leading
// spaces setting it in), on a row of its own within the page's view: the
// row's letters begin and end where a label of the page's font puts them.
bool shotShowsLine(cocos2d::Image* picture, const cocos2d::ui::ScrollView& view, const cocos2d::Label& page,
                   const std::string& line) {
    const size_t letters = line.find_first_not_of(' ');
    if (letters == std::string::npos) return false;
    constexpr float kSize = nsMenu::MenuNodeConfigSteam::kLicenceTextFontSize;
    cocos2d::Label* whole = createShadowLabel(cocos2d::Vec2(), line, cocos2d::Vec2(), kSize);
    cocos2d::Label* trimmed = createShadowLabel(cocos2d::Vec2(), line.substr(letters), cocos2d::Vec2(), kSize);
    if (whole == nullptr || trimmed == nullptr) return false;
    const float scale = apptest::shotScale(picture);
    const cocos2d::Rect pageBox = apptest::screenBox(&page);
    const float left = (pageBox.getMinX() + whole->getContentSize().width - trimmed->getContentSize().width) * scale;
    const float right = (pageBox.getMinX() + whole->getContentSize().width) * scale;
    for (const ShotTextRow& row : shotTextRows(picture, apptest::screenBox(&view))) {
        if (std::abs(static_cast<float>(row.left) - left) <= kLinePlaceSlack * scale &&
            std::abs(static_cast<float>(row.right) - right) <= kLinePlaceSlack * scale) {
            return true;
        }
    }
    return false;
}

// From the top page, down to Settings and into it.
bool openSettingsFromTop(apptest::PadWalk& walk) {
    for (int i = 0; i <= nsMenu::kTopCommandCount; ++i) {
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
        if (top == nullptr || top->commandManager == nullptr) return false;
        if (top->commandManager->getFocus() == nsMenu::kCommandSettings) {
            return walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)});
        }
        if (!walk.run({tap(PadButton::kDown)})) return false;
    }
    return false;
}

TEST(DemoWalkSettingsGLTest, TheInGameSettingsChangeKeepAndResetTheOptions) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kSettingsWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        gameWork->optionData.classicUi = 1;
        gameWork->optionData.moveMode = 0;
        gameWork->optionData.moveModeState = 2;
        gameWork->commonData.bgmVolume = 100;

        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kY, kSceneMenu, kSettingsWalkLimit), idle(kSettingsWalkSettle)}))
            << walk.failure();
        ASSERT_TRUE(openSettingsFromTop(walk)) << walk.failure();
        auto* settings = apptest::menuHostPage<nsMenu::MenuNodeConfigSteam>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getFromTitle(), 0);
        ASSERT_EQ(settings->categories.size(), 6u);
        EXPECT_EQ(settings->categories[kSoundCategory].title, "Sound");

        // Battle: the last row's help line comes out whole once the cursor
        // rests on it.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle), tap(PadButton::kDown),
                              tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDown),
                              idle(kSettingsHelpLineFrames)}))
            << walk.failure();
        EXPECT_TRUE(sceneShowsLabel("Whether the time gauges show.")) << "the help line is cut";
        settingsShot("battle");
        expectSettingsLabelsInWindows("battle");
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kSettingsWalkSettle), tap(PadButton::kUp),
                              tap(PadButton::kUp), tap(PadButton::kUp), tap(PadButton::kUp), tap(PadButton::kUp)}))
            << walk.failure();

        // Sound: the music one step down.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDecide), idle(kSettingsWalkSettle),
                              tap(PadButton::kLeft)}))
            << walk.failure();
        EXPECT_EQ(settings->shownCategory, kSoundCategory);
        EXPECT_EQ(gameWork->commonData.bgmVolume, 90);
        ASSERT_FALSE(settings->shown.valueLabels.empty());
        EXPECT_EQ(settings->shown.valueLabels[0]->getString(), "90%");
        settingsShot("sound");
        expectSettingsLabelsInWindows("sound");

        // Controls: the move mode to its second value, which clears the
        // movement state.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), tap(PadButton::kDown), tap(PadButton::kDown),
                              tap(PadButton::kDecide), idle(kSettingsWalkSettle), tap(PadButton::kDown),
                              tap(PadButton::kRight)}))
            << walk.failure();
        EXPECT_EQ(settings->shownCategory, kControlsCategory);
        EXPECT_EQ(gameWork->optionData.moveMode, 1);
        EXPECT_EQ(gameWork->optionData.moveModeState, 0);
        settingsShot("controls");
        expectSettingsLabelsInWindows("controls");

        // The keyboard row opens the key window with the names of
        // "keyboard.txt" (start is bound to Space); OK closes it and the page
        // takes the input again.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDecide),
                              idle(kSettingsWalkSettle)}))
            << walk.failure();
        EXPECT_TRUE(sceneShowsLabel("Space"));
        for (int i = 0; i < nsMenu::kKeyBindingOkFocus; ++i) ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)})) << walk.failure();
        EXPECT_FALSE(sceneShowsLabel("Space"));
        EXPECT_FALSE(settings->pageManagers.front()->paused);

        // Out to the top page and in again: the rows read the kept values.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), tap(PadButton::kCancel), idle(kSettingsWalkSettle)}))
            << walk.failure();
        ASSERT_NE(apptest::menuHostPage<nsMenu::TopPage>(), nullptr);
        ASSERT_TRUE(openSettingsFromTop(walk)) << walk.failure();
        settings = apptest::menuHostPage<nsMenu::MenuNodeConfigSteam>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->pages[kSoundCategory][0].current, 9);
        EXPECT_EQ(settings->pages[kControlsCategory][kMoveModeRow].current, 1);

        // Defaults: the question opens on "No"; "Yes" resets and writes
        // the settings file.
        // The start-up wrote the file; it goes, to see the reset write it.
        std::remove((cocos2d::FileUtils::getInstance()->getWritablePath() + getCommonFileName()).c_str());
        ASSERT_FALSE(existsInWritablePath(getCommonFileName()));
        for (int i = 0; i < kResetCategory; ++i) ASSERT_TRUE(walk.run({tap(PadButton::kDown)})) << walk.failure();
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)})) << walk.failure();
        ASSERT_NE(settings->dialog, nullptr);
        ASSERT_TRUE(walk.run({tap(PadButton::kUp), tap(PadButton::kDecide), idle(kSettingsWalkSettle)}))
            << walk.failure();
        EXPECT_EQ(settings->dialog, nullptr);
        EXPECT_EQ(gameWork->commonData.bgmVolume, 100);
        EXPECT_EQ(gameWork->optionData.moveMode, 0);
        EXPECT_TRUE(existsInWritablePath(getCommonFileName()));
        ConfigData written;
        ASSERT_EQ(written.load(), ConfigData::kLoaded);
        EXPECT_EQ(written.keyBindings[0], makeDefaultKeyBindings()[0]);

        // Cancel leaves for the top page, on Settings.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kSettingsWalkSettle)})) << walk.failure();
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandSettings);
    });
}

TEST(DemoWalkSettingsGLTest, TheStandardSettingsTurnTheirSheetsAndCloseTheMenu) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kSettingsWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        gameWork->optionData.classicUi = 0;
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kY, kSceneMenu, kSettingsWalkLimit), idle(kSettingsWalkSettle)}))
            << walk.failure();
        ASSERT_TRUE(openSettingsFromTop(walk)) << walk.failure();
        auto* settings = apptest::menuHostPage<nsMenu::MenuNodeConfig>();
        ASSERT_NE(settings, nullptr);
        ASSERT_EQ(settings->pages.size(), 4u);
        EXPECT_EQ(settings->currentPage, 0);
        settingsShot("standard");
        expectSettingsLabelsInWindows("standard");

        // L goes round to the last sheet; its controls row starts on the
        // pad page.
        ASSERT_TRUE(walk.run({tap(PadButton::kL), idle(kSettingsWalkSettle * 3)})) << walk.failure();
        EXPECT_EQ(settings->currentPage, 3);
        ASSERT_EQ(settings->pages[3].size(), 3u);
        EXPECT_EQ(settings->pages[3][2].current, 0);
        settingsShot("standard-controls");
        expectSettingsLabelsInWindows("standard controls");

        // Y works as Close: the menu goes and the field comes back.
        ASSERT_TRUE(walk.run({tapUntilScene(PadButton::kY, kSceneField, kSettingsWalkLimit)})) << walk.failure();
    });
}

TEST(DemoWalkSettingsGLTest, TheTitleSettingsShowTheDisplayAndLicencePages) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        auto* settings = openTitleSettings(walk);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getFromTitle(), 1);
        ASSERT_EQ(settings->categories.size(), 4u);
        EXPECT_EQ(settings->categories[0].title, "Display");
        // The display page shows the screen mode, and the window size unless
        // the mode is full screen.
        ASSERT_FALSE(settings->shown.rows.empty());
        EXPECT_EQ(settings->shown.rows.size(), getScreenMode() == kScreenFull ? 1u : 2u);
        settingsShot("display");
        expectSettingsLabelsInWindows("display");

        // The licence page: each of the 17 pages shows its file's text,
        // turned with Right once entered; the LGPL's page shows the
        // licence's own title line where the page writes it.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDown)})) << walk.failure();
        ASSERT_NE(settings->licenceTitle, nullptr);
        EXPECT_EQ(settings->licenceTitle->getString(), "Licences 1/17");
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kSettingsWalkSettle)})) << walk.failure();
        const std::string lgplTitle = firstTextLine(kLgplFile);
        ASSERT_FALSE(lgplTitle.empty()) << kLgplFile;
        int lgplPagesSeen = 0;
        for (int page = 1; page <= nsMenu::MenuNodeConfigSteam::kLicenceCount; ++page) {
            if (page > 1) {
                ASSERT_TRUE(walk.run({tap(PadButton::kRight)})) << walk.failure();
            }
            const std::string name = "licence-" + std::to_string(page);
            EXPECT_EQ(settings->licenceTitle->getString(), "Licences " + std::to_string(page) + "/17");
            cocos2d::Label* text = licencePageLabel(*settings);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_EQ(text->getString(), readTextFile(nsMenu::licenceFileName(page - 1))) << name;
            cocos2d::Image* picture = settingsShot(name.c_str());
            ASSERT_NE(picture, nullptr);
            expectSettingsLabelsInWindows(name.c_str());
            if (text->getString().find(lgplTitle + "\n") == std::string::npos) continue;
            ++lgplPagesSeen;
            EXPECT_TRUE(shotShowsLine(picture, *settings->licenceView, *text, lgplTitle))
                << name << ": the LGPL's title line is not drawn where the page writes it";
        }
        EXPECT_EQ(lgplPagesSeen, 1) << "the LGPL's title line begins one page";
        // Past the last page Right turns nothing.
        ASSERT_TRUE(walk.run({tap(PadButton::kRight)})) << walk.failure();
        EXPECT_EQ(settings->licenceTitle->getString(), "Licences 17/17");

        // Back to the list and out through the last entry, the display
        // settings unchanged: the title comes back, without the settings.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), tap(PadButton::kDown), tap(PadButton::kDecide),
                              idle(kSettingsWalkSettle)}))
            << walk.failure();
        EXPECT_EQ(currentSceneId, kSceneTitle);
        auto* title = apptest::runningLayer<TitleScene>();
        ASSERT_NE(title, nullptr);
        auto* titleMenu = dynamic_cast<TitleMenuMode*>(title->getMode(TitleScene::kTitleMenuMode));
        EXPECT_TRUE(titleMenu == nullptr || titleMenu->getSettingsPage() == nullptr);
    });
}

}  // namespace
