// The in-game menu as a player meets it on the demo data, in both looks:
// every page shows real texts (no message line with its number in front,
// no line the demo lacks), the windows are whole pictures without lines
// across them, the Save and Quit question keeps the label of the button
// that has the focus, the key window shows the pad buttons' glyphs, every
// label in sight lies inside the window it is written on, and a help line
// comes out whole.
// LOOK_GL_DUMP names a folder for a picture of each stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/saveload/SaveLoadPage.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/StateMachine.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;

constexpr int kLookWalkLimit = 900;
// Frames for the pages' one-frame hand-overs and their slides.
constexpr int kLookWalkSettle = 30;
// The play time of the running game when the walk opens the menu: an
// hour, which the Save and Quit question shows as 01:00 (the clock runs on
// for the few seconds of the walk).
constexpr int64_t kLookWalkPlayTime = 3600;

// A stop's picture (kept under LOOK_GL_DUMP when set).
cocos2d::Image* lookShot(const std::string& stop) { return apptest::sceneShot(stop.c_str(), "LOOK_GL_DUMP"); }

// The labels in sight that show a message line's number ("32,Equipment")
// or a line the demo data does not have.
std::vector<std::string> rawMessageLabels() {
    std::vector<std::string> raw;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label == nullptr || !label->isVisible()) return;
        const std::string& text = label->getString();
        size_t digits = 0;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) ++digits;
        const bool numbered = digits > 0 && digits < text.size() && text[digits] == ',';
        if (numbered || text.find("Demo line") != std::string::npos || text.find("Demo text") != std::string::npos) {
            raw.push_back(text);
        }
    });
    return raw;
}

// A box of the picture in its pixels (rows top to bottom) from a node's
// box in the running scene, shrunk by inset points on every side.
struct LookBox {
    int x0, y0, x1, y1;
};
LookBox lookBoxOf(cocos2d::Node* node, cocos2d::Image* picture, float inset) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const float scale = static_cast<float>(picture->getWidth()) / win.width;
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 low = node->convertToWorldSpace(cocos2d::Vec2(inset, inset));
    const cocos2d::Vec2 high = node->convertToWorldSpace(cocos2d::Vec2(size.width - inset, size.height - inset));
    return {static_cast<int>(low.x * scale), static_cast<int>((win.height - high.y) * scale),
            static_cast<int>(high.x * scale), static_cast<int>((win.height - low.y) * scale)};
}

int lookBrightness(cocos2d::Image* picture, int x, int y) {
    const unsigned char* p = picture->getData() + (static_cast<size_t>(y) * picture->getWidth() + x) * 4;
    return (p[0] + p[1] + p[2]) / 3;
}

// Pixels of the box brighter than light (0..255).
int brightPixels(cocos2d::Image* picture, const LookBox& box, int light) {
    int count = 0;
    for (int y = std::max(0, box.y0); y < std::min(picture->getHeight(), box.y1); ++y) {
        for (int x = std::max(0, box.x0); x < std::min(picture->getWidth(), box.x1); ++x) {
            if (lookBrightness(picture, x, y) > light) ++count;
        }
    }
    return count;
}

int lookBoxArea(const LookBox& box) { return std::max(0, box.x1 - box.x0) * std::max(0, box.y1 - box.y0); }

// The sprites of the running scene drawn with the named frame's picture
// and texels, in scene order.
std::vector<cocos2d::Sprite*> spritesOfFrame(const std::string& frameName) {
    std::vector<cocos2d::Sprite*> found;
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) return found;
    forEachNodeRecursive(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
        if (sprite != nullptr && sprite->isVisible() && sprite->getTexture() == frame->getTexture() &&
            sprite->getTextureRect().equals(frame->getRect())) {
            found.push_back(sprite);
        }
    });
    return found;
}

// The glyph's middle as a string of light and dark pixels, to tell glyphs apart.
std::string glyphPattern(cocos2d::Image* picture, const LookBox& box) {
    std::string pattern;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) pattern += lookBrightness(picture, x, y) > 200 ? '#' : '.';
    }
    return pattern;
}

// Every label in sight is written inside its window.
void expectLabelsInWindows(const std::string& stop) {
    const std::vector<apptest::LabelOutside> outside = apptest::labelsOutsideTheirWindows();
    EXPECT_TRUE(outside.empty()) << stop << ": labels past their window's edge:\n"
                                 << apptest::describeLabelsOutside(outside);
}

// Frames for a help line of the status bar to come out whole (30 letters
// a second).
constexpr int kLookHelpLineFrames = 120;

class DemoWalkMenuLookGLTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        walk = std::make_unique<apptest::PadWalk>(*app);
        ASSERT_TRUE(apptest::walkSavedGameToCottage(*walk, kLookWalkLimit)) << walk->failure();
        ASSERT_NE(gameWork, nullptr);
    }
    void TearDown() override {
        walk.reset();
        if (app != nullptr) {
            app->applicationWillTerminate();
            shutdownGame();
            app.reset();
        }
        apptest::DemoLaunch::finish();
    }

    // Opens the menu over the field in the look asked for.
    bool openMenu(bool classic) {
        gameWork->optionData.classicUi = classic ? 1 : 0;
        return walk->run({tapUntilScene(PadButton::kY, kSceneMenu, kLookWalkLimit), idle(kLookWalkSettle)});
    }

    apptest::DemoLaunch launch;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<apptest::PadWalk> walk;
};

TEST_F(DemoWalkMenuLookGLTest, TheStandardMenuShowsRealTextsAndWholeWindows) {
    gameWork->commonData.names.playTimeSeconds = kLookWalkPlayTime;
    ASSERT_TRUE(openMenu(false)) << walk->failure();
    EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << "top page";
    expectLabelsInWindows("standard top page");

    // The top page's third party frame is empty (Pell walks alone): its
    // inside is an even window, crossed by no line.
    cocos2d::Image* top = lookShot("standard-top");
    ASSERT_NE(top, nullptr);
    const std::vector<cocos2d::Sprite*> frames = spritesOfFrame("menu/CharaStatusFrame");
    ASSERT_GE(frames.size(), 3u);
    cocos2d::Sprite* empty = frames.front();
    for (cocos2d::Sprite* frame : frames) {
        if (frame->convertToWorldSpace(cocos2d::Vec2::ZERO).y < empty->convertToWorldSpace(cocos2d::Vec2::ZERO).y) {
            empty = frame;
        }
    }
    const LookBox inside = lookBoxOf(empty, top, 8.0f);
    ASSERT_GT(lookBoxArea(inside), 1000);
    EXPECT_EQ(brightPixels(top, inside, 150), 0) << "a line crosses the empty window";

    struct Stop {
        int command;
        const char* name;
    };
    const Stop pages[] = {
        {nsMenu::kCommandEquipment, "standard-equipment"}, {nsMenu::kCommandItems, "standard-items"},
        {nsMenu::kCommandTechs, "standard-techs"},         {nsMenu::kCommandPartyOrder, "standard-party"},
        {nsMenu::kCommandSettings, "standard-settings"},
    };
    for (const Stop& stop : pages) {
        ASSERT_TRUE(apptest::openTopCommand(*walk, stop.command, kLookWalkSettle))
            << stop.name << ": " << walk->failure();
        lookShot(stop.name);
        EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << stop.name;
        expectLabelsInWindows(stop.name);
        ASSERT_TRUE(apptest::backToTopPage(*walk, kLookWalkSettle)) << stop.name << ": " << walk->failure();
    }

    // Save and Quit opens on its question with the focus on "No"; Left
    // moves it to "Yes", whose label shows inside the focus frame.
    ASSERT_TRUE(apptest::openTopCommand(*walk, nsMenu::kCommandSaveAndQuit, kLookWalkSettle)) << walk->failure();
    auto* page = apptest::menuHostPage<nsMenu::SaveLoadPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->confirmOpen);
    EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << "save and quit";
    ASSERT_EQ(page->summaries.size(), 1u);
    EXPECT_TRUE(apptest::sceneShowsText("01:00")) << "the play time of the game being saved";
    ASSERT_TRUE(walk->run({tap(PadButton::kLeft), idle(kLookWalkSettle)})) << walk->failure();
    ASSERT_NE(page->confirmManager, nullptr);
    ASSERT_EQ(page->confirmManager->getFocus(), 0);
    nsMenu::CustomButton* yes = nullptr;
    if (nsStateMachine::State* state = page->confirmManager->getState(0)) yes = state->getWidget();
    ASSERT_NE(yes, nullptr);
    cocos2d::Image* confirm = lookShot("standard-save-and-quit");
    ASSERT_NE(confirm, nullptr);
    const LookBox middle = lookBoxOf(yes, confirm, 6.0f);
    const int lit = brightPixels(confirm, middle, 200);
    EXPECT_GT(lit, 10) << "the focused button's label is hidden";
    EXPECT_LT(lit, lookBoxArea(middle) / 2) << "the focus frame covers the button";
    ASSERT_TRUE(walk->run({tap(PadButton::kCancel), idle(kLookWalkSettle)})) << walk->failure();
}

TEST_F(DemoWalkMenuLookGLTest, TheClassicMenuAndItsKeyWindowShowRealTextsAndGlyphs) {
    ASSERT_TRUE(openMenu(true)) << walk->failure();
    ASSERT_TRUE(walk->run({idle(kLookHelpLineFrames)})) << walk->failure();
    lookShot("classic-top");
    EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << "top page";
    expectLabelsInWindows("classic top page");
    // Every text of the classic top page is written on a window (the play
    // time and the gold on the lower one).
    EXPECT_EQ(apptest::labelsOnNoWindow(), std::vector<std::string>{}) << "classic top page";
    EXPECT_TRUE(apptest::sceneShowsText("Change what the party carries into a fight.")) << "the help line is cut";
    // The settings command's help line, reached with the cursor, comes out
    // whole too.
    ASSERT_TRUE(walk->run({tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDown),
                           idle(kLookHelpLineFrames)}))
        << walk->failure();
    EXPECT_TRUE(apptest::sceneShowsText("Change how the game looks, sounds and plays.")) << "the help line is cut";
    const std::pair<int, const char*> pages[] = {
        {nsMenu::kCommandEquipment, "classic-equipment"},
        {nsMenu::kCommandItems, "classic-items"},
        {nsMenu::kCommandTechs, "classic-techs"},
        {nsMenu::kCommandPartyOrder, "classic-party"},
    };
    for (const auto& [command, name] : pages) {
        ASSERT_TRUE(apptest::openTopCommand(*walk, command, kLookWalkSettle)) << name << ": " << walk->failure();
        lookShot(name);
        EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << name;
        expectLabelsInWindows(name);
        ASSERT_TRUE(apptest::backToTopPage(*walk, kLookWalkSettle)) << name << ": " << walk->failure();
    }

    // Settings, the controls category, its keyboard row: the key window
    // lists the functions with their keys and the pad buttons' glyphs.
    ASSERT_TRUE(apptest::openTopCommand(*walk, nsMenu::kCommandSettings, kLookWalkSettle)) << walk->failure();
    ASSERT_TRUE(walk->run({tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDecide),
                           idle(kLookWalkSettle), tap(PadButton::kDown), tap(PadButton::kDown), tap(PadButton::kDown),
                           tap(PadButton::kDecide), idle(kLookWalkSettle)}))
        << walk->failure();
    cocos2d::Image* keys = lookShot("classic-keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(rawMessageLabels(), std::vector<std::string>{}) << "key window";
    expectLabelsInWindows("key window");

    // Each face and shoulder button's glyph shows its own letter: light
    // strokes on the cap, and no two glyphs alike.
    std::set<std::string> patterns;
    for (const char* glyph : {"menu/BtnA", "menu/BtnB", "menu/BtnY", "menu/BtnX", "menu/BtnL", "menu/BtnR"}) {
        const std::vector<cocos2d::Sprite*> shown = spritesOfFrame(glyph);
        ASSERT_FALSE(shown.empty()) << glyph;
        const float quarter = shown.front()->getContentSize().width / 4;
        const LookBox centre = lookBoxOf(shown.front(), keys, quarter);
        const int lit = brightPixels(keys, centre, 200);
        EXPECT_GT(lit, 2) << glyph << " shows no letter";
        EXPECT_LT(lit, lookBoxArea(centre) * 3 / 4) << glyph << " is a blank box";
        patterns.insert(glyphPattern(keys, centre));
    }
    EXPECT_EQ(patterns.size(), 6u) << "glyphs look alike";
}

}  // namespace
