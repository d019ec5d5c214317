// The program starts on the demo data in a real window; the licence reader,
// the manual, the cloud-save screen and the gallery are each shown in turn
// from the demo files, and a picture of the licence reader shows its panel
// with the page's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "app/extras/CloudSaveLoadScene.h"
#include "app/extras/GalleryScene.h"
#include "app/intro/LicenseScene.h"
#include "app/intro/OpeManualScene.h"
#include "core/files/UiTextureCache.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/ScrollView.h"
#include "platform/store/Store.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/SceneShot.h"
#include "tools/demodata/DemoData.h"

namespace {

// Counts pixels of the picture (rows top to bottom) inside box (design points,
// y up) for which near holds.
template <typename Near>
int countPixels(cocos2d::Image* image, const cocos2d::Rect& box, float scale, float height, Near near) {
    int count = 0;
    const int x0 = std::max(0, static_cast<int>(box.getMinX() * scale));
    const int x1 = std::min(image->getWidth(), static_cast<int>(box.getMaxX() * scale));
    const int y0 = std::max(0, static_cast<int>((height - box.getMaxY()) * scale));
    const int y1 = std::min(image->getHeight(), static_cast<int>((height - box.getMinY()) * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
            if (near(p[0], p[1], p[2])) ++count;
        }
    }
    return count;
}

TEST(ExtrasGLTest, TheExtraScenesRunOnTheDemoData) {
    // Textures an earlier start-up in this process loaded came from another
    // data folder: drop them so this start-up reads its own.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    for (auto& entry : uiTextureCache) {
        if (entry.second != nullptr) entry.second->release();
        entry.second = nullptr;
    }
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    cocos2d::Director* director = cocos2d::Director::getInstance();

    apptest::runDemoProgram([&](AppDelegate& app) {
        for (int frame = 0; frame < 5; ++frame) ASSERT_TRUE(app.runOnePass());

        auto show = [&](int id) {
            cocos2d::Scene* next = SceneFlow::createScene(id, 0);
            ASSERT_NE(next, nullptr) << id;
            sceneDirector().replaceScene(next);
            for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.runOnePass());
        };

        show(kSceneManual);
        ASSERT_NE(apptest::runningLayer<OpeManualScene>(), nullptr);
        EXPECT_NE(cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("ope/Start"), nullptr);

        show(kSceneCloudSave);
        CloudSaveLoadScene* cloud = apptest::runningLayer<CloudSaveLoadScene>();
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->state, CloudScreenState::Unavailable);

        show(kSceneGallery);
        GalleryScene* gallery = apptest::runningLayer<GalleryScene>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->currentMusic, 62);

        show(kSceneLicense);
        LicenseScene* license = apptest::runningLayer<LicenseScene>();
        ASSERT_NE(license, nullptr);
        EXPECT_EQ(license->titleLabel->getString(), "Licenses 1/17");
        ASSERT_NE(license->scrollView, nullptr);
        EXPECT_GT(license->scrollView->getInnerContainerSize().height, 240.0f) << "the demo page is long";

        const cocos2d::Size win = director->getWinSize();
        cocos2d::Image* picture = apptest::readRunningScene();
        ASSERT_NE(picture, nullptr);
        const float scale = static_cast<float>(picture->getWidth()) / win.width;
        const cocos2d::Vec2 o = director->getVisibleOrigin();
        const cocos2d::Size s = director->getVisibleSize();
        const cocos2d::Vec2 centre = o + cocos2d::Vec2(s.width / 2, s.height / 2);
        // The panel's dark grey shows between the text lines; the text is
        // light on it; outside the panel the background is black.
        const cocos2d::Rect panel(centre.x - 220, centre.y - 120, 440, 240);
        const int dark = countPixels(picture, panel, scale, win.height, [](int r, int g, int b) {
            return std::abs(r - 24) <= 6 && std::abs(g - 24) <= 6 && std::abs(b - 24) <= 6;
        });
        const int light = countPixels(picture, panel, scale, win.height,
                                      [](int r, int g, int b) { return r > 180 && g > 180 && b > 180; });
        const float area = panel.size.width * panel.size.height * scale * scale;
        EXPECT_GT(dark, area * 0.4f);
        EXPECT_GT(light, 200);
        const int outside = countPixels(picture, cocos2d::Rect(o.x, o.y + 2, 20, 20), scale, win.height,
                                        [](int r, int g, int b) { return r < 8 && g < 8 && b < 8; });
        EXPECT_GT(outside, 0);
    });
    apptest::DemoLaunch::finish();
}

}  // namespace
