// The whole program on damaged demo data. Every file the field, the battle,
// the world, the special events and the music read is cut short (or has
// bytes flipped), and the program still shows the title and the field, logs
// each refusal once and keeps no save of a game whose files it refused. A
// folder written by an older build (Lantern Row without its script and its
// music) starts, shows the street and says once what it lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/FieldScene.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DamagedDemoFolder.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace {

using testsupport::Damage;

// Frames the field runs on its damaged map after it opened.
constexpr int kDamagedFieldFrames = 300;
constexpr int kDoorWalkFrames = 400;  // the leader walks from mid-floor to the west door
constexpr int kDoorHoldStep = 6;
constexpr int kRowBrightnessFull = 15;
// Frames the walk to the field waits after each tap.
constexpr int kDamagedSettleFrames = 10;

// What an older build of the demo writer left out: Lantern Row's script
// and its music.
const char* const kRowScript = "Game/field/atel/Atel_0001.dat";
const char* const kRowMusic = "Sound/BGM/BGM_03.sab";

// From the start to the field on damaged data: past the logo to the title,
// then New Game and whichever of the manual and the mode select show (a
// damaged title may open its menu at once), tapping decide, and the mode
// select's start row; the opening's credits pass untouched.
bool walkDamagedStartToField(apptest::PadWalk& walk) {
    using apptest::kDamagedSceneLimit;
    if (!walk.run({apptest::waitForScene(kSceneLogo, kDamagedSceneLimit),
                   apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kDamagedSceneLimit)})) {
        return false;
    }
    const int limit = walk.frames() + 2 * kDamagedSceneLimit;
    while (walk.frames() < limit) {
        if (currentSceneId == kSceneField) return true;
        const bool stepped = currentSceneId == kSceneModeSelect
                                 ? walk.run({apptest::tap(PadButton::kDown), apptest::tap(PadButton::kDown),
                                             apptest::tap(PadButton::kDown), apptest::tap(PadButton::kDecide),
                                             apptest::idle(10)})
                             : currentSceneId == kSceneOpeningCredits
                                 ? walk.run({apptest::idle(1)})  // a button would leave the credits
                                 : walk.run({apptest::tap(PadButton::kDecide)});
        if (!stepped) return false;
        // The field may show only a few frames before the opening's credits:
        // no key is tapped while a scene may lead there.
        for (int frame = 0; frame < kDamagedSettleFrames && currentSceneId != kSceneField; ++frame) {
            if (!walk.run({apptest::idle(1)})) return false;
        }
    }
    return false;
}

int linesWith(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

class DamagedDataGLTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        testsupport::freshLogOnce();
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
        launch.missingFilesExpected = true;
    }
    void TearDown() override { apptest::DemoLaunch::finish(); }

    apptest::DemoLaunch launch;
    testsupport::ScratchFolder logs;
};

TEST_P(DamagedDataGLTest, EveryGameFileDamagedStillReachesTheTitleAndTheField) {
    const std::vector<std::string> damaged = apptest::gameDataFiles(launch.data.path());
    ASSERT_FALSE(damaged.empty());
    std::string error;
    for (const std::string& file : damaged) {
        ASSERT_TRUE(testsupport::damageFile(launch.data.path(), file, GetParam(), &error)) << error;
    }
    apptest::StderrCapture capture(logs.path() + "stderr.txt");
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        EXPECT_TRUE(walkDamagedStartToField(walk)) << walk.failure() << " scene " << currentSceneId;
        EXPECT_TRUE(walk.run({apptest::idle(kDamagedFieldFrames)})) << walk.failure();
    });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    for (const auto& [line, count] : testsupport::repeatedLines(apptest::gameLogLines(lines))) {
        ADD_FAILURE() << count << " times: " << line;
    }
    // Bytes flipped inside files of the right size and form cannot be told
    // from whole ones, so only the damage the game notices keeps the game
    // from being saved.
    if (GetParam() != Damage::kFlipBytes) {
        EXPECT_EQ(apptest::saveFiles(launch.writable.path()), std::vector<std::string>{})
            << "a game started on damaged data is not saved";
    }
}

TEST_F(DamagedDataGLTest, AnOlderFolderShowsLanternRowAndSaysOnceWhatItLacks) {
    std::string error;
    for (const char* file : {kRowScript, kRowMusic}) {
        ASSERT_TRUE(testsupport::damageFile(launch.data.path(), file, Damage::kRemove, &error)) << error;
    }
    apptest::StderrCapture capture(logs.path() + "stderr.txt");
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkNewGameToField(walk, apptest::kDamagedSceneLimit)) << walk.failure();
        const std::vector<uint8_t> cottageSave = launch.writable.read(getSaveFileName(kAutoSaveSlot));
        EXPECT_FALSE(cottageSave.empty()) << "the cottage is whole: its entry autosaves";

        // West along the leader's row to the door: Lantern Row opens without
        // anyone on it, and its entry keeps the cottage's autosave.
        for (int frame = 0; frame < kDoorWalkFrames && gameWork->playData.mapId != demofield::kLanternRowMap;
             frame += kDoorHoldStep) {
            ASSERT_TRUE(walk.run({apptest::hold(PadButton::kLeft, kDoorHoldStep)})) << walk.failure();
        }
        ASSERT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap);
        for (int frame = 0; frame < kDamagedFieldFrames && gameWork->playData.brightness != kRowBrightnessFull;
             ++frame) {
            ASSERT_TRUE(walk.run({apptest::idle(1)})) << walk.failure();
        }
        EXPECT_EQ(gameWork->playData.brightness, kRowBrightnessFull);
        auto* field = apptest::runningLayer<FieldScene>();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->fieldContext, nullptr);
        ASSERT_NE(field->fieldContext->fieldMap, nullptr);
        EXPECT_EQ(field->fieldContext->fieldMap->layerSet.layerWidth[0], demofield::kLanternRowWidth);
        EXPECT_TRUE(walk.run({apptest::idle(kDamagedFieldFrames)})) << walk.failure();
        EXPECT_EQ(launch.writable.read(getSaveFileName(kAutoSaveSlot)), cottageSave)
            << "a map without its script is not autosaved on";
    });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    EXPECT_EQ(linesWith(lines, kRowScript), 1);
    EXPECT_EQ(linesWith(lines, kRowMusic), 1);
    for (const auto& [line, count] : testsupport::repeatedLines(apptest::gameLogLines(lines))) {
        ADD_FAILURE() << count << " times: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedDataGLTest, ::testing::Values(Damage::kCutShort, Damage::kFlipBytes),
                         apptest::damageParamName);

}  // namespace
