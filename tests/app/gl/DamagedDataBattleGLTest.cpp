// The mite's battle on damaged battle data: the battle data image, the
// monster sequences, the mite's AI script, its tech tables, its effect
// picture and the battle's pictures are all damaged, every other one cut
// short and the rest with bytes flipped (one start of the program, as a
// display test is slow). The battle layer opens over Lantern Row, the fight
// goes on with decide answering whatever it asks, each refusal is logged once
// and the program never stops or saves the game from the fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DamagedDemoFolder.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "ui/input/PadButton.h"

namespace {

using testsupport::Damage;

// Frames the damaged fight runs with decide tapped every ten; it may end
// before, or go on without its foe's moves.
constexpr int kFightFrames = 400;
constexpr int kTapEvery = 10;

class DamagedDataBattleGLTest : public ::testing::Test {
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

TEST_F(DamagedDataBattleGLTest, TheMiteFightRunsOnDamagedBattleData) {
    std::vector<std::string> damaged;
    apptest::addFilesUnder(launch.data.path(), "Game/battle", damaged);
    ASSERT_FALSE(damaged.empty());
    std::string error;
    for (size_t i = 0; i < damaged.size(); ++i) {
        const Damage damage = i % 2 == 0 ? Damage::kCutShort : Damage::kFlipBytes;
        ASSERT_TRUE(testsupport::damageFile(launch.data.path(), damaged[i], damage, &error)) << error;
    }
    apptest::StderrCapture capture(logs.path() + "stderr.txt");
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, apptest::kDamagedSceneLimit)) << walk.failure();
        ASSERT_NE(apptest::startDemoBattle(walk), nullptr) << "no battle layer " << walk.failure();
        // The field context and the autosave are the street's.
        const std::vector<std::string> savesBefore = apptest::saveFiles(launch.writable.path());
        const std::vector<uint8_t> autosave = launch.writable.read(savesBefore.empty() ? "" : savesBefore.front());
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        for (int frame = 0; frame < kFightFrames && field->battle != nullptr; frame += kTapEvery) {
            ASSERT_TRUE(walk.run({apptest::tap(PadButton::kDecide), apptest::idle(kTapEvery - 1)})) << walk.failure();
        }
        EXPECT_EQ(apptest::saveFiles(launch.writable.path()), savesBefore) << "the fight wrote no save";
        if (!savesBefore.empty()) {
            EXPECT_EQ(launch.writable.read(savesBefore.front()), autosave);
        }
    });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    for (const auto& [line, count] : testsupport::repeatedLines(apptest::gameLogLines(lines))) {
        ADD_FAILURE() << count << " times: " << line;
    }
}

}  // namespace
