/*
 * Checks that start-up registration leaves a builder for each scene id in a hand-written list, and
 * that registering a second time adds no message to stderr. The list is tied to the enum by its
 * length and by a running count, so raising kSceneIdLast without adding a row here fails the test.
 */
#include "app/GameScenes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "shell/SceneFactory.h"
#include "shell/SceneFlow.h"

namespace {

// Every scene id with its name, so that a failure says which scene lost its
// builder.
constexpr struct {
    SceneId id;
    const char* name;
} kEveryScene[] = {
    {kSceneNotice, "notice"},
    {kSceneLogo, "logo"},
    {kSceneTitle, "title"},
    {kSceneLicense, "license"},
    {kSceneCloudSave, "cloud save"},
    {kSceneResolution, "resolution"},
    {kSceneManual, "manual"},
    {kSceneModeSelect, "mode select"},
    {kSceneGraphicModeSelect, "graphic mode select"},
    {kSceneUiModeSelect, "ui mode select"},
    {kSceneNameEntry, "name entry"},
    {kSceneLoadFromTitle, "load from title"},
    {kSceneResumeFromTitle, "resume from title"},
    {kSceneGallery, "gallery"},
    {kSceneSave, "save"},
    {kSceneWorld, "world"},
    {kSceneField, "field"},
    {kSceneDelayWorld, "delay world"},
    {kSceneDelayField, "delay field"},
    {kSceneDelaySpecialEvent, "delay special event"},
    {kSceneSpecialEvent, "special event"},
    {kSceneOpeningCredits, "opening credits"},
    {kSceneMenu, "menu"},
    {kSceneShop, "shop"},
    {kSceneFormation, "formation"},
    {kSceneStaffRoll, "staff roll"},
    {kSceneClearResultSave, "clear result save"},
    {kSceneMovie, "movie"},
    {kSceneEraSelect, "era select"},
    {kSceneDemoMovie, "demo movie"},
    {kSceneEndingMovie, "ending movie"},
};

TEST(GameScenesTest, StartUpGivesEverySceneIdItsBuilderOnce) {
    // The capture spans both calls, so a complaint from the first registration fails the test as
    // well as one from the second.
    testing::internal::CaptureStderr();
    registerGameScenes();
    registerGameScenes();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a second start-up registers nothing again";

    // The table names ids 1 to the last in order, so none is left out.
    ASSERT_EQ(std::size(kEveryScene), static_cast<size_t>(kSceneIdLast));
    // Raised before each comparison, so the first row has to be kSceneNone + 1: notice is 1, logo
    // 2. A swapped or doubled row shows up here even when the length is right.
    int expected = kSceneNone;
    for (const auto& scene : kEveryScene) {
        EXPECT_EQ(scene.id, ++expected) << scene.name;
        EXPECT_TRUE(gameSceneTable().has(scene.id)) << scene.id << " " << scene.name << " has no builder";
    }
    EXPECT_FALSE(gameSceneTable().has(kSceneNone));
}

}  // namespace
