// The demo fight's windows show their words, in the classic look and in the
// standard one, played with the default keys once Aunt Hesk has taught Pell
// Spark Ring and the chest has given the Mint Tonic: the command window
// names its three commands, the attack's target puts the mite's name on the
// message line, the tech list shows Spark Ring, the item list the Mint
// Tonic, and after the fight every line of the results shows on the
// message line while it is the player's to read; the standard lists'
// Return shows its picture and names the cancel key, and the classic cost
// box has a row for Pell alone. The fight asks for no file the demo data
// lacks and finds no fault in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "engine/base/Director.h"
#include "engine/base/LogOnce.h"
#include "engine/renderer/Image.h"
#include "field/context/FieldContext.h"
#include "tests/app/gl/BattleLogLines.h"
#include "tests/app/gl/BattleScreenTexts.h"
#include "tests/app/gl/ButtonSigns.h"
#include "tests/app/gl/DemoBattleStart.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/MissingFileLog.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/SceneShot.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/battle/DemoBattleTexts.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/UiHelpers.h"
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

// The classic cost box's texts (a member's MP, the mark, the cost) lie
// between these places of the classic look, one row a party slot.
constexpr float kWindowsCostLeft = 400.0f;
constexpr float kWindowsCostRight = 476.0f;
constexpr int kWindowsPartySlots = 3;
// A window's blue: the picture's pixels where blue outweighs red by this.
constexpr int kWindowsBlueLead = 40;
// Of the standard lists' Return button, at least this share of its box is
// its window.
constexpr int kWindowsReturnWindowShare = 4;  // a quarter

// The rows of the classic cost box that show text.
std::vector<int> costRowsShown(cocos2d::Image* picture) {
    std::vector<int> rows;
    for (int row = 0; row < kWindowsPartySlots; ++row) {
        const float y = apptest::kClassicWindowTop + apptest::kClassicFirstRowY + apptest::kClassicRowStep * row;
        const cocos2d::Vec2 left = battledraw::halfPlaced(kWindowsCostLeft, y);
        const cocos2d::Vec2 right = battledraw::halfPlaced(kWindowsCostRight, y);
        const cocos2d::Rect band(left.x, left.y - apptest::kTextBandHalf, right.x - left.x, 2.0f * apptest::kTextBandHalf);
        if (!apptest::lightTextSpan(picture, band).empty()) rows.push_back(row);
    }
    return rows;
}

// The standard lists' Return button in sight (the button the cancel key's
// glyph sits on), or null.
cocos2d::Node* listReturnButton() {
    cocos2d::Node* found = nullptr;
    apptest::forEachNodeInDrawOrder(cocos2d::Director::getInstance()->getRunningScene(), [&](cocos2d::Node* node) {
        auto* glyph = dynamic_cast<InputGlyph*>(node);
        if (glyph == nullptr || glyph->getTag() != apptest::kReturnSignEvent || !apptest::shownOnScreen(glyph)) return;
        if (dynamic_cast<nsMenu::CustomButton*>(glyph->getParent()) != nullptr) found = glyph->getParent();
    });
    return found;
}

// The button's box in the picture shows its window: a good share of blue.
void expectReturnButtonDrawn(cocos2d::Image* picture) {
    cocos2d::Node* button = listReturnButton();
    ASSERT_NE(button, nullptr) << "no Return button";
    const cocos2d::Size size = button->getContentSize();
    const cocos2d::Rect box = apptest::worldBox(button, cocos2d::Rect(0, 0, size.width, size.height));
    const int blue = apptest::countShotPixels(picture, box, [](int r, int, int b) { return b - r > kWindowsBlueLead; });
    const int all = apptest::countShotPixels(picture, box, [](int, int, int) { return true; });
    EXPECT_GT(all, 0);
    EXPECT_GT(blue * kWindowsReturnWindowShare, all) << "the Return button shows no picture";
}

// The command window offered to Pell shows its three names.
// The cancel key's name on the lists' Return (the default binding).
const std::string kWindowsCancelKey = "key C";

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
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kWindowsSceneLimit)) << walk.failure();
        gameWork->optionData.classicUi = classic ? 1 : 0;
        gameWork->optionData.battleSpeed = apptest::kFastestBattleSpeed;
        // Wait mode: the mite waits while the test reads the lists.
        gameWork->optionData.battleMode = kWindowsWaitMode;
        ASSERT_TRUE(apptest::talkToHeskUntilQuestion(walk) && apptest::answerHesk(walk, true)) << walk.failure();
        ASSERT_TRUE(apptest::openCottageChest(walk) && apptest::decideUntilClosed(walk)) << walk.failure();
        ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();

        testsupport::freshLogOnce();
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
            // Played with the keys: the standard list's Return names the
            // cancel key.
            cocos2d::Image* techs =
                apptest::sceneShot(classic ? "battle-classic-techs" : "battle-standard-techs", "LAYOUT_GL_DUMP");
            const auto signs = apptest::signsInSight();
            if (classic) {
                // Pell alone: the cost box's first row, none for the empty slots.
                EXPECT_EQ(costRowsShown(techs), std::vector<int>{0});
            } else {
                expectReturnButtonDrawn(techs);
                const auto cancelKey = std::make_pair(apptest::kReturnSignEvent, kWindowsCancelKey);
                EXPECT_NE(std::find(signs.begin(), signs.end(), cancelKey), signs.end())
                    << "no Return naming the cancel key: " << ::testing::PrintToString(signs);
            }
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
        EXPECT_EQ(apptest::battleDataLines(lines), "") << "the fight found faults in its data";
    });
    apptest::DemoLaunch::finish();
}

// One suite a look: each runs in a program of its own, beside the other.
TEST(DemoBattleWindowsClassicGLTest, TheClassicWindowsShowTheirWords) { fightAndReadTheWindows(true); }

TEST(DemoBattleWindowsStandardGLTest, TheStandardWindowsShowTheirWords) { fightAndReadTheWindows(false); }

}  // namespace demobattlewindows
