// The gallery on the demo data, walked with the keyboard only: from the
// title menu into the gallery of a player who has reached an ending, through
// the films, the sketches with their viewer, the endings with one ending's
// page, and the tune box, each page shown from the demo pictures and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/extras/GalleryResultTable.h"
#include "app/extras/GalleryScene.h"
#include "core/state/GameWork.h"
#include "core/tables/StaticTables.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/renderer/Image.h"
#include "menu/gallery/GalleryNodeEndingDetail.h"
#include "menu/gallery/GalleryNodeEndingTop.h"
#include "menu/gallery/GalleryNodeIllustTop.h"
#include "menu/gallery/GalleryNodeSoundTop.h"
#include "menu/gallery/GalleryNodeTop.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGalleryRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/DemoData.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;

constexpr int kGallerySceneLimit = 900;
// The ending the player has reached: "3", row 8 of the ending table.
constexpr int kReachedEndingRow = 8;

// The running scene read back; GALLERY_GL_DUMP names a folder for its picture.
cocos2d::Image* screenshot(const char* name) { return apptest::sceneShot(name, "GALLERY_GL_DUMP"); }

// Pixels of the page named name within box (design points, y up) whose
// colour is within 24 of (r, g, b).
int countColour(const char* name, const cocos2d::Rect& box, int r, int g, int b) {
    return apptest::countShotPixels(screenshot(name), box, [r, g, b](int pr, int pg, int pb) {
        return std::abs(pr - r) <= 24 && std::abs(pg - g) <= 24 && std::abs(pb - b) <= 24;
    });
}

// A box about the middle of the visible area raised by `up`, in design
// points.
cocos2d::Rect centreBox(float width, float height, float up) {
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 c = director->getVisibleOrigin() +
                            cocos2d::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    return cocos2d::Rect(c.x - width / 2, c.y + up - height / 2, width, height);
}

TEST(DemoWalkGalleryGLTest, TheGalleryPagesShowTheDemoData) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;

    apptest::runDemoProgram([&](AppDelegate& app) {
        ASSERT_NE(gameWork, nullptr);
        // The settings remember one ending, as the staff roll leaves them.
        gameWork->commonData.configData.endingsReached = endingTable[kReachedEndingRow].mask;

        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkStartToGallery(walk, kGallerySceneLimit)) << walk.failure();
        GalleryScene* gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        auto* top = dynamic_cast<GalleryNodeTop*>(gallery->currentPage);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->categories[0].enabled);
        EXPECT_EQ(top->figures[0].size(), 3u);
        screenshot("categories");

        // Films: in and out again.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(4)})) << walk.failure();
        EXPECT_EQ(gallery->currentKind, kGalleryMovieTop);
        screenshot("films");
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(4)})) << walk.failure();
        EXPECT_EQ(gallery->currentKind, kGalleryTop);

        // Sketches: the viewer shows the picture over the page.
        ASSERT_TRUE(walk.run({tap(PadButton::kRight), tap(PadButton::kDecide), idle(4), tap(PadButton::kDecide),
                              idle(2)}))
            << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryIllustTop);
        auto* sketches = dynamic_cast<GalleryNodeIllustTop*>(gallery->currentPage);
        ASSERT_NE(sketches, nullptr);
        EXPECT_TRUE(sketches->isViewerOpen());
        // The sketch's day sky along the top of the viewer, its meadow along
        // the foot.
        const cocos2d::Rect sky = centreBox(120, 30, 115);
        EXPECT_GT(countColour("viewer", sky, 104, 160, 222), sky.size.width * sky.size.height) << "the sky";
        const cocos2d::Rect meadow = centreBox(120, 20, -165);
        EXPECT_GT(countColour("viewer", meadow, 88, 124, 58), meadow.size.width * meadow.size.height) << "the meadow";
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(2)})) << walk.failure();
        EXPECT_FALSE(sketches->isViewerOpen());
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(4)})) << walk.failure();
        EXPECT_EQ(gallery->currentKind, kGalleryTop);

        // Endings: down the list to the one reached, then its page.
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), tap(PadButton::kDecide), idle(4)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryEndingTop);
        for (int row = 0; row < kReachedEndingRow; ++row) ASSERT_TRUE(walk.run({tap(PadButton::kDown)}));
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(4)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryEndingDetail);
        EXPECT_EQ(galleryEndingIndex, kReachedEndingRow);
        EXPECT_EQ(gallery->bannerLabel->getString(), "Cinder Ford Alight");
        auto* detail = dynamic_cast<GalleryNodeEndingDetail*>(gallery->currentPage);
        ASSERT_NE(detail, nullptr);
        // The picture window: the ending picture at 0.6 of its size, its
        // river across the lower part.
        const cocos2d::Director* director = cocos2d::Director::getInstance();
        const cocos2d::Vec2 origin = director->getVisibleOrigin();
        const float left = origin.x + (director->getVisibleSize().width - 480) / 2;
        const cocos2d::Rect river(left + 20, origin.y + 113, 200, 14);
        EXPECT_GT(countColour("ending", river, 45, 85, 140), 4000) << "the ending picture in its window";
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(4)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGalleryEndingTop);
        EXPECT_EQ(dynamic_cast<GalleryNodeEndingTop*>(gallery->currentPage)->getFocusedItem(), kReachedEndingRow);
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(4)})) << walk.failure();

        // The tune box: the first track starts through the sound port.
        ASSERT_TRUE(walk.run({tap(PadButton::kLeft), tap(PadButton::kDecide), idle(4)})) << walk.failure();
        ASSERT_EQ(gallery->currentKind, kGallerySoundTop);
        EXPECT_EQ(gallery->currentMusic, -1) << "no gallery music over the tune box";
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide)})) << walk.failure();
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x80) << "the track starts at full level";
        screenshot("tunes");
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(2), tap(PadButton::kCancel), idle(4)}))
            << walk.failure();
        EXPECT_EQ(gallery->currentKind, kGalleryTop);
        EXPECT_EQ(gallery->currentMusic, GalleryScene::kGalleryMusic);
    });
    apptest::DemoLaunch::finish();
}

}  // namespace
