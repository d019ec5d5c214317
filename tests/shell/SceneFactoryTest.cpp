/*
 * Checks the table that maps scene ids to builder functions, with optional overlays laid on top of
 * what the builders return. The builders here mark their scenes or fail on purpose, so a test can
 * tell which one ran and with what arguments. Three outcomes are kept apart: a registered builder
 * gives its scene, a valid id without a builder gives a placeholder, and a bad id or a failed
 * builder gives null.
 */
#include "shell/SceneFactory.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Scene.h"
#include "shell/PlaceholderScene.h"
#include "tests/ui/EngineScene.h"

namespace {

// Builders that mark their scene with the id and argument they were given.
cocos2d::Scene* taggedScene(int id, int argument) {
    cocos2d::Scene* scene = cocos2d::Scene::create();
    // One number carries both values: shop is id 24, so argument 2 gives 24002. Arguments have to
    // stay below 1000 for this to be unambiguous.
    if (scene != nullptr) scene->setTag(id * 1000 + argument);
    return scene;
}
// Sets no tag, so its scenes cannot be mistaken for those of taggedScene.
cocos2d::Scene* otherScene(int, int) { return cocos2d::Scene::create(); }
cocos2d::Scene* failingScene(int, int) { return nullptr; }
// Scenes whose one layer stands at z 0, as sceneWithLayer makes them.
cocos2d::Scene* layeredScene(int, int) { return sceneWithLayer(cocos2d::Node::create()); }
// Overlays: one marked with the scene's child count when it was laid, and
// one that has nothing to add.
cocos2d::Node* countingOverlay(cocos2d::Scene* scene) {
    cocos2d::Node* node = cocos2d::Node::create();
    if (node != nullptr) node->setTag(static_cast<int>(scene->getChildrenCount()));
    return node;
}
cocos2d::Node* emptyOverlay(cocos2d::Scene*) { return nullptr; }

using SceneFactoryTest = uitest::EngineScene;

TEST_F(SceneFactoryTest, AnIdWithABuilderBuildsItsSceneAndOneWithoutGetsThePlaceholder) {
    SceneBuilderTable table;
    ASSERT_TRUE(table.add(kSceneField, taggedScene));
    EXPECT_TRUE(table.has(kSceneField));
    // has() reports registered builders only. It is false for the world scene, although build()
    // below still returns something for it.
    EXPECT_FALSE(table.has(kSceneWorld));

    cocos2d::Scene* field = table.build(kSceneField, 7);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getTag(), kSceneField * 1000 + 7);

    cocos2d::Scene* world = table.build(kSceneWorld, 3);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->getChildrenCount(), 1);
    // The placeholder is a layer inside the returned scene, not the scene itself, so it is found
    // as the first child.
    auto* placeholder = dynamic_cast<PlaceholderScene*>(world->getChildren().at(0));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getSceneId(), kSceneWorld);
    EXPECT_EQ(placeholder->getArgument(), 3);
}

TEST_F(SceneFactoryTest, ASecondBuilderForOneIdIsRefusedWithALogLine) {
    SceneBuilderTable table;
    ASSERT_TRUE(table.add(kSceneShop, taggedScene));
    // The refusal is logged to stderr; capturing it lets the test check that the line names the
    // id.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.add(kSceneShop, otherScene));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("scene 24 already has a builder"), std::string::npos) << log;
    // The first builder stays.
    cocos2d::Scene* shop = table.build(kSceneShop, 2);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTag(), kSceneShop * 1000 + 2);
}

TEST_F(SceneFactoryTest, IdsOutsideTheFlowAndNullBuildersAreRefused) {
    SceneBuilderTable table;
    // One negative id and the two values just outside the valid range. For these build() returns
    // null, not the placeholder that a valid id without a builder gets.
    for (int id : {-1, 0, kSceneIdLast + 1}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.add(id, taggedScene)) << id;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << id;
        EXPECT_FALSE(table.has(id)) << id;
        EXPECT_EQ(table.build(id, 0), nullptr) << id;
    }
    testing::internal::CaptureStderr();
    // The id is valid here, so the null builder alone is the reason for the refusal. Accepting it
    // would make has() true for an id that cannot be built.
    EXPECT_FALSE(table.add(kSceneMenu, nullptr));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(table.has(kSceneMenu));
}

TEST_F(SceneFactoryTest, AnOverlayIsLaidOverItsIdsBuiltScenesOnly) {
    SceneBuilderTable table;
    ASSERT_TRUE(table.add(kSceneField, layeredScene));
    ASSERT_TRUE(table.add(kSceneWorld, layeredScene));
    ASSERT_TRUE(table.add(kSceneMenu, layeredScene));
    ASSERT_TRUE(table.addOverlay(kSceneField, countingOverlay));
    ASSERT_TRUE(table.addOverlay(kSceneWorld, emptyOverlay));

    cocos2d::Scene* field = table.build(kSceneField, 0);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getChildrenCount(), 2);
    cocos2d::Node* overlay = field->getChildren().at(1);
    // The overlay's tag is the child count it saw. A 1 means the layer was already there, so an
    // overlay can rely on the finished scene.
    EXPECT_EQ(overlay->getTag(), 1) << "laid once the builder's layer was in the scene";
    EXPECT_GT(overlay->getLocalZOrder(), field->getChildren().at(0)->getLocalZOrder()) << "drawn over the layer";
    // An overlay function may return null; the scene then comes back with its one layer and the
    // build does not fail.
    EXPECT_EQ(table.build(kSceneWorld, 0)->getChildrenCount(), 1) << "an overlay with nothing to add";
    EXPECT_EQ(table.build(kSceneMenu, 0)->getChildrenCount(), 1) << "an id without an overlay";

    // Too low, too high, and an id that already has an overlay: each is refused with a log line.
    for (int id : {0, kSceneIdLast + 1, static_cast<int>(kSceneField)}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.addOverlay(id, countingOverlay)) << id;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << id;
    }
    EXPECT_EQ(table.build(kSceneField, 0)->getChildrenCount(), 2) << "a refused second overlay adds nothing";
}

TEST_F(SceneFactoryTest, AFailedBuildGivesNoSceneRatherThanThePlaceholder) {
    SceneBuilderTable table;
    ASSERT_TRUE(table.add(kSceneFormation, failingScene));
    // Null is passed on so that the caller can tell a failed build from an id that has no builder
    // yet.
    EXPECT_EQ(table.build(kSceneFormation, 0), nullptr);
}

}  // namespace
