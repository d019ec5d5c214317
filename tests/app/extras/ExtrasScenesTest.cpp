/*
 * Checks that the extras group builds the right layer for each of its scene ids, and that the demo
 * data writer leaves usable files or reports why it could not. The scene tests run on the shared
 * fixture, while the demo data tests need only a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SceneGroups.h"
#include "app/extras/CloudSaveLoadScene.h"
#include "app/extras/GalleryScene.h"
#include "app/intro/LicenseScene.h"
#include "app/intro/OpeManualScene.h"
#include "engine/renderer/Image.h"
#include "tests/app/ExtrasScenesFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/DemoDataGroups.h"

namespace {

using ExtrasScenesTest = extrastest::ExtrasSceneTest;

TEST_F(ExtrasScenesTest, TheGroupBuildsItsFourScenesAndNoOther) {
    struct Case {
        int id;
        bool (*isLayer)(cocos2d::Node*);
    };
    // dynamic_cast gives null for any other class, so each row checks the actual type of the layer
    // and not just that a layer exists. The lambdas capture nothing, which lets them convert to
    // plain function pointers.
    const Case cases[] = {
        {kSceneLicense, [](cocos2d::Node* n) { return dynamic_cast<LicenseScene*>(n) != nullptr; }},
        {kSceneCloudSave, [](cocos2d::Node* n) { return dynamic_cast<CloudSaveLoadScene*>(n) != nullptr; }},
        {kSceneManual, [](cocos2d::Node* n) { return dynamic_cast<OpeManualScene*>(n) != nullptr; }},
        {kSceneGallery, [](cocos2d::Node* n) { return dynamic_cast<GalleryScene*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        cocos2d::Scene* built = buildExtrasScene(c.id, 0);
        ASSERT_NE(built, nullptr) << c.id;
        // Checked with ASSERT, because the next line reads child 0 and must not run on an empty
        // scene.
        ASSERT_EQ(built->getChildrenCount(), 1) << c.id;
        EXPECT_TRUE(c.isLayer(built->getChildren().at(0))) << c.id;
    }
    // Ids outside the group, including -1, must give null instead of a default scene.
    for (int id = -1; id <= 32; ++id) {
        if (id == kSceneLicense || id == kSceneCloudSave || id == kSceneManual || id == kSceneGallery) continue;
        EXPECT_EQ(buildExtrasScene(id, 0), nullptr) << id;
    }
}

TEST(ExtrasDemoDataTest, WritesTheLicencePagesAndPictures) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeExtrasDemoData(folder.path(), &error)) << error;
    for (int n = 0; n < LicenseScene::kPageCount; ++n) {
        EXPECT_TRUE(std::filesystem::exists(folder.path() + licenseFileName(n))) << n;
    }
    // The loop above proves that no page is missing, and this name proves that the writer does not
    // go on past the last one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "license_018.txt"));
    struct Picture {
        const char* path;
        int width;
        int height;
    };
    // The sizes are lower limits, so a larger picture also passes. Decoding the bytes shows that
    // the file is a real image and not merely present.
    for (const Picture& p : {Picture{"Localize/ja/png/opemanual.png", 192, 192},
                             Picture{"Extension/battle_interface.png", 136, 224}}) {
        const std::vector<uint8_t> bytes = folder.read(p.path);
        cocos2d::Image image;
        ASSERT_TRUE(image.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) << p.path;
        EXPECT_GE(image.getWidth(), p.width) << p.path;
        EXPECT_GE(image.getHeight(), p.height) << p.path;
    }
    const std::string cloudTexts = folder.path() + "Localize/en/msg/cloud_save.txt";
    EXPECT_TRUE(std::filesystem::exists(cloudTexts));
}

TEST(ExtrasDemoDataTest, AFolderThatCannotBeWrittenIsReported) {
    testsupport::ScratchFolder folder;
    // A regular file takes the name that is used as the target folder, so nothing can be created
    // beneath it. The writer must then return false and fill in the message.
    folder.write("blocked", std::string("a file, not a folder"));
    std::string error;
    EXPECT_FALSE(writeExtrasDemoData(folder.path() + "blocked", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
