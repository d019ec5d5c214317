// The demo fight's windows show their words, in the classic look and in the
// standard one, played with the default keys once Aunt Hesk has taught Pell
// Spark Ring and the chest has given the Mint Tonic: the command window
// names its three commands, the attack's target puts the mite's name on the
// message line, the tech list shows Spark Ring, the item list the Mint
// Tonic, and after the fight every line of the results shows on the
// message line while it is the player's to read. The fight asks for no
// file the demo data lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/logic/FieldContext.h"
#include "tests/app/gl/BattleScreenTexts.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/MissingFileLog.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/StderrCapture.h"
#include "tools/demodata/battle/DemoBattleTexts.h"
#include "ui/input/PadButton.h"

namespace demobattlewindows {

using apptest::idle;
using apptest::tap;

constexpr int kWindowsSceneLimit = 900;
constexpr int kWindowsMessageLimit = 120;  // frames for a line to reach the message line
constexpr int kWindowsListSettle = 12;     // frames for a list to open and be drawn
const std::string kWindowsCommands[3] = {demobattle::kAttackText, demobattle::kTechText, demobattle::kItemText};
constexpr const char* kWindowsSparkRing = "Spark Ring";
constexpr const char* kWindowsMintTonic = "Mint Tonic";
constexpr const char* kWindowsItemHeader = "Items";
constexpr int kWindowsPellSlot = 0;
constexpr int32_t kWindowsWaitMode = 1;  // the settings' battle mode: Wait  // Pell's ready slot: the first command window

// The command window offered to Pell shows its three names.
void expectCommands(bool classic, const char* stop) {
    std::string why;
    EXPECT_TRUE(apptest::commandWindowShows(classic, kWindowsPellSlot, kWindowsCommands, &why)) << stop << ": " << why;
}

// The open list shows `word` as its first entry.
void expectFirstEntry(bool classic, const char* word, float secondX) {
    if (classic) {
        std::string why;
        EXPECT_TRUE(apptest::classicListEntryShows(apptest::readRunningScene(), word, 0, secondX, &why)) << why;
    } else {
        EXPECT_TRUE(apptest::sceneShowsText(word)) << word;
    }
}

void fightAndReadTheWindows(bool classic) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        apptest::PadWalk walk(app);
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kWindowsSceneLimit)) << walk.failure();
        gameWork->optionData.classicUi = classic ? 1 : 0;
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        // Wait mode: the mite waits while the test reads the lists.
        gameWork->optionData.battleMode = kWindowsWaitMode;
        ASSERT_TRUE(apptest::talkToHeskUntilQuestion(walk) && apptest::answerHesk(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::openCottageChest(walk) && apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();

        cocos2d::resetLogOnceForTest();
        apptest::StderrCapture capture(launch.writable.path() + "/battle-stderr.txt");
        Battle* battle = apptest::startDemoBattle(walk);
        ASSERT_NE(battle, nullptr) << "no battle layer " << walk.failure();
        FieldContext* field = apptest::demoBattleField();
        ASSERT_NE(field, nullptr);
        SceneBattle& scene = *battle->scene;
        BattleWork& w = *scene.work;
        apptest::FightWalk fight(walk, *field, w);

        // The command window, and the attack's target named on the message
        // line; the attack is confirmed.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window";
        expectCommands(classic, "the first command window");
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(apptest::kFightSettle)})) << walk.failure();
        if (w.targetSelecting != 0) {
            EXPECT_TRUE(apptest::awaitBattleMessage(walk, scene, demobattle::kMiteName, kWindowsMessageLimit))
                << "the target's name did not show: \"" << apptest::battleMessageShown(scene) << "\"";
            ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(apptest::kFightSettle)})) << walk.failure();
        }

        // The tech list and the item list, each left with cancel.
        ASSERT_TRUE(fight.awaitPellsTurn()) << "no command window for the lists";
        expectCommands(classic, "the second command window");
        ASSERT_TRUE(walk.run({tap(PadButton::kDown), idle(apptest::kFightSettle), tap(PadButton::kDecide),
                              idle(kWindowsListSettle)}))
            << walk.failure();
        if (w.commandWindowMode == 1) {
            expectFirstEntry(classic, kWindowsSparkRing, apptest::kClassicTechSecondX);
            ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(apptest::kFightSettle)})) << walk.failure();
        } else {
            ADD_FAILURE() << "the tech list did not open";
        }
        if (fight.awaitPellsTurn() && walk.run({tap(PadButton::kDown), idle(apptest::kFightSettle), tap(PadButton::kDecide),
                                                idle(kWindowsListSettle)}) &&
            w.commandWindowMode == 2) {
            expectFirstEntry(classic, kWindowsMintTonic, apptest::kClassicItemSecondX);
            if (!classic) {
                EXPECT_TRUE(apptest::sceneShowsText(kWindowsItemHeader));
            }
            ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(apptest::kFightSettle)})) << walk.failure();
        } else {
            ADD_FAILURE() << "the item list did not open " << walk.failure();
        }

        // The fight to its end: Spark Ring, the tonic and the last blows.
        ASSERT_TRUE(fight.play({apptest::kFightRowTech, 0})) << "Spark Ring " << walk.failure();
        ASSERT_TRUE(fight.play({apptest::kFightRowItem, apptest::kFightListCursor})) << "the tonic " << walk.failure();
        for (int blow = 0; blow < apptest::kFightAttempts && fight.miteHp > 0; ++blow) {
            ASSERT_TRUE(fight.play({apptest::kFightRowAttack, apptest::kFightNoList})) << "a blow " << walk.failure();
        }
        ASSERT_EQ(fight.miteHp, 0) << "the mite did not fall";

        // Each line of the results is on the message line while it shows,
        // drawn in light text on the screen.
        std::vector<std::string> shown;
        const bool back = apptest::pageFightResults(walk, *field, scene, [&](const std::string& line) {
            shown.push_back(line);
            EXPECT_TRUE(apptest::messageLineDrawn(scene, apptest::readRunningScene()))
                << "\"" << line << "\" is not drawn";
        });
        ASSERT_TRUE(back) << "the battle did not end";
        for (const std::string line : apptest::kFightResultLines) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end())
                << "\"" << line << "\" never showed: " << ::testing::PrintToString(shown);
        }

        const std::vector<std::string> lines = capture.lines();
        capture.restore();
        EXPECT_EQ(apptest::missingFileLines(lines), "") << "the fight asked for files the data lacks";

        app.applicationWillTerminate();
        shutdownGame();
    }
    apptest::DemoLaunch::finish();
}

// One suite a look: each runs in a program of its own, beside the other.
TEST(DemoBattleWindowsClassicGLTest, TheClassicWindowsShowTheirWords) { fightAndReadTheWindows(true); }

TEST(DemoBattleWindowsStandardGLTest, TheStandardWindowsShowTheirWords) { fightAndReadTheWindows(false); }

}  // namespace demobattlewindows
