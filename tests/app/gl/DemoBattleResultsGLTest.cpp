// The demo game's fight, played with the default keys (Spark Ring and the
// tonic got in the cottage first, as a player does): Pell attacks the
// bramble mite, burns it with the tech Spark Ring, drinks a Mint Tonic after
// the mite's bites and strikes again, and the mite falls. The results show
// the experience, the money and the level Pell gained (a decide on the
// frame a line comes up does not skip it), and the game keeps them once the
// field is back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "battle/menu/BattleMenu.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace demobattleresults {

// Frames at most for the first results line after the mite falls, and
// frames after a decide on its first frame that it still shows (shorter
// than the shortest message delay).
constexpr int kResultsFirstLineLimit = 600;
constexpr int kResultsLineStays = 8;

using apptest::idle;
using apptest::tap;
// The fight's steps and the demo data's numbers for it.
using namespace apptest;  // NOLINT(google-build-using-namespace)

constexpr int kResultsSceneLimit = 900;
constexpr int32_t kWaitMode = 1;  // the settings' battle mode: Wait

// Spark Ring is Pell's third tech (learned bit 0x20 of his word).
constexpr int kLearnedWord = 7;
constexpr int32_t kSparkRingBit = 0x20;

// Rewards: the mite's experience and money, the level it takes Pell to.
constexpr int32_t kMiteExperience = 24;
constexpr int32_t kMiteMoney = 35;
constexpr int32_t kLevelAfter = 2;

TEST(DemoBattleResultsGLTest, PellFightsTheMiteWithTheDefaultKeysAndGainsALevel) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kResultsSceneLimit)) << walk.failure();

        // In the cottage Aunt Hesk teaches Pell Spark Ring and the chest
        // gives the Mint Tonic.
        CommonData& common = gameWork->commonData;
        ASSERT_TRUE(apptest::talkToHeskUntilQuestion(walk)) << walk.failure();
        ASSERT_TRUE(apptest::answerHesk(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::openCottageChest(walk)) << walk.failure();
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_NE(common.startRecord[kLearnedWord + kFightPell] & kSparkRingBit, 0) << "Spark Ring was not taught";
        ASSERT_EQ(common.getItemCount(kFightMintTonic), 1) << "the chest gave no tonic";
        const int32_t moneyBefore = common.names.money();
        const int32_t experienceBefore = common.characters[kFightPell].experience();
        ASSERT_EQ(common.characters[kFightPell].level(), 1);

        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        // Wait mode: the mite waits while Pell picks from his lists, so that
        // each command's outcome is measured without a bite in between.
        gameWork->optionData.battleMode = kWaitMode;
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        // The walk to the fight has changed maps: the field context is the
        // street's.
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleWork& w = *scene.work;
        ASSERT_EQ(w.unitWord(kFightMiteUnit, kFightUnitHp), kFightMiteHp);
        FightWalk fight(walk, *field, w);
        const int pellMaxHp = w.unitWord(kFightPellUnit, kFightUnitMaxHp);

        // Attack: decide on the first row, decide on the mite.
        ASSERT_TRUE(fight.command({kFightRowAttack, kFightNoList})) << "the attack was not chosen " << walk.failure();
        EXPECT_EQ(fight.targetAtConfirm, kFightMiteUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, kFightMiteHp - kFightAttackDamage) << "after the attack";

        // Spark Ring: down to the tech row, decide, decide on the tech,
        // decide on the mite; it costs its MP.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window for Spark Ring";
        const int mpBefore = w.unitWord(kFightPellUnit, kFightUnitMp);
        ASSERT_TRUE(fight.command({kFightRowTech, 0})) << "Spark Ring was not chosen " << walk.failure();
        EXPECT_EQ(fight.targetAtConfirm, kFightMiteUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, kFightMiteHp - kFightAttackDamage - kFightSparkDamage) << "after Spark Ring";
        EXPECT_EQ(w.unitWord(kFightPellUnit, kFightUnitMp), mpBefore - kFightSparkMp);

        // The mite has bitten back: Pell is hurt, by whole bites.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window for the tonic";
        const int hurt = w.unitWord(kFightPellUnit, kFightUnitHp);
        EXPECT_LT(hurt, pellMaxHp) << "the mite's bites did not hurt Pell";
        EXPECT_EQ((pellMaxHp - hurt) % kFightMiteBite, 0) << "Pell lost more than whole bites";

        // Mint Tonic: down to the item row, decide, decide on the tonic (the
        // list's one entry), decide on Pell; the mite stands as it was.
        fight.heals.clear();
        ASSERT_TRUE(fight.command({kFightRowItem, kFightListCursor})) << "the tonic was not chosen " << walk.failure();
        EXPECT_EQ(fight.chosenItem, kFightMintTonic);
        EXPECT_EQ(fight.targetAtConfirm, kFightPellUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        ASSERT_EQ(fight.heals.size(), 1u) << "the tonic did not heal Pell once";
        // The tonic heals 30 once, no further than Pell's most hit points;
        // on a busy machine a bite may land within the same frame and take
        // its whole bite off that.
        const int healed = std::min(pellMaxHp, fight.heals[0].from + kFightTonicHeal);
        EXPECT_LE(fight.heals[0].to, healed) << "the tonic healed more than 30";
        EXPECT_EQ((healed - fight.heals[0].to) % kFightMiteBite, 0)
            << "after the tonic: " << fight.heals[0].from << " to " << fight.heals[0].to;
        EXPECT_EQ(fight.miteHp, kFightMiteHp - kFightAttackDamage - kFightSparkDamage);

        // The last attack: the mite falls.
        ASSERT_TRUE(fight.command({kFightRowAttack, kFightNoList}))
            << "the last blow was not chosen " << walk.failure();
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, 0) << "the mite did not fall";

        // A decide pressed on the very frame the first line comes up does
        // not take it away unread: the line still shows a moment later.
        std::string first;
        for (int frame = 0; frame < kResultsFirstLineLimit && first.empty(); ++frame) {
            ASSERT_TRUE(walk.run({idle(1)})) << walk.failure();
            const cocos2d::Label* label = scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
            if (label != nullptr && label->isVisible()) first = label->getString();
        }
        ASSERT_FALSE(first.empty()) << "no results line showed";
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kResultsLineStays)})) << walk.failure();
        const cocos2d::Label* still = scene.menu != nullptr ? scene.menu->messageLabel : nullptr;
        ASSERT_NE(still, nullptr);
        EXPECT_TRUE(still->isVisible() && still->getString() == first) << "\"" << first << "\" was skipped";

        // The results: decide pages through them, the lines say what was
        // won, and the field comes back.
        std::vector<std::string> shown;
        const bool back = apptest::pageFightResults(walk, *field, scene,
                                                    [&shown](const std::string& line) { shown.push_back(line); });
        ASSERT_TRUE(back) << "the battle did not end";
        auto wasShown = [&shown](const std::string& line) {
            return std::find(shown.begin(), shown.end(), line) != shown.end();
        };
        EXPECT_TRUE(wasShown("Gained 24 experience.")) << ::testing::PrintToString(shown);
        EXPECT_TRUE(wasShown("Found 35 coins.")) << ::testing::PrintToString(shown);
        EXPECT_TRUE(wasShown("Pell reached a new level!")) << ::testing::PrintToString(shown);

        // The game keeps what was won, and the tonic is gone from the bag.
        EXPECT_EQ(common.getItemCount(kFightMintTonic), 0) << "the tonic is still in the bag";
        EXPECT_EQ(common.names.money(), moneyBefore + kMiteMoney);
        EXPECT_EQ(common.characters[kFightPell].experience(), experienceBefore + kMiteExperience);
        EXPECT_EQ(common.characters[kFightPell].level(), kLevelAfter);
    });
}

}  // namespace demobattleresults
