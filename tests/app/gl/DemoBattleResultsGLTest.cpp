// The demo game's fight, played with the default keys (Spark Ring and the
// tonic got in the cottage first, as a player does): Pell attacks the
// bramble mite, burns it with the tech Spark Ring, drinks a Mint Tonic after
// the mite's bites and strikes again, and the mite falls. The results show
// the experience, the money and the level Pell gained, and the game keeps
// them once the field is back.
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
#include "field/logic/FieldContext.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace demobattleresults {

using apptest::idle;
using apptest::tap;

constexpr int kResultsSceneLimit = 900;
constexpr int kResultsTurnLimit = 1500;  // frames for the next command window
constexpr int kResultsEndLimit = 3000;   // frames for the results and the field's return
constexpr int kResultsSettle = 8;        // frames for a tap to reach the next input tick
constexpr int kResultsCursorTaps = 4;    // taps at most to reach a row
constexpr int kResultsAttempts = 4;      // windows a command may take

constexpr int kPell = 0;
constexpr int kPellUnit = 0;
constexpr int kMiteUnit = 3;
constexpr int kUnitHp = 3;  // unit word: hit points
constexpr int kUnitMp = 7;  // unit word: magic points
constexpr int kUnitMaxHp = 5;

// The demo data: the mite's 60 hit points take a weapon attack (15) and
// Spark Ring (33) and fall to the next attack; its bite costs Pell 15.
constexpr int kMiteHp = 60;
constexpr int kAttackDamage = 15;
constexpr int kSparkDamage = 33;
constexpr int kSparkMp = 3;
constexpr int kTonicHeal = 30;
constexpr int kMiteBite = 15;

// The command window's rows and the lists' first entries.
constexpr int kRowAttack = 0;
constexpr int kRowTech = 1;
constexpr int kRowItem = 2;

// Spark Ring is Pell's third tech (learned bit 0x20 of his word); the Mint
// Tonic is item 0x4001.
constexpr int kLearnedWord = 7;
constexpr int32_t kSparkRingBit = 0x20;
constexpr int32_t kMintTonic = 0x4001;

// Rewards: the mite's experience and money, the level it takes Pell to.
constexpr int32_t kMiteExperience = 24;
constexpr int32_t kMiteMoney = 35;
constexpr int32_t kLevelAfter = 2;

bool commandWindowFor(const BattleWork& w, int member) {
    return w.actingMember == member && w.targetSelecting == 0 && w.commandWindowMode == 0;
}

// One pick of a command: a row of the command window, then (for a tech or
// an item) a row of the list it opens. A row of -1 takes the list's cursor
// as it stands.
struct CommandPick {
    int commandRow;
    int listRow;
};
constexpr int kNoList = -2;
constexpr int kListCursor = -1;

class FightWalk {
public:
    FightWalk(apptest::PadWalk& walk, FieldContext& field, BattleWork& w) : walk_(walk), field_(field), w_(w) {}

    // Picks the command on Pell's window with up, down and decide and
    // confirms the target under the cursor with decide. A foe's turn may
    // take the window away before the target is confirmed: then it waits
    // for the window again and starts over. True once the target was
    // confirmed; targetAtConfirm holds the unit the cursor was on.
    bool command(const CommandPick& pick) {
        for (int attempt = 0; attempt < kResultsAttempts; ++attempt) {
            if (!awaitPellsTurn()) return false;
            if (!pickRow(w_.commandCursor[kPell], pick.commandRow)) continue;
            if (pick.listRow != kNoList) {
                if (w_.commandWindowMode == 0) continue;
                const int32_t& cursor = w_.commandWindowMode == 1 ? w_.techCursor[kPell] : w_.itemCursor;
                if (!pickRow(cursor, pick.listRow == kListCursor ? cursor : pick.listRow)) continue;
            }
            if (w_.targetSelecting == 0 || w_.actingMember != kPell) continue;
            targetAtConfirm = w_.selectedTargets[0];
            chosenItem = w_.chosenItem;
            if (!walk_.run({tap(PadButton::kDecide), idle(kResultsSettle)})) return false;
            if (w_.targetSelecting == 0) return true;
        }
        return false;
    }

    // Lets frames pass until Pell's command has been carried out (his
    // window is offered again or the mite has fallen), keeping both
    // fighters' hit points and every rise of Pell's on the way.
    bool awaitOutcome() {
        for (int frame = 0; frame < kResultsTurnLimit && field_.battle != nullptr; ++frame) {
            if (!walk_.run({idle(1)})) return false;
            if (field_.battle == nullptr) break;
            watch();
            if (commandWindowFor(w_, kPell) || miteHp == 0) return true;
        }
        return miteHp == 0;
    }

    void watch() {
        miteHp = w_.unitWord(kMiteUnit, kUnitHp);
        const int hp = w_.unitWord(kPellUnit, kUnitHp);
        if (hp > pellHp) heals.push_back({pellHp, hp});
        pellHp = hp;
    }

    // Lets frames pass until Pell's command window is offered.
    bool awaitPellsTurn() {
        for (int frame = 0; frame < kResultsTurnLimit && field_.battle != nullptr; ++frame) {
            if (commandWindowFor(w_, kPell)) return walk_.run({idle(kResultsSettle)}) && commandWindowFor(w_, kPell);
            if (!walk_.run({idle(1)})) return false;
            watch();
        }
        return false;
    }

    struct Heal {
        int from;
        int to;
    };
    int miteHp = kMiteHp;
    int pellHp = 0;
    std::vector<Heal> heals;
    int32_t targetAtConfirm = -1;
    int32_t chosenItem = 0;

private:
    // Moves the cursor with up and down to `row` of the list whose cursor
    // `cursor` reads, then decides; false when Pell's turn was taken away.
    bool pickRow(const int32_t& cursor, int row) {
        for (int i = 0; i < kResultsCursorTaps && cursor != row && w_.actingMember == kPell; ++i) {
            const uint32_t step = cursor < row ? PadButton::kDown : PadButton::kUp;
            if (!walk_.run({tap(step), idle(kResultsSettle)})) return false;
        }
        if (cursor != row || w_.actingMember != kPell) return false;
        return walk_.run({tap(PadButton::kDecide), idle(kResultsSettle)}) && w_.actingMember == kPell;
    }

    apptest::PadWalk& walk_;
    FieldContext& field_;
    BattleWork& w_;
};

TEST(DemoBattleResultsGLTest, PellFightsTheMiteWithTheDefaultKeysAndGainsALevel) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkNewGameToField(walk, kResultsSceneLimit)) << walk.failure();
        ASSERT_TRUE(walk.run({idle(40)})) << walk.failure();

        // In the cottage Aunt Hesk teaches Pell Spark Ring and the chest
        // gives the Mint Tonic.
        CommonData& common = gameWork->commonData;
        ASSERT_TRUE(apptest::talkToHeskUntilQuestion(walk)) << walk.failure();
        ASSERT_TRUE(apptest::answerHesk(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::openCottageChest(walk)) << walk.failure();
        ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_NE(common.startRecord[kLearnedWord + kPell] & kSparkRingBit, 0) << "Spark Ring was not taught";
        ASSERT_EQ(common.getItemCount(kMintTonic), 1) << "the chest gave no tonic";
        const int32_t moneyBefore = common.names.money();
        const int32_t experienceBefore = common.characters[kPell].experience();
        ASSERT_EQ(common.characters[kPell].level(), 1);

        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        // The walk to the fight has changed maps: the field context is the street's.
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleWork& w = *scene.work;
        FightWalk fight(walk, *field, w);
        ASSERT_EQ(w.unitWord(kMiteUnit, kUnitHp), kMiteHp);
        fight.pellHp = w.unitWord(kPellUnit, kUnitHp);
        const int pellMaxHp = w.unitWord(kPellUnit, kUnitMaxHp);

        // Attack: decide on the first row, decide on the mite.
        ASSERT_TRUE(fight.command({kRowAttack, kNoList})) << "the attack was not chosen " << walk.failure();
        EXPECT_EQ(fight.targetAtConfirm, kMiteUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, kMiteHp - kAttackDamage) << "after the attack";

        // Spark Ring: down to the tech row, decide, decide on the tech,
        // decide on the mite; it costs its MP.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window for Spark Ring";
        const int mpBefore = w.unitWord(kPellUnit, kUnitMp);
        ASSERT_TRUE(fight.command({kRowTech, 0})) << "Spark Ring was not chosen " << walk.failure();
        EXPECT_EQ(fight.targetAtConfirm, kMiteUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, kMiteHp - kAttackDamage - kSparkDamage) << "after Spark Ring";
        EXPECT_EQ(w.unitWord(kPellUnit, kUnitMp), mpBefore - kSparkMp);

        // The mite has bitten back: Pell is hurt enough for the tonic.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window for the tonic";
        const int hurt = w.unitWord(kPellUnit, kUnitHp);
        EXPECT_LE(hurt, pellMaxHp - kTonicHeal) << "the mite's bites did not hurt Pell enough";
        EXPECT_EQ((pellMaxHp - hurt) % kMiteBite, 0) << "Pell lost more than whole bites";

        // Mint Tonic: down to the item row, decide, decide on the tonic (the
        // list's one entry), decide on Pell; the mite stands as it was.
        fight.heals.clear();
        ASSERT_TRUE(fight.command({kRowItem, kListCursor})) << "the tonic was not chosen " << walk.failure();
        EXPECT_EQ(fight.chosenItem, kMintTonic);
        EXPECT_EQ(fight.targetAtConfirm, kPellUnit);
        ASSERT_TRUE(fight.awaitOutcome());
        ASSERT_EQ(fight.heals.size(), 1u) << "the tonic did not heal Pell once";
        EXPECT_EQ(fight.heals[0].to, std::min(pellMaxHp, fight.heals[0].from + kTonicHeal)) << "after the tonic";
        EXPECT_EQ(fight.miteHp, kMiteHp - kAttackDamage - kSparkDamage);

        // The last attack: the mite falls.
        ASSERT_TRUE(fight.command({kRowAttack, kNoList})) << "the last blow was not chosen " << walk.failure();
        ASSERT_TRUE(fight.awaitOutcome());
        EXPECT_EQ(fight.miteHp, 0) << "the mite did not fall";

        // The results: decide pages through them, the lines say what was
        // won, and the field comes back.
        std::vector<std::string> shown;
        bool back = false;
        for (int frame = 0; frame < kResultsEndLimit && !back; frame += 10) {
            if (field->battle != nullptr && scene.menu != nullptr && scene.menu->messageLabel != nullptr) {
                const std::string text = scene.menu->messageLabel->getString();
                if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
            }
            ASSERT_TRUE(walk.run({idle(9), tap(PadButton::kDecide)})) << walk.failure();
            back = field->battle == nullptr && field->subState == FieldContext::kBattleStart;
        }
        ASSERT_TRUE(back) << "the battle did not end";
        auto wasShown = [&shown](const std::string& line) {
            return std::find(shown.begin(), shown.end(), line) != shown.end();
        };
        EXPECT_TRUE(wasShown("Gained 24 experience.")) << ::testing::PrintToString(shown);
        EXPECT_TRUE(wasShown("Found 35 coins.")) << ::testing::PrintToString(shown);
        EXPECT_TRUE(wasShown("Pell reached a new level!")) << ::testing::PrintToString(shown);

        // The game keeps what was won, and the tonic is gone from the bag.
        EXPECT_EQ(common.getItemCount(kMintTonic), 0) << "the tonic is still in the bag";
        EXPECT_EQ(common.names.money(), moneyBefore + kMiteMoney);
        EXPECT_EQ(common.characters[kPell].experience(), experienceBefore + kMiteExperience);
        EXPECT_EQ(common.characters[kPell].level(), kLevelAfter);

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

}  // namespace demobattleresults
