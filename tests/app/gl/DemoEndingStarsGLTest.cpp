// The high-speed ending draws its stars under the epilogue's lines, so a
// star on a line's rows would show between its letters: from the moment
// the ending starts, while the epilogue rises and once it stands with the
// closing card below it, no star shows on the rows where a line of the
// epilogue is drawn, and stars still stream elsewhere on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "event/engine/SpecialEventScene.h"
#include "event/scenes/SceneSpecialEventEndingHighSpeed.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoEndingRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tools/demodata/DemoEnding.h"

namespace {

constexpr int kStarsEndingVariableInt = 512 + 2 * demoending::kEndingVariable;
// The ending is watched from its start until well after its closing card
// shows (about 12 s in), a picture every few frames.
constexpr int kStarsWatchedFrames = 900;
constexpr int kStarsFramesApart = 10;
// A pixel brighter than this in any colour is drawn; the screen's black
// and the labels' shadows are below it.
constexpr int kStarsDrawn = 48;
// Beside a line, its label's box and its shadow's point of offset, with
// the letters' soft edges: the rest of the line's rows is the sky.
constexpr float kStarsBesideLabel = 2.0f;
// A star's glow (150, 190, 255): far bluer than the lines' white and grey.
constexpr int kStarsGlowBlueOverRed = 60;

struct LineRows {
    cocos2d::Rect label;  // design points, y up
    std::string text;
};

// The epilogue's lines on the screen (blank lines hold spaces only).
std::vector<LineRows> epilogueLinesShown(SceneSpecialEventEndingHighSpeed& ending) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    std::vector<LineRows> lines;
    for (auto& pair : ending.roll.labels) {
        for (cocos2d::Label* label : pair) {
            if (label == nullptr || !label->isVisible()) continue;
            if (label->getString().find_first_not_of(' ') == std::string::npos) continue;
            const cocos2d::Rect box = apptest::screenBox(label);
            if (!box.intersectsRect(screen)) continue;
            lines.push_back({box, label->getString()});
        }
    }
    return lines;
}

// Star pixels on a line's rows: anything drawn beside the label, and a
// star's glow between its letters.
int starPixelsOnLine(cocos2d::Image* shot, const LineRows& line) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const cocos2d::Rect rows(0.0f, line.label.getMinY(), win.width, line.label.size.height);
    const float scale = apptest::shotScale(shot);
    const float besideLeft = (line.label.getMinX() - kStarsBesideLabel) * scale;
    const float besideRight = (line.label.getMaxX() + kStarsBesideLabel) * scale;
    int stars = 0;
    apptest::visitShotPixels(shot, rows, [&](int x, int, int r, int g, int b) {
        const bool beside = static_cast<float>(x) < besideLeft || static_cast<float>(x) > besideRight;
        const bool drawn = std::max({r, g, b}) > kStarsDrawn;
        if ((beside && drawn) || b - r > kStarsGlowBlueOverRed) ++stars;
    });
    return stars;
}

// Star glow off every line's rows: the stars still stream.
int starGlowOffTheLines(cocos2d::Image* shot, const std::vector<LineRows>& lines) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const float scale = apptest::shotScale(shot);
    int glow = 0;
    apptest::visitShotPixels(shot, cocos2d::Rect(0.0f, 0.0f, win.width, win.height), [&](int, int y, int r, int,
                                                                                        int b) {
        const float up = (static_cast<float>(shot->getHeight() - y) - 0.5f) / scale;
        for (const LineRows& line : lines) {
            if (up >= line.label.getMinY() && up <= line.label.getMaxY()) return;
        }
        if (b - r > kStarsGlowBlueOverRed) ++glow;
    });
    return glow;
}

TEST(DemoEndingStarsGLTest, NoStarShowsOnTheRowsOfTheEpiloguesLines) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, apptest::kEndingSceneLimit)) << walk.failure();
        gameWork->playData.vars[kStarsEndingVariableInt] = 1;
        ASSERT_TRUE(walk.run({apptest::waitForScene(kSceneSpecialEvent, apptest::kEndingSceneLimit)}))
            << walk.failure();
        auto* host = apptest::runningLayer<SpecialEventScene>();
        ASSERT_NE(host, nullptr);
        auto* ending = dynamic_cast<SceneSpecialEventEndingHighSpeed*>(host->event.get());
        ASSERT_NE(ending, nullptr);

        int starsOnLines = 0;
        std::string firstOnLine;
        int picturesWithLines = 0;
        int picturesWithStars = 0;
        bool cardSeen = false;
        for (int frame = 0; frame < kStarsWatchedFrames; frame += kStarsFramesApart) {
            ASSERT_TRUE(walk.run({apptest::idle(kStarsFramesApart)})) << walk.failure();
            const std::vector<LineRows> lines = epilogueLinesShown(*ending);
            const std::string name = "ending-stars-" + std::to_string(frame);
            cocos2d::Image* shot = apptest::sceneShot(name.c_str(), "ENDING_GL_DUMP");
            ASSERT_NE(shot, nullptr);
            for (const LineRows& line : lines) {
                if (starPixelsOnLine(shot, line) == 0) continue;
                if (starsOnLines++ == 0) firstOnLine = "frame " + std::to_string(frame) + ", \"" + line.text + "\"";
            }
            picturesWithLines += lines.empty() ? 0 : 1;
            picturesWithStars += starGlowOffTheLines(shot, lines) > 0 ? 1 : 0;
            cardSeen = cardSeen || ending->titleRecord.visible != 0;
        }
        EXPECT_EQ(starsOnLines, 0) << "lines with stars on their rows, the first at " << firstOnLine;
        EXPECT_TRUE(cardSeen) << "the closing card never showed";
        EXPECT_GT(picturesWithLines, kStarsWatchedFrames / kStarsFramesApart / 2) << "the epilogue hardly showed";
        // The stars are held off only while the epilogue passes the
        // screen's middle.
        EXPECT_GT(picturesWithStars, kStarsWatchedFrames / kStarsFramesApart * 3 / 4) << "the stars hardly showed";
    });
}

}  // namespace
