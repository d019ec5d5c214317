// A battle event on the demo data: the bramble mite's tech plays battle
// event 0. Its monster sequence keeps tracked point 0 on the bite's target
// (Pell) and marks the event as running; channel 0 of the event scripts
// starts and steps every frame: it takes the event's yellow, keeps circle
// window 0 centred a little above the target's feet and grows it while the
// yellow fades, then resets the windows and ends. The test follows the
// event through the screen's record of the window (kind, centre, radius,
// shown) and the event's colour byte; while it plays, the street stays lit
// (no wall, hedge or cobble goes dark); once the tech's sequence has ended
// the display settings are the field's again; and the battle goes on to its
// end, finding no fault in its data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/BattleLogLines.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/ScratchFolder.h"
#include "ui/input/PadButton.h"

namespace demobattleevent {

using apptest::idle;
using apptest::tap;

constexpr int kEventSceneLimit = 900;
constexpr int kEventStartLimit = 600;  // frames for the mite to cast its tech
constexpr int kEventGrowLimit = 60;    // frames for the circle to open
constexpr int kEventEndLimit = 120;    // frames for the script to end
constexpr int kBattleEndLimit = 1200;

// The event scripts' state in the memory image.
constexpr uint32_t kEventRunning = battleimage::kEventBusyCount;  // the event's running count
constexpr uint32_t kChannel0Active = evimage::kChannels + evimage::kChActive;
constexpr uint32_t kChannel1Active = evimage::kChannels + evimage::kChannelStride + evimage::kChActive;
constexpr uint32_t kEventId = battleimage::kBattleEventId;      // word
constexpr uint32_t kEventFinished = battleimage::kEventFinished;  // counted up when both channels have ended
constexpr uint32_t kColourByte = battleimage::kColourByte;        // the event's colour: bits 5-7 red, green, blue; intensity

// What the demo's event 0 draws.
constexpr int kDemoEvent = 0;
constexpr uint32_t kColourBits = 0xE0;  // of the colour byte: red, green and blue
constexpr uint32_t kYellowBits = 0x60;  // red and green
constexpr int kCircleWindow = 0;
constexpr int kCircleKind = 0;  // a plain circle
// The circle's centre: the target's place on the battle screen (its feet),
// kCircleLift rows up, at the middle of its figure.
constexpr int kBiteTarget = 0;  // Pell, unit 0
constexpr int kCircleLift = 12;
constexpr int kFirstRadius = 8;
constexpr int kLastRadius = 38;
constexpr int kShownRadius = 24;  // wide enough to cover the middle of the window
constexpr int kFadeFrames = 4;    // frames over which the yellow is seen to fade

// Pixels as dark as the unlit screen, counted over the same part of the
// picture: the street's house fronts and hedge stay lit while the event
// recolours their palette row.
size_t darkPixels(cocos2d::Image* shot) {
    if (shot == nullptr) return 0;
    constexpr int kDark = 24;
    const unsigned char* p = shot->getData();
    const size_t pixels = static_cast<size_t>(shot->getWidth()) * static_cast<size_t>(shot->getHeight() * 3 / 4);
    size_t n = 0;
    for (size_t i = 0; i < pixels; ++i, p += 4) n += (p[0] < kDark && p[1] < kDark && p[2] < kDark) ? 1 : 0;
    return n;
}

TEST(DemoBattleEventGLTest, MiteTechPlaysItsEventToTheEnd) {
    testsupport::ScratchFolder logs;
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kEventSceneLimit)) << walk.failure();
        testsupport::freshLogOnce();
        apptest::StderrCapture capture(logs.path() + "battle-stderr.txt");
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        // The walk to the fight has changed maps: the field context is the street's.
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleScreen& screen = scene.screen;

        ASSERT_TRUE(walk.run({idle(2)})) << walk.failure();
        const size_t darkBefore = darkPixels(apptest::sceneShot("event-before", "FIELD_GL_DUMP"));

        // The mite casts its tech: its sequence marks event 0 as running and
        // channel 0 runs its script; channel 1 has none.
        bool started = false;
        for (int frame = 0; frame < kEventStartLimit && !started && field->battle != nullptr; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            started = memoryImage->read8(kEventRunning) != 0 && memoryImage->read8(kChannel0Active) != 0;
        }
        ASSERT_TRUE(started) << "no battle event started";
        EXPECT_EQ(memoryImage->read16(kEventId), kDemoEvent);
        EXPECT_EQ(memoryImage->read8(kChannel1Active), 0);
        EXPECT_NE(scene.work->sequenceRunning, 0) << "the event runs inside the tech's sequence";

        // The circle window opens and grows: the screen record carries its
        // shape, and the event's colour is yellow and fades.
        EXPECT_EQ(memoryImage->read8(kColourByte) & kColourBits, kYellowBits);
        ASSERT_EQ(screen.shapeEnabled[kCircleWindow], 1);
        EXPECT_EQ(screen.shapeSize[kCircleWindow], kFirstRadius);
        // It stands on the bite's target from its first frame on.
        auto expectOnTarget = [&screen] {
            const int targetX = static_cast<int>(memoryImage->read8(battleimage::kUnitScreenX + kBiteTarget));
            const int targetY = static_cast<int>(memoryImage->read8(battleimage::kUnitScreenY + kBiteTarget));
            EXPECT_EQ(screen.shapeX[kCircleWindow], targetX);
            EXPECT_EQ(screen.shapeY[kCircleWindow], targetY - kCircleLift);
        };
        expectOnTarget();
        for (int frame = 0; frame < kEventGrowLimit && screen.shapeSize[kCircleWindow] < kShownRadius; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
        }
        ASSERT_GE(screen.shapeSize[kCircleWindow], kShownRadius) << "the circle did not grow";
        EXPECT_EQ(screen.shapeEnabled[kCircleWindow], 1);
        EXPECT_EQ(screen.shapeKind[kCircleWindow], kCircleKind);
        expectOnTarget();
        const cocos2d::Color4F shown = screen.fixedColour;
        EXPECT_GT(shown.r, 0.0f);
        EXPECT_FLOAT_EQ(shown.g, shown.r);
        EXPECT_FLOAT_EQ(shown.b, 0.0f);
        // The event's colour entries light the street's colours: no wall,
        // hedge or cobble goes dark while it plays.
        cocos2d::Image* during = apptest::sceneShot("event-circle", "FIELD_GL_DUMP");
        const size_t pictureSize = static_cast<size_t>(during->getWidth()) * static_cast<size_t>(during->getHeight());
        EXPECT_LE(darkPixels(during), darkBefore + pictureSize / 100)
            << "the scenery went dark during the event (" << darkBefore << " dark pixels before)";
        ASSERT_TRUE(walk.run({idle(kFadeFrames)})) << walk.failure();
        if (memoryImage->read8(kChannel0Active) != 0) {
            EXPECT_LT(screen.fixedColour.r, shown.r) << "the yellow did not fade";
            EXPECT_GT(screen.shapeSize[kCircleWindow], kShownRadius);
        }

        // The script runs to its end: channel 0 stops at its end byte, the
        // running count is cleared, the last radius was reached and the
        // circle is gone from the screen.
        bool ended = false;
        for (int frame = 0; frame < kEventEndLimit && !ended; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            ended = memoryImage->read8(kChannel0Active) == 0 && memoryImage->read8(kEventRunning) == 0;
        }
        ASSERT_TRUE(ended) << "the battle event did not end";
        EXPECT_EQ(screen.shapeSize[kCircleWindow], kLastRadius);
        ASSERT_TRUE(walk.run({idle(4)})) << walk.failure();
        EXPECT_EQ(screen.shapeEnabled[kCircleWindow], 0);

        // Once the tech's sequence has ended the finished event is torn
        // down: the display settings it changed, its colour among them, are
        // the field's again.
        bool tornDown = false;
        for (int frame = 0; frame < kEventEndLimit && !tornDown; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            tornDown = scene.work->sequenceRunning == 0 && memoryImage->read8(kEventFinished) == 0;
        }
        ASSERT_TRUE(tornDown) << "the tech's sequence did not end";
        EXPECT_NE(memoryImage->read8(kColourByte) & kColourBits, kYellowBits);

        // The battle goes on to its end (decide answers whatever it asks)
        // and the field comes back.
        bool back = false;
        for (int frame = 0; frame < kBattleEndLimit && !back; frame += 10) {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(9)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        EXPECT_EQ(gameWork->commonData.battleActive, 0);
        const std::vector<std::string> lines = capture.lines();
        capture.restore();
        EXPECT_EQ(apptest::battleDataLines(lines), "") << "the fight found faults in its data";
    });
}

}  // namespace demobattleevent
