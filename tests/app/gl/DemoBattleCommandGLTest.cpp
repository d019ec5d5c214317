// The party's command in the demo battle, in the standard look and in the
// classic one: a member's time gauge fills, the command window is offered,
// keyboard decide (or, in the standard look, a touch on the attack's row and
// then on the mite) picks the attack and confirms the mite as its target, and
// the command is carried out: the mite takes damage, and either falls or
// (as with the demo mite's 60 hit points, more than one blow takes) the
// member's gauge runs again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/ClassicBattleMenu.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace demobattlecommand {

using apptest::idle;
using apptest::tap;

constexpr int kCommandSceneLimit = 900;
constexpr int kCommandGaugeLimit = 900;   // frames for a member's gauge to fill
constexpr int kCommandTakenLimit = 600;   // frames for the attack and the member's next turn
constexpr int kCommandSettle = 8;         // frames for a tap to reach the next input tick
constexpr int kCommandMiteUnit = 3;       // the first monster slot: the mite
constexpr int kCommandUnitHp = 3;         // unit word: hit points
constexpr int kCommandMiteHp = 60;        // the mite's hit points in the demo monster table
constexpr int kCommandAttack = 0;

enum class CommandInput { kKeyboard, kTouch };
constexpr int kCommandTouchId = 0;

// A touch on the middle of a shown button, in window pixels, as a player's
// finger would land.
bool touchButton(apptest::PadWalk& walk, cocos2d::Node* button) {
    if (button == nullptr || !button->isVisible()) return false;
    const cocos2d::Size size = button->getContentSize();
    const cocos2d::Vec2 at = button->convertToWorldSpace(cocos2d::Vec2(size.width / 2.0f, size.height / 2.0f));
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    const cocos2d::Rect& port = view->getViewPortRect();
    const float px = at.x * view->getScaleX() + port.origin.x;
    const float py = view->getFrameSize().height - (at.y * view->getScaleY() + port.origin.y);
    view->handleTouchBegan(kCommandTouchId, px, py);
    if (!walk.run({idle(2)})) return false;
    view->handleTouchEnded(kCommandTouchId, px, py);
    return walk.run({idle(kCommandSettle)});
}

bool commandWindowOffered(const BattleWork& w) {
    return w.actingMember >= 0 && w.actingMember < SceneBattle::kPartySlots && w.targetSelecting == 0 &&
           w.commandWindowMode == 0;
}

void fightTheMite(bool classic, CommandInput input) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToLanternRow(walk, kCommandSceneLimit)) << walk.failure();
        gameWork->optionData.classicUi = classic ? 1 : 0;
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        // The walk to the fight has changed maps: the field context is the street's.
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        ASSERT_NE(scene.menu, nullptr);
        EXPECT_EQ(dynamic_cast<ClassicBattleMenu*>(scene.menu.get()) != nullptr, classic) << "the menu of the other look";
        BattleWork& w = *scene.work;

        // A member's gauge fills and the command window is offered.
        bool offered = false;
        for (int frame = 0; frame < kCommandGaugeLimit && !offered && field->battle != nullptr; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            offered = commandWindowOffered(w);
        }
        ASSERT_TRUE(offered) << (field->battle == nullptr ? "the battle ended first" : "no command window");
        const int member = w.actingMember;
        // The party's turn comes before the mite's first: it stands whole.
        EXPECT_EQ(w.unitWord(kCommandMiteUnit, kCommandUnitHp), kCommandMiteHp);

        // Decide (or a touch on its row) picks the attack, the window's
        // first command, and opens the target cursor; decide again (or a
        // touch on the mite) confirms the mite.
        ASSERT_TRUE(walk.run({idle(kCommandSettle)})) << walk.failure();
        if (input == CommandInput::kTouch) {
            ASSERT_TRUE(touchButton(walk, scene.menu->commandRowButtons[kCommandAttack])) << "the attack's row is not shown";
        } else {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kCommandSettle)})) << walk.failure();
        }
        ASSERT_NE(w.targetSelecting, 0) << "decide did not open the target cursor";
        EXPECT_EQ(w.chosenCommand, kCommandAttack);
        EXPECT_EQ(w.selectedTargets[0], kCommandMiteUnit);
        if (input == CommandInput::kTouch) {
            ASSERT_TRUE(walk.run({idle(kCommandSettle)})) << walk.failure();
            ASSERT_TRUE(touchButton(walk, scene.menu->unitTargets[kCommandMiteUnit])) << "the mite's target is not shown";
        } else {
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kCommandSettle)})) << walk.failure();
        }
        // Confirmed, not cancelled: the cursor is closed and the window
        // has left the member.
        EXPECT_EQ(w.targetSelecting, 0);
        EXPECT_NE(w.actingMember, member);

        // The attack is carried out: the mite loses hit points, and it
        // falls, which ends the fight, or the member's gauge starts again,
        // so the window is offered to the member a second time.
        bool again = false;
        int lowestHp = kCommandMiteHp;
        for (int frame = 0; frame < kCommandTakenLimit && !again && field->battle != nullptr; ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            if (field->battle == nullptr) break;
            lowestHp = std::min(lowestHp, static_cast<int>(w.unitWord(kCommandMiteUnit, kCommandUnitHp)));
            again = commandWindowOffered(w) && w.actingMember == member;
        }
        EXPECT_LT(lowestHp, kCommandMiteHp) << "the attack did no damage";
        EXPECT_TRUE(again || lowestHp == 0) << "the member's command was not carried out";
    });
}

TEST(DemoBattleCommandGLTest, KeyboardAttackIsTakenInTheStandardLook) { fightTheMite(false, CommandInput::kKeyboard); }

TEST(DemoBattleCommandGLTest, KeyboardAttackIsTakenInTheClassicLook) { fightTheMite(true, CommandInput::kKeyboard); }

TEST(DemoBattleCommandGLTest, TouchAttackIsTakenInTheStandardLook) { fightTheMite(false, CommandInput::kTouch); }

}  // namespace demobattlecommand
