// The demo fight's damage figures: when the bramble mite's bite lands on
// Pell and when Pell's blow lands on the mite, the damage pops up over the
// unit that took it, as a figure the player sees on the battle screen: the
// battle's gauge target drawn with the figure differs from the same target
// drawn without it, and the difference holds the figure's light pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Director.h"
#include "engine/base/Utils.h"
#include "engine/renderer/Image.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/PadWalk.h"

namespace demobattlefigures {

using namespace apptest;  // NOLINT(google-build-using-namespace)

constexpr int kSceneLimit = 900;
constexpr int kFigureLimit = 1500;  // frames for a figure to pop up
// A light pixel of a figure (white, or the green of a heal) and how many of
// them a figure of two digits shows at the least.
constexpr int kLight = 180;
constexpr int kFigurePixels = 12;

// Lets frames pass until unit u's results figure shows `text`; false when it
// does not within the limit, the battle ends first or the walk failed.
bool awaitFigure(PadWalk& walk, const FieldContext& field, int u, const std::string& text) {
    for (int frame = 0; frame < kFigureLimit; ++frame) {
        const auto* battle = dynamic_cast<const Battle*>(field.battle);
        if (battle == nullptr || battle->scene == nullptr || battle->scene->menu == nullptr) return false;
        const BattleMenu& menu = *battle->scene->menu;
        if (menu.popupVisible[u] != 0 && menu.popupTexts[u] == text) return true;
        if (!walk.run({idle(1)})) return false;
    }
    return false;
}

// The battle's gauge target in the running scene, which the battle screen
// shows over the field's stage, or null.
cocos2d::RenderTexture* gaugeTarget(cocos2d::Node* node) {
    if (node == nullptr) return nullptr;
    if (node->getTag() == Battle::kGaugeTargetTag) {
        if (auto* target = dynamic_cast<cocos2d::RenderTexture*>(node)) return target;
    }
    for (cocos2d::Node* child : node->getChildren()) {
        if (cocos2d::RenderTexture* found = gaugeTarget(child)) return found;
    }
    return nullptr;
}

// The light pixels that the figure of unit u adds to the battle's gauge
// target: the target drawn twice in the same frame, with and without it.
int figurePixels(Battle& battle, BattleMenu& menu, int u) {
    cocos2d::RenderTexture* gauges = gaugeTarget(cocos2d::Director::getInstance()->getRunningScene());
    if (gauges == nullptr || gauges->getParent() == nullptr) return -1;
    battle.render(gauges->getParent());
    cocos2d::Image* with = cocos2d::utils::readTarget(gauges);
    menu.popupVisible[u] = 0;
    battle.render(gauges->getParent());
    cocos2d::Image* without = cocos2d::utils::readTarget(gauges);
    menu.popupVisible[u] = 1;
    battle.render(gauges->getParent());
    if (with == nullptr || without == nullptr || with->getDataLen() != without->getDataLen()) return -1;
    int light = 0;
    const unsigned char* a = with->getData();
    const unsigned char* b = without->getData();
    for (size_t i = 0; i + 3 < static_cast<size_t>(with->getDataLen()); i += 4) {
        const bool differs = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 0;
        if (differs && a[i + 1] >= kLight) ++light;
    }
    return light;
}

TEST(DemoBattleFiguresGLTest, BiteAndBlowShowTheirDamageOverTheUnitHit) {
    playFreshDemoGame([&](AppDelegate&, PadWalk& walk) {
        ASSERT_TRUE(walkSavedGameToCottage(walk, kSceneLimit)) << walk.failure();
        gameWork->optionData.battleSpeed = kFastestBattleSpeed;
        Battle* battle = startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        ASSERT_NE(scene.menu, nullptr);
        BattleMenu& menu = *scene.menu;

        // The mite bites first: Pell's figure pops up.
        ASSERT_TRUE(awaitFigure(walk, *field, kFightPellUnit, std::to_string(kFightMiteBite))) << walk.failure();
        EXPECT_GE(figurePixels(*battle, menu, kFightPellUnit), kFigurePixels) << "the bite's figure is not drawn";

        // Pell's blow: the mite's figure pops up.
        FightWalk fight(walk, *field, *scene.work);
        ASSERT_TRUE(fight.command({kFightRowAttack, kFightNoList})) << walk.failure();
        ASSERT_TRUE(awaitFigure(walk, *field, kFightMiteUnit, std::to_string(kFightAttackDamage))) << walk.failure();
        EXPECT_GE(figurePixels(*battle, menu, kFightMiteUnit), kFigurePixels) << "the blow's figure is not drawn";
    });
}

}  // namespace demobattlefigures
