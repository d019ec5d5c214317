// The demo fight is heard: with a capture device in place of the sound card,
// the battle against the bramble mite starts the ordinary battle music from
// the demo data in place of the cottage's, the output carries it, and the
// street's music comes back with the field.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/event/BattleEventStart.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "platform/Thread.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundPort.h"
#include "sound/output/OutputDriver.h"
#include "tests/app/gl/CapturedSound.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/sound/MixTestSupport.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "ui/input/PadButton.h"

namespace demobattlemusic {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using apptest::idle;
using apptest::tap;

constexpr int kMusicSceneLimit = 900;
constexpr int kMusicStartLimit = 120;   // frames for the battle's music request
constexpr int kMusicRendererWait = 2000;  // milliseconds for the output to run
constexpr int kMusicBattleEndLimit = 1500;
constexpr int kMusicChannel = 0;  // the sound port's music channel

TEST(DemoBattleMusicGLTest, TheFightPlaysItsOwnMusic) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    mixtest::CaptureFactory devices;
    WASAPI::SetDeviceFactory(devices.Make());
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kMusicSceneLimit)) << walk.failure();
        ASSERT_TRUE(soundEngineReady) << "the demo data's sound configuration did not start the engine";
        EXPECT_EQ(soundPort()->soundPortState.channels[kMusicChannel].number, demofield::kLanternRowMusic);

        // The battle asks for its music: the music channel plays it.
        // The settings' fastest battle speed: the fight's turns come soonest.
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        ASSERT_NE(apptest::startDemoBattle(walk), nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        for (int frame = 0; frame < kMusicStartLimit &&
                            soundPort()->soundPortState.channels[kMusicChannel].number != bevent::kOrdinaryBattleMusic;
             ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        }
        EXPECT_EQ(soundPort()->soundPortState.channels[kMusicChannel].number, bevent::kOrdinaryBattleMusic);

        // And the output carries it.
        for (int i = 0; i < kMusicRendererWait && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning;
             ++i) {
            platform::thread::sleepMs(1);
        }
        platform::audio::CaptureDevice* device = devices.Latest();
        ASSERT_NE(device, nullptr);
        EXPECT_GT(apptest::pumpUntilHeard(device), apptest::kCapturedAudible) << "the battle is silent";

        // Once the fight is over Lantern Row's music plays again.
        bool back = false;
        for (int frame = 0; frame < kMusicBattleEndLimit && !back; frame += 10) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(9)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        ASSERT_TRUE(walk.run({idle(10)})) << walk.failure();
        EXPECT_EQ(soundPort()->soundPortState.channels[kMusicChannel].number, demofield::kLanternRowMusic);
    });
    apptest::DemoLaunch::finish();
}

}  // namespace demobattlemusic
