// Screens of the demo data laid out as a player sees them: the manual's
// texts clear of its glyphs under a real title, the bound keys named to a
// keyboard player, Aunt Hesk's lines within the message window, the
// classic mode select's help bar inside the screen,
// the standard mode select's choices drawn as whole buttons, and a
// 1280 x 720 window covered to its last row.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/AppDelegate.h"
#include "app/intro/OpeManualScene.h"
#include "app/modeselect/BattleModeSelectScene.h"
#include "app/modeselect/ModeSelectSteamScene.h"
#include "core/files/UiTextureCache.h"
#include "core/state/GameWork.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Layout.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "ui/input/GameController.h"
#include "ui/input/VirtualController.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/field/DemoCottage.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/StatusBar.h"

namespace {

// Textures an earlier start-up in this process loaded came from another data
// folder: drop them so this start-up reads its own.
void dropCachedTextures() {
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    for (auto& entry : uiTextureCache) {
        if (entry.second != nullptr) entry.second->release();
        entry.second = nullptr;
    }
}

// A message line shown as stored although it carries its line number: the
// digits and the comma of the file's numbering in front.
bool showsLineNumber(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    return digits > 0 && digits < text.size() && text[digits] == ',';
}

// The rectangle of node in world coordinates.
cocos2d::Rect worldBox(const cocos2d::Node* node) {
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2(0, 0));
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The manual page's texts, its pad glyphs and its key caps (a cap holds the
// key's name), in page order.
struct ManualRows {
    std::vector<const cocos2d::Label*> labels;
    std::vector<const cocos2d::Sprite*> glyphs;
    std::vector<const cocos2d::Node*> keyCaps;
    std::string capText(size_t row) const {
        if (row >= keyCaps.size()) return "";
        for (const cocos2d::Node* child : keyCaps[row]->getChildren()) {
            if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) return label->getString();
        }
        return "";
    }
};
ManualRows manualRows(const OpeManualScene* manual) {
    ManualRows rows;
    if (manual == nullptr || manual->pageNode == nullptr) return rows;
    for (const cocos2d::Node* child : manual->pageNode->getChildren()) {
        if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) rows.labels.push_back(label);
        if (auto* glyph = dynamic_cast<const cocos2d::Sprite*>(child)) rows.glyphs.push_back(glyph);
        if (typeid(*child) == typeid(cocos2d::ui::Layout)) rows.keyCaps.push_back(child);
    }
    return rows;
}

class DemoLayoutGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        dropCachedTextures();
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
    }
    void TearDown() override {
        if (app != nullptr) {
            app->applicationWillTerminate();
            shutdownGame();
            app.reset();
        }
        apptest::DemoLaunch::finish();
    }
    void start() {
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app->runOnePassForTest());
    }
    void show(cocos2d::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        sceneDirector().replaceScene(scene);
        for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app->runOnePassForTest());
    }

    apptest::DemoLaunch launch;
    std::unique_ptr<AppDelegate> app;
};

TEST_F(DemoLayoutGLTest, TheManualShowsItsTitleAndKeepsTextsClearOfTheGlyphs) {
    start();
    show(SceneFlow::createScene(kSceneManual, 0));
    OpeManualScene* manual = apptest::runningLayer<OpeManualScene>();
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(manual->titleLabel, nullptr);
    EXPECT_FALSE(manual->titleLabel->getString().empty());
    EXPECT_FALSE(showsLineNumber(manual->titleLabel->getString())) << manual->titleLabel->getString();

    // No controller is attached and no button pressed: the keys' caps
    // stand where the pad's glyphs would.
    const ManualRows rows = manualRows(manual);
    ASSERT_EQ(rows.labels.size(), 25u);
    ASSERT_EQ(rows.keyCaps.size(), static_cast<size_t>(OpeManualScene::kGlyphRows));
    EXPECT_TRUE(rows.glyphs.empty());
    for (const cocos2d::Label* label : rows.labels) {
        EXPECT_FALSE(label->getString().empty());
        EXPECT_FALSE(showsLineNumber(label->getString())) << label->getString();
        const cocos2d::Rect text = label->getBoundingBox();
        for (const cocos2d::Node* glyph : rows.keyCaps) {
            EXPECT_FALSE(text.intersectsRect(glyph->getBoundingBox())) << "\"" << label->getString() << "\" over a key";
        }
    }
}

TEST_F(DemoLayoutGLTest, TheManualNamesTheBoundKeysToAKeyboardPlayer) {
    start();
    ASSERT_NE(dynamic_cast<GameController*>(&currentVirtualController()), nullptr);

    // A key pressed: the manual names the bound keys, decide X and dash B
    // (the pad's X button is dash).
    platform::input::keyState().keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN);
    platform::input::keyState().keyDown(SDL_SCANCODE_X, SDLK_x);
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(app->runOnePassForTest());
    platform::input::keyState().keyUp(SDL_SCANCODE_X);
    platform::input::keyState().keyUp(SDL_SCANCODE_RETURN);
    show(SceneFlow::createScene(kSceneManual, 0));
    ManualRows rows = manualRows(apptest::runningLayer<OpeManualScene>());
    ASSERT_EQ(rows.keyCaps.size(), static_cast<size_t>(OpeManualScene::kGlyphRows));
    const std::vector<std::string> keys = {"X", "C", "V", "B", "G", "H", "G", "H", "Space", "W", "A", "D", "S"};
    for (size_t row = 0; row < keys.size(); ++row) EXPECT_EQ(rows.capText(row), keys[row]) << "row " << row;
    EXPECT_TRUE(rows.glyphs.empty());
}

TEST_F(DemoLayoutGLTest, AuntHesksLinesFitTheMessageWindow) {
    start();
    // A line starts 32 points into the 480-point window and keeps as much
    // room on its right; the labels are 16 points, in the demo's font.
    constexpr float kMessageWindowWidth = 480.0f;
    constexpr float kMessageLineInset = 32.0f;
    constexpr float kMessageFontSize = 16.0f;
    for (const char* message : {demofield::kKeeperSays, demofield::kKeeperSaysNext, demofield::kKeeperAsks,
                                demofield::kKeeperThanks, demofield::kKeeperSighs, demofield::kKeeperTeaches,
                                demofield::kPellLearned, demofield::kPellFoundTonic, demofield::kChestEmpty}) {
        for (const std::string& line : splitAtBackslash(message)) {
            cocos2d::Label* label = createLabel(line, kMessageFontSize);
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->getContentSize().width, kMessageWindowWidth - 2 * kMessageLineInset) << line;
        }
    }
}

TEST_F(DemoLayoutGLTest, TheClassicModeSelectKeepsItsHelpBarOnTheScreen) {
    start();
    ASSERT_NE(gameWork, nullptr);
    gameWork->optionData.classicUi = 1;
    show(SceneFlow::createScene(kSceneModeSelect, 0));
    ModeSelectSteamScene* page = apptest::runningLayer<ModeSelectSteamScene>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getStatusBar(), nullptr);
    const cocos2d::Layer* help = page->getStatusBar()->helpWindow;
    ASSERT_NE(help, nullptr);
    // The bar's pieces hang down from the window's origin: the box they
    // cover is what shows.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const cocos2d::Node* child : help->getChildren()) {
        if (dynamic_cast<const cocos2d::Sprite*>(child) == nullptr) continue;
        const cocos2d::Rect piece = worldBox(child);
        minX = std::min(minX, piece.getMinX());
        minY = std::min(minY, piece.getMinY());
        maxX = std::max(maxX, piece.getMaxX());
        maxY = std::max(maxY, piece.getMaxY());
    }
    ASSERT_LT(minX, maxX) << "the help window has no picture";
    const cocos2d::Rect box(minX, minY, maxX - minX, maxY - minY);
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    constexpr float kSlack = 0.01f;
    EXPECT_GE(box.getMinY(), visible.getMinY() - kSlack) << "the help bar hangs below the screen";
    EXPECT_LE(box.getMaxY(), visible.getMaxY() + kSlack);
    EXPECT_GT(box.size.height, 0.0f);
    // It rests on the bottom edge, like the bars of the menu pages.
    EXPECT_NEAR(box.getMinY(), visible.getMinY(), 1.0f);
}

// Light pixels (the windows' pale rim, white text) of the picture within box
// (design points, y up).
int lightPixels(cocos2d::Image* picture, const cocos2d::Rect& box) {
    return apptest::countShotPixels(picture, box, [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; });
}

TEST_F(DemoLayoutGLTest, TheStandardModeSelectShowsWholeChoiceButtons) {
    start();
    ASSERT_NE(gameWork, nullptr);
    gameWork->optionData.classicUi = 0;
    show(SceneFlow::createScene(kSceneModeSelect, 0));
    BattleModeSelectScene* page = apptest::runningLayer<BattleModeSelectScene>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getButtons().size(), 2u);
    cocos2d::Image* picture = apptest::sceneShot("mode-select", "MERIDIAN_SHOTS");
    ASSERT_NE(picture, nullptr);
    // Each button is cut in a left and a right piece: both show the
    // window's rim along the button's lower edge, clear of its texts.
    for (const nsMenu::CustomButton* button : page->getButtons()) {
        ASSERT_NE(button, nullptr);
        const cocos2d::Rect box = worldBox(button);
        const cocos2d::Rect leftFoot(box.getMinX() + 30, box.getMinY(), 40, 5);
        const cocos2d::Rect rightFoot(box.getMaxX() - 70, box.getMinY(), 40, 5);
        EXPECT_GT(lightPixels(picture, leftFoot), 40) << "the left piece's lower rim";
        EXPECT_GT(lightPixels(picture, rightFoot), 40) << "the right piece's lower rim";
    }
}

TEST_F(DemoLayoutGLTest, A1280By720WindowIsCoveredToItsLastRow) {
    constexpr int kResolution1280x720 = 5;
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey("resolution", kResolution1280x720);
    store->flush();
    start();
    const cocos2d::Size frame = cocos2d::Director::getInstance()->getOpenGLView()->getFrameSize();
    ASSERT_EQ(frame.width, 1280.0f);
    ASSERT_EQ(frame.height, 720.0f);
    // The logo's white background, fully faded in after four seconds.
    for (int pass = 0; pass < 250; ++pass) ASSERT_TRUE(app->runOnePassForTest());
    cocos2d::Image* picture = cocos2d::utils::readFrame();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getHeight(), 720);
    const auto brightness = [picture](int x, int row) {
        const unsigned char* p = picture->getData() + (static_cast<size_t>(row) * picture->getWidth() + x) * 4;
        return p[0] + p[1] + p[2];
    };
    const int rows[] = {0, 1, picture->getHeight() - 2, picture->getHeight() - 1};
    for (const int x : {2, 640, 1277}) {
        for (const int row : rows) EXPECT_GT(brightness(x, row), 600) << "x " << x << " row " << row;
    }
}

}  // namespace
