// The demo fight on a busy machine: every frame arrives late and carries
// several of the battle's logic steps. A key pressed and let go within such
// a frame still reaches the battle's input once: down moves Pell's command
// cursor one row and up brings it back, decide on Attack opens the target
// (it does not also confirm it), decide on the mite strikes it once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "field/context/FieldContext.h"
#include "platform/input/Input.h"
#include "platform/input/KeyState.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"

namespace demobattlelateframes {

using namespace apptest;  // NOLINT(google-build-using-namespace)

constexpr int kLateSceneLimit = 900;
// A late frame: the time of ten logic steps, the most one frame runs (six
// frames a second).
constexpr float kLateFrameSeconds = 10.0f / 60.0f;
// Late frames between two keys: three seconds, a player's pace.
constexpr int kLateFramesBetweenKeys = 18;
// Late frames at most for the blow to land.
constexpr int kLateBlowLimit = 300;

struct LateKey {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
};
constexpr LateKey kLateDown{SDL_SCANCODE_S, SDLK_s};
constexpr LateKey kLateUp{SDL_SCANCODE_W, SDLK_w};
constexpr LateKey kLateDecide{SDL_SCANCODE_X, SDLK_x};

void lateFrames(int count) {
    for (int i = 0; i < count; ++i) cocos2d::Director::getInstance()->drawScene(kLateFrameSeconds);
}

// The key goes down and up again while a late frame is on its way; then
// the player waits three seconds of late frames.
void tapWithinALateFrame(const LateKey& key) {
    platform::input::keyState().keyDown(key.scancode, key.keycode);
    platform::input::keyState().keyUp(key.scancode);
    lateFrames(kLateFramesBetweenKeys);
}

TEST(DemoBattleLateFramesGLTest, AKeyTappedWithinALateFrameReachesTheBattleOnce) {
    playFreshDemoGame([&](AppDelegate&, PadWalk& walk) {
        ASSERT_TRUE(walkSavedGameToLanternRow(walk, kLateSceneLimit)) << walk.failure();
        Battle* battle = startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = demoBattleField();
        ASSERT_NE(field, nullptr);
        BattleWork& w = *battle->scene->work;
        FightWalk fight(walk, *field, w);
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window";
        ASSERT_EQ(w.commandCursor[kFightPell], kFightRowAttack);

        tapWithinALateFrame(kLateDown);
        EXPECT_EQ(w.commandCursor[kFightPell], kFightRowTech) << "down did not move the cursor one row";
        tapWithinALateFrame(kLateUp);
        EXPECT_EQ(w.commandCursor[kFightPell], kFightRowAttack) << "up did not move the cursor back one row";
        ASSERT_TRUE(commandWindowFor(w, kFightPell)) << "the command window went away";

        const int miteHp = w.unitWord(kFightMiteUnit, kFightUnitHp);
        tapWithinALateFrame(kLateDecide);
        ASSERT_NE(w.targetSelecting, 0) << "decide on Attack did not open the target";
        EXPECT_EQ(w.selectedTargets[0], kFightMiteUnit);
        tapWithinALateFrame(kLateDecide);
        EXPECT_EQ(w.targetSelecting, 0) << "decide on the mite did not confirm it";
        for (int frame = 0; frame < kLateBlowLimit && w.unitWord(kFightMiteUnit, kFightUnitHp) == miteHp; ++frame) {
            lateFrames(1);
        }
        EXPECT_EQ(w.unitWord(kFightMiteUnit, kFightUnitHp), miteHp - kFightAttackDamage) << "not one blow";
    });
}

}  // namespace demobattlelateframes
