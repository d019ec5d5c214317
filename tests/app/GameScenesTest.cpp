#include "app/GameScenes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/SceneFactory.h"

namespace {

TEST(GameScenesTest, StartUpRegistersTheApplicationsOwnScenesOnce) {
    testing::internal::CaptureStderr();
    registerGameScenes();
    registerGameScenes();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a second start-up registers nothing again";

    // The ids app/ builds; the scene folders add theirs.
    const std::set<int> ownBuilders = {
        kSceneNotice,       kSceneLogo,          kSceneTitle,        kSceneLicense,           kSceneCloudSave,
        kSceneResolution,   kSceneManual,        kSceneModeSelect,   kSceneGraphicModeSelect, kSceneUiModeSelect,
        kSceneGallery,      kSceneDelayWorld,    kSceneDelayField,   kSceneDelaySpecialEvent, kSceneMovie,
        kSceneEraSelect,    kSceneDemoMovie,     kSceneEndingMovie,
    };
    for (int id : ownBuilders) EXPECT_TRUE(gameSceneTable().has(id)) << id;
}

}  // namespace
