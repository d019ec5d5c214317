// A lost fight in the demo, as a player who only waits meets it: the bramble
// mite bites Pell until he falls, the battle ends, and the field waits over
// Lantern Row with the figures the street still holds (Pell where the fight
// left him, the mite, Dov by the hedge) to the music of the party's fall;
// decide goes on to the title. With that music, the battle's interface
// picture and its sprite sheet taken from the data, the same walk still
// reaches the title, and each missing file is named once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/flow/BattleOutro.h"
#include "core/state/GameWork.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/output/OutputDriver.h"
#include "tests/app/gl/CapturedSound.h"
#include "tests/app/gl/DefeatWait.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoPlayThroughStops.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace demodefeat {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using apptest::idle;
using apptest::tap;

constexpr int kDefeatSceneLimit = 900;
// Frames for the music to reach the output once the wait has begun.
constexpr int kDefeatMusicFrames = 30;
// The figures the wait shows at least: Pell and the mite.
constexpr int kDefeatFigures = 2;
// Samples across and down the street when counting its colours: more than
// the street's own few show its figures.
constexpr int kDefeatStreetColours = 10;

// The files the second walk takes from the data.
const std::vector<std::string> kDefeatMissing = {SoundFile::bankPath(bflow::kEscapeMusic, SoundFile::kMusic),
                                                 "Localize/en/png/battle_interface.png", "Game/chara/cell/c999.cel"};

// Stands still on Lantern Row until the mite's fight is lost, checks the
// game-over wait and decides on to the title; with `devices`, the wait's
// music must be heard.
void loseTheFight(apptest::PadWalk& walk, mixtest::CaptureFactory* devices) {
    ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kDefeatSceneLimit)) << walk.failure();
    gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
    ASSERT_NE(apptest::startDemoBattle(walk), nullptr) << "no battle layer " << walk.failure();
    FieldContext* field = apptest::demoBattleField();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(apptest::awaitDefeatWait(walk, *field)) << "the fight was not lost " << walk.failure();
    ASSERT_TRUE(walk.run({idle(kDefeatMusicFrames)})) << walk.failure();

    // Still waiting, over the street and its figures, to the fall's music.
    EXPECT_EQ(field->mode, FieldContext::kModeGameOver);
    EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap);
    EXPECT_GE(apptest::defeatFiguresDrawn(*field), kDefeatFigures);
    EXPECT_TRUE(apptest::leaderDrawn(*field)) << "Pell is not drawn";
    EXPECT_GE(apptest::PlayThroughStops::colours(apptest::readRunningScene()), kDefeatStreetColours) << "the street is blank";
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, bflow::kEscapeMusic);
    if (devices != nullptr) {
        platform::audio::CaptureDevice* device = devices->Latest();
        ASSERT_NE(device, nullptr);
        EXPECT_GT(apptest::pumpUntilHeard(device), apptest::kCapturedAudible) << "the wait is silent";
    }

    // Decide: the title.
    ASSERT_TRUE(walk.run({tap(PadButton::kDecide), apptest::waitForScene(kSceneTitle, kDefeatSceneLimit)}))
        << walk.failure();
}

TEST(DemoDefeatGLTest, ALostFightWaitsOverTheStreetToItsMusicThenTheTitle) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    mixtest::CaptureFactory devices;
    WASAPI::SetDeviceFactory(devices.Make());
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        loseTheFight(walk, &devices);
    });
    apptest::DemoLaunch::finish();
}

TEST(DemoDefeatMissingFilesGLTest, WithoutItsMusicAndPicturesTheWaitStillEndsAtTheTitle) {
    // Pictures an earlier test of the process read stay cut in the frame
    // cache: this start reads its own.
    cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
    testsupport::freshLogOnce();
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    launch.missingFilesExpected = true;
    for (const std::string& file : kDefeatMissing) {
        ASSERT_TRUE(testsupport::damageFile(launch.data.path(), file, testsupport::Damage::kRemove, &error)) << error;
    }
    apptest::StderrCapture capture(launch.writable.path() + "/defeat-stderr.txt");
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) { loseTheFight(walk, nullptr); });
    const std::vector<std::string> lines = capture.lines();
    capture.restore();
    apptest::DemoLaunch::finish();
    for (const std::string& file : kDefeatMissing) {
        const auto named = std::count_if(lines.begin(), lines.end(),
                                         [&file](const std::string& line) { return line.find(file) != std::string::npos; });
        EXPECT_EQ(named, 1) << file << " is named " << named << " times:\n" << ::testing::PrintToString(lines);
    }
}

}  // namespace demodefeat
