// The title's clock at rest, in a window of each shape a player may have:
// its face whole on the screen, and none of it under the letters of the
// game's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ClockMode.h"
#include "app/title/TitleCurves.h"
#include "app/title/TitleScene.h"
#include "app/title/Title_Quillon_Mode.h"
#include "core/files/TextureLoader.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/renderer/Image.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/TitleMenuShown.h"
#include "tests/app/gl/WindowShapes.h"

namespace {

// A pixel is covered by a drawing when it is at least half opaque.
constexpr int kCoveredAlpha = 128;

// The clock's face in its picture, in points from the picture's top left:
// the opaque rows wider than a quarter of the widest row (the rod it hangs
// from is narrow). Empty when the picture cannot be read.
cocos2d::Rect clockFaceInPicture(const cocos2d::Size& pictureSize) {
    cocos2d::Image image;
    if (loadTextureWithImage("titleclock.png", image) == nullptr || image.getBitPerPixel() != 32) return {};
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<int> spans(static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.getData()[(static_cast<size_t>(y) * width + x) * 4 + 3] >= kCoveredAlpha) ++spans[y];
        }
    }
    const int widest = *std::max_element(spans.begin(), spans.end());
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        if (spans[y] * 4 <= widest) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        for (int x = 0; x < width; ++x) {
            if (image.getData()[(static_cast<size_t>(y) * width + x) * 4 + 3] < kCoveredAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (right < left) return {};
    const float scale = pictureSize.width / static_cast<float>(width);
    return cocos2d::Rect(left * scale, top * scale, (right - left + 1) * scale, (bottom - top + 1) * scale);
}

// A box of a node's own points (y down from its top) in world points.
cocos2d::Rect worldBoxOf(const cocos2d::Node* node, const cocos2d::Rect& fromTop) {
    const float h = node->getContentSize().height;
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2(fromTop.getMinX(), h - fromTop.getMaxY()));
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(fromTop.getMaxX(), h - fromTop.getMinY()));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Pixels both pictures cover.
int coveredByBoth(cocos2d::Image* a, cocos2d::Image* b) {
    if (a == nullptr || b == nullptr || a->getDataLen() != b->getDataLen()) return -1;
    int both = 0;
    for (ssize_t i = 3; i < a->getDataLen(); i += 4) {
        if (a->getData()[i] >= kCoveredAlpha && b->getData()[i] >= kCoveredAlpha) ++both;
    }
    return both;
}

TEST(TitleClockGLTest, TheClockHangsWholeOnTheScreenAndClearOfTheName) {
    for (const apptest::WindowShape& shape : apptest::kWindowShapes) {
        SCOPED_TRACE(shape.name);
        apptest::DemoLaunch launch;
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        apptest::chooseWindow(shape);
        apptest::runDemoProgram([&](AppDelegate& app) {
            ASSERT_TRUE(apptest::windowIs(shape));
            TitleScene* title = nullptr;
            ASSERT_NO_FATAL_FAILURE(apptest::showTitleMenu(app, &title));
            apptest::readWindowShot(std::string("title-clock-") + shape.name);

            cocos2d::Sprite* clock = static_cast<ClockMode*>(title->getMode(TitleScene::kClockMode))->getSprite();
            ASSERT_NE(clock, nullptr);
            const cocos2d::Rect faceInPicture = clockFaceInPicture(clock->getContentSize());
            ASSERT_GT(faceInPicture.size.width, 0.0f) << "the clock's picture does not read";
            const cocos2d::Rect face = worldBoxOf(clock, faceInPicture);
            cocos2d::Director* director = cocos2d::Director::getInstance();
            const cocos2d::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
            EXPECT_TRUE(screen.containsPoint(face.origin) &&
                        screen.containsPoint(cocos2d::Vec2(face.getMaxX(), face.getMaxY())))
                << "the face spans x " << face.getMinX() << "-" << face.getMaxX() << ", y " << face.getMinY() << "-"
                << face.getMaxY() << " of a screen x " << screen.getMinX() << "-" << screen.getMaxX() << ", y "
                << screen.getMinY() << "-" << screen.getMaxY();

            auto* name = static_cast<Title_Quillon_Mode*>(title->getMode(TitleScene::kTitleQuillonMode));
            std::vector<cocos2d::Node*> strips;
            for (int i = 0; i < kTitleQuillonStrips; ++i) strips.push_back(name->getStrip(i));
            cocos2d::Image* clockAlone = apptest::readNodesAlone({clock});
            cocos2d::Image* nameAlone = apptest::readNodesAlone(strips);
            EXPECT_EQ(coveredByBoth(clockAlone, nameAlone), 0) << "the clock lies under the name's letters";
        });
        apptest::DemoLaunch::finish();
    }
}

}  // namespace
