// The battle mode chosen in the settings changes the demo fight as the
// player meets it: with Pell's item list open, in Wait mode the mite waits
// and Pell keeps his hit points however long the player looks; in Active
// mode the mite goes on biting. In both modes the mite bites while the
// command window itself is open.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace demobattlemode {

using apptest::idle;
using apptest::tap;

constexpr int kModeSceneLimit = 900;
// Frames the player looks at a window: long enough for two of the mite's
// bites (one about every 3.6 s at the default battle speed), short of
// Pell's fall.
constexpr int kModeLookFrames = 450;
constexpr int32_t kModeActive = 0;  // the settings' battle mode values
constexpr int32_t kModeWait = 1;

struct ModeCase {
    const char* name;
    int32_t mode;
    bool listHolds;  // the mite waits while the item list is open
};

// Opens Pell's item list, looks at it, goes back to the command window and
// looks at that, checking Pell's hit points across each look.
void lookAtTheWindows(const ModeCase& c) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kModeSceneLimit)) << walk.failure();
        gameWork->optionData.battleMode = c.mode;
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        BattleWork& w = *battle->scene->work;
        apptest::FightWalk fight(walk, *field, w);

        // The item list: down twice, decide; the player looks.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window";
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), idle(apptest::kFightSettle), tap(PadButton::kDown),
                              idle(apptest::kFightSettle), tap(PadButton::kDecide), idle(apptest::kFightSettle)}))
            << walk.failure();
        ASSERT_EQ(w.commandWindowMode, 2) << c.name << ": the item list did not open";
        const int beforeList = w.unitWord(apptest::kFightPellUnit, apptest::kFightUnitHp);
        ASSERT_TRUE(walk.run({idle(kModeLookFrames)})) << walk.failure();
        const int afterList = w.unitWord(apptest::kFightPellUnit, apptest::kFightUnitHp);
        if (c.listHolds) {
            EXPECT_EQ(afterList, beforeList) << c.name << ": the mite bit while the list was open";
        } else {
            EXPECT_LT(afterList, beforeList) << c.name << ": the mite waited while the list was open";
        }

        // Back to the command window: the mite bites while it is open.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(apptest::kFightSettle)})) << walk.failure();
        ASSERT_EQ(w.commandWindowMode, 0) << c.name << ": the list did not close";
        const int beforeWindow = w.unitWord(apptest::kFightPellUnit, apptest::kFightUnitHp);
        ASSERT_TRUE(walk.run({idle(kModeLookFrames)})) << walk.failure();
        EXPECT_LT(w.unitWord(apptest::kFightPellUnit, apptest::kFightUnitHp), beforeWindow)
            << c.name << ": the mite waited while the command window was open";
    });
}

// One suite a mode: each runs in a program of its own, beside the other.
TEST(DemoBattleWaitModeGLTest, WaitHoldsTheFightWhileAListIsOpen) { lookAtTheWindows({"Wait", kModeWait, true}); }

TEST(DemoBattleActiveModeGLTest, ActiveFightsOnWhileAListIsOpen) { lookAtTheWindows({"Active", kModeActive, false}); }

}  // namespace demobattlemode
