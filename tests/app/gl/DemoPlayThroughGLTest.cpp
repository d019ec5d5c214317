// The demo game played through as a player would, with the default keys and
// nothing else: from the start of the program and its title through the
// opening, Wick Cottage (Aunt Hesk, her lesson, the chest), Lantern Row and
// the fight with its bramble mite (a blow, Spark Ring, a Mint Tonic and the
// last blow), Dov joining, Vardy's stall, the field menu's pages, the world,
// a save to slot 1 loaded back from the title, the world's road, Cinder Ford
// and its bell, the ending, the staff roll and the clear-result save back to
// the title. The walk sets no game state, script variable or scene result;
// it reads them to check each stop. At every stop it writes the
// window's picture into the build folder's "playthrough" folder and checks
// what the player sees: a picture that is not blank and the texts the stop
// needs read off the scene's labels or the picture (the title's entries on
// their buttons, the field's message lines, the battle's commands and
// results, the shop's and the menu's words, the ending's questions on
// their buttons). Where the stop has music it checks that the output is
// not silent. The log of the whole walk names no file the data lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/title/TitleMenuMode.h"
#include "battle/Battle.h"
#include "battle/SceneBattle.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "engine/label/Label.h"
#include "field/context/FieldContext.h"
#include "menu/nameentry/NameEdit.h"
#include "menu/nameentry/NameInputScene.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "menu/pages/classic/ClassicMenuNodeTech.h"
#include "menu/saveload/SaveLoadHost.h"
#include "menu/saveload/SaveLoadPage.h"
#include "menu/shop/ShopScene.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/BattleScreenTexts.h"
#include "tests/app/gl/DemoCottageRoute.h"
#include "tests/app/gl/DemoEndingRoute.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoLanternRowRoute.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/DemoMiteFight.h"
#include "tests/app/gl/DemoPlayThroughStops.h"
#include "tests/app/gl/DemoShopSteps.h"
#include "tests/app/gl/DemoStopChecks.h"
#include "tests/app/gl/DemoWalkFordRoute.h"
#include "tests/app/gl/MissingFileLog.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneLabels.h"
#include "tests/app/gl/ScreenChecks.h"
#include "tests/app/gl/StderrCapture.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/FreshLogOnce.h"
#include "tools/demodata/battle/DemoBattleTexts.h"
#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldLines.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/UiHelpers.h"

// The build names the pictures' folder; a compile of this file alone has no
// build, and the pictures go beside the working folder.
#ifndef MERIDIAN_PLAYTHROUGH_DIR
#define MERIDIAN_PLAYTHROUGH_DIR "playthrough"
#endif

namespace demoplaythrough {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;

using apptest::idle;
using apptest::tap;
using apptest::waitForScene;

constexpr int kPlaySceneLimit = 900;
// Frames for the title's menu to open after its opening is skipped.
constexpr int kPlayTitleMenuFrames = 10;
// Decide taps at most for the title's opening to give way to its menu.
constexpr int kPlayTitleMenuTaps = 3;
// A picture with fewer colours than this among its samples is blank.
constexpr int kPlayPictureColours = 3;
constexpr int kHeroLearnedWord = 7;  // startRecord: the hero's learned single techs
// The fight: frames for the battle to open, at most for the whole fight
// with its results, and between two decide taps; what the results say
// first and the level the mite's experience takes Pell to.
constexpr int kPlayBattleOpenFrames = 60;
constexpr const char* kPlayResultsLine = apptest::kFightResultLines[0];
constexpr int kPlayResultsLimit = 600;  // frames at most from the mite's fall to its results
// The command window's rows, and Pell's window: the first of the ready
// members'.
const std::string kPlayCommands[3] = {demobattle::kAttackText, demobattle::kTechText, demobattle::kItemText};
constexpr int kPlayPellWindow = 0;
// The mite's hit points after a blow and Spark Ring.
constexpr int kPlayMiteHpAfterSparkRing =
    apptest::kFightMiteHp - apptest::kFightAttackDamage - apptest::kFightSparkDamage;
constexpr int kPlayLevelAfterTheMite = 2;
// Frames at most for the street's start-up to let Dov join after the
// fight, and for the ford's lamps to take light after the bell.
constexpr int kPlayDovJoinLimit = 300;
// The name entry's hint as a keyboard player reads it (two lines), and the
// pad player's line that speaks of a pad.
constexpr const char* kPlayNameHintKeyboard[] = {"Type the name on the keyboard;", "Enter ends it."};
constexpr const char* kPlayNameHintPad = "or pick the keys with the pad.";
// What Save and Quit says once it has saved, to a keyboard player.
constexpr const char* kPlaySavedQuitKeyboard = "Saved. Press any key.";
constexpr int kPlayLampLimit = 900;
constexpr const char* kPlayDarkEndingStop = "high-speed-ending";
// Vardy's stall: the Mint Tonic (8 gold, sold back for 4) and the Reed
// Staff (30 gold), the rows of her goods and of the tonic on the sell list.
constexpr int32_t kPlayReedStaff = 0x0001;
constexpr int32_t kPlayTonicPrice = 8;
constexpr int32_t kPlayTonicSale = 4;
constexpr int32_t kPlayStaffPrice = 30;
constexpr int kPlayStallTonicRow = 0;
constexpr int kPlayStallStaffRow = 1;
// What the menu's pages show, and Dov (party character 1).
constexpr const char* kPlayTonicName = "Mint Tonic";
constexpr const char* kPlayStaffName = "Reed Staff";
constexpr const char* kPlaySparkRingName = "Spark Ring";
constexpr int kPlayDov = 1;
// The slot the play-through saves into from the world's menu: the first,
// which the save and load pages number 1.
constexpr int kPlaySaveSlot = 0;
// What the stops' windows say: the title's entries on a first start, the
// stall's and the field menu's words, the save page's word once it has
// saved and the name the slot then shows.
const std::vector<std::string> kPlayFirstTitleEntries = {"New Game", "Gallery", "Settings", "Quit"};
const std::vector<std::string> kPlayStallWords = {"Buy", "Sell", kPlayTonicName, kPlayStaffName};
const std::vector<std::string> kPlayMenuCommands = {"Items", "Equipment", "Techs", "Party", "Save"};
constexpr const char* kPlaySavedWord = "Saved.";
constexpr const char* kPlayChapterName = "The Lamplighter's Errand";
// The clear-result questions open on "No", the second button.
constexpr int kPlayQuestionFocus = 1;

// Checks the stop's picture: taken and not blank.
void expectPicture(apptest::PlayThroughStops& stops, const char* name) {
    EXPECT_GE(apptest::PlayThroughStops::colours(stops.shoot(name)), kPlayPictureColours) << name << " is blank";
}

// Checks that labels in sight read each of the texts.
void expectTexts(const std::vector<std::string>& texts, const char* stop) {
    for (const std::string& text : texts) EXPECT_TRUE(apptest::sceneShowsText(text)) << stop << " does not show " << text;
}

// The names of the title's entries, each read by a label that lies inside
// its entry's button, in the order the menu shows them.
std::vector<std::string> titleEntriesDrawn() {
    std::vector<std::string> names;
    TitleMenuMode* menu = apptest::openTitleMenu();
    if (menu == nullptr) {
        ADD_FAILURE() << "the title's menu is not open";
        return names;
    }
    const TitleMenuFacts facts = currentTitleMenuFacts();
    for (int id = 0; id < kTitleEntryCount; ++id) {
        if (!isTitleEntryShown(id, facts)) continue;
        nsMenu::CustomButton* button = menu->getButton(id);
        if (button == nullptr) {
            ADD_FAILURE() << "entry " << id << " has no button";
            continue;
        }
        std::string name;
        forEachNodeRecursive(button, [&](cocos2d::Node* node) {
            auto* label = dynamic_cast<cocos2d::Label*>(node);
            if (label == nullptr || !apptest::shownOnScreen(label) || label->getString().empty()) return;
            if (apptest::boxWithin(apptest::screenBox(label), apptest::screenBox(button))) name = label->getString();
        });
        EXPECT_FALSE(name.empty()) << "entry " << id << " has no name inside its button";
        names.push_back(name);
    }
    return names;
}

// Pell's command window is offered and shows its three commands, read as
// the battle's look draws them.
void expectCommands(apptest::FightWalk& fight, const char* stop) {
    ASSERT_TRUE(fight.awaitPellsTurn()) << stop << ": no command window";
    std::string why;
    EXPECT_TRUE(apptest::commandWindowShows(gameWork->optionData.classicUi != 0, kPlayPellWindow, kPlayCommands, &why))
        << stop << ": " << why;
}

// The field's message window draws the text at the stop.
void expectMessage(apptest::PadWalk& walk, const char* text, const char* stop) {
    EXPECT_TRUE(apptest::awaitMessageDrawn(walk, text)) << stop << ": the window does not draw \"" << text << "\"";
}

// Checks that the stop is heard.
void expectHeard(apptest::PlayThroughStops& stops, const char* name) {
    EXPECT_GT(stops.listen(), apptest::kCapturedAudible) << name << " is silent";
}

// From the start of the program to the title's menu.
void titleStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(walk.run({
        waitForScene(kSceneLogo, kPlaySceneLimit),
        apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kPlaySceneLimit),
        tap(PadButton::kDecide),
        tap(PadButton::kDecide),
        idle(kPlayTitleMenuFrames),
    })) << walk.failure();
    EXPECT_TRUE(isTitleEntryShown(kTitleEntryNewGame, currentTitleMenuFacts()));
    EXPECT_EQ(titleEntriesDrawn(), kPlayFirstTitleEntries);
    expectPicture(stops, "title");
}

// New Game, the manual and the mode select, the five pages of the opening
// credits and the hero's name, kept as Pell.
void openingStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(walk.run({
        tap(PadButton::kDecide),
        waitForScene(kSceneManual, kPlaySceneLimit),
        apptest::tapUntilScene(PadButton::kDecide, kSceneModeSelect, kPlaySceneLimit),
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDown),
        tap(PadButton::kDecide),
        waitForScene(kSceneField, kPlaySceneLimit),
        waitForScene(kSceneOpeningCredits, kPlaySceneLimit),
        idle(45),
    })) << walk.failure();
    expectPicture(stops, "opening-credits");
    ASSERT_TRUE(walk.run({waitForScene(kSceneNameEntry, apptest::kOpeningCreditsFrames + kPlaySceneLimit), idle(2)}))
        << walk.failure();
    auto* entry = apptest::runningLayer<NameInputScene>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->nameEdit, nullptr);
    EXPECT_EQ(entry->nameEdit->getText(), "Pell");
    expectTexts({"Pell"}, "the name entry");
    // The player plays on the keys with no pad plugged in: the hint speaks
    // of the keyboard alone.
    expectTexts({kPlayNameHintKeyboard[0], kPlayNameHintKeyboard[1]}, "the name entry's hint");
    EXPECT_FALSE(apptest::sceneShowsText(kPlayNameHintPad)) << "the hint speaks of a pad";
    expectPicture(stops, "name-entry");
    ASSERT_TRUE(apptest::walkOpeningToCottage(walk, kPlaySceneLimit)) << walk.failure();
    EXPECT_EQ(gameWork->commonData.names.names[demofield::kHeroNameSlot], "Pell");
}

// Wick Cottage: its music, Aunt Hesk's lines, her lesson and her question,
// and the chest's Mint Tonic.
void cottageStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    EXPECT_EQ(currentSceneId, kSceneField);
    EXPECT_EQ(gameWork->playData.mapId, demofield::kCottageMap);
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, demosound::kCottageMusic);
    expectPicture(stops, "wick-cottage");
    expectHeard(stops, "Wick Cottage");

    ASSERT_TRUE(walk.run({tap(PadButton::kUp), idle(4)})) << walk.failure();
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kPellLearned)) << walk.failure();
    EXPECT_NE(gameWork->commonData.startRecord[kHeroLearnedWord] & demofield::kSparkRingBit, 0);
    expectMessage(walk, demofield::kPellLearned, "the lesson");
    expectPicture(stops, "spark-ring-lesson");
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kKeeperAsks)) << walk.failure();
    ASSERT_TRUE(apptest::awaitChoices(walk));
    expectTexts({demofield::kKeeperAsks, demofield::kKeeperYes, demofield::kKeeperNo}, "Aunt Hesk's question");
    expectPicture(stops, "aunt-hesk-asks");
    ASSERT_TRUE(apptest::answerHesk(walk, true)) << walk.failure();

    ASSERT_TRUE(apptest::openCottageChest(walk)) << walk.failure();
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kPellFoundTonic)) << walk.failure();
    EXPECT_EQ(gameWork->commonData.getItemCount(demofield::kMintTonic), 1);
    expectMessage(walk, demofield::kPellFoundTonic, "the chest");
    expectPicture(stops, "cottage-chest");
    ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
    expectPicture(stops, "cottage-chest-open");
}

// Out of the west door onto Lantern Row, to its own music.
void lanternRowStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::leaveCottageForLanternRow(walk)) << walk.failure();
    EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap);
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, demofield::kLanternRowMusic);
    expectPicture(stops, "lantern-row");
    expectHeard(stops, "Lantern Row");
}

// Lantern Row's bramble mite: walked up to, it opens the battle over the
// street, to the battle's music. Pell strikes it, burns it with Spark Ring,
// drinks the Mint Tonic once its bites have hurt him and strikes again; it
// falls, decide pages through the results and the field comes back.
void miteBattleStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::walkToMiteBattle(walk)) << walk.failure();
    FieldContext* field = apptest::lanternRowField();
    ASSERT_NE(field, nullptr);
    auto* battle = dynamic_cast<Battle*>(field->battle);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->scene, nullptr);
    ASSERT_TRUE(walk.run({idle(kPlayBattleOpenFrames)})) << walk.failure();
    expectPicture(stops, "bramble-mite");
    expectHeard(stops, "the battle");
    const int32_t moneyBefore = gameWork->commonData.names.money();
    SceneBattle& scene = *battle->scene;
    apptest::FightWalk fight(walk, *field, *scene.work);
    expectCommands(fight, "the first command window");
    if (::testing::Test::HasFatalFailure()) return;

    ASSERT_TRUE(fight.play({apptest::kFightRowAttack, apptest::kFightNoList})) << "the blow " << walk.failure();
    EXPECT_EQ(fight.miteHp, apptest::kFightMiteHp - apptest::kFightAttackDamage);
    expectCommands(fight, "the command window after the blow");
    if (::testing::Test::HasFatalFailure()) return;
    expectPicture(stops, "battle-blow");
    ASSERT_TRUE(fight.play({apptest::kFightRowTech, 0})) << "Spark Ring " << walk.failure();
    EXPECT_EQ(fight.miteHp, kPlayMiteHpAfterSparkRing) << "Spark Ring did not burn the mite";
    expectPicture(stops, "battle-spark-ring");
    fight.heals.clear();
    ASSERT_TRUE(fight.play({apptest::kFightRowItem, apptest::kFightListCursor})) << "the tonic " << walk.failure();
    EXPECT_EQ(fight.chosenItem, apptest::kFightMintTonic);
    EXPECT_EQ(fight.heals.size(), 1u) << "the tonic did not heal Pell";
    expectPicture(stops, "battle-mint-tonic");
    ASSERT_TRUE(fight.play({apptest::kFightRowAttack, apptest::kFightNoList})) << "the last blow " << walk.failure();
    EXPECT_EQ(fight.miteHp, 0) << "the mite did not fall";
    // The results start by themselves once the mite has fallen; decide is
    // first tapped on the first line, which a tap as it comes would skip.
    EXPECT_TRUE(apptest::awaitBattleMessage(walk, scene, kPlayResultsLine, kPlayResultsLimit))
        << "the results did not start";

    bool resultsShot = false;
    std::vector<std::string> results;
    ASSERT_TRUE(apptest::pageFightResults(walk, *field, scene,
                                          [&](const std::string& line) {
                                              results.push_back(line);
                                              EXPECT_TRUE(apptest::messageLineDrawn(scene, apptest::readRunningScene()))
                                                  << "\"" << line << "\" is not drawn";
                                              if (line == kPlayResultsLine && !resultsShot) {
                                                  expectPicture(stops, "battle-results");
                                                  resultsShot = true;
                                              }
                                          }))
        << "the battle did not end " << walk.failure();
    EXPECT_TRUE(resultsShot) << "the results did not show the experience";
    for (const std::string line : apptest::kFightResultLines) {
        EXPECT_NE(std::find(results.begin(), results.end(), line), results.end())
            << "\"" << line << "\" never showed: " << ::testing::PrintToString(results);
    }
    EXPECT_GT(gameWork->commonData.names.money(), moneyBefore) << "no coins won";
    EXPECT_EQ(gameWork->commonData.characters[0].level(), kPlayLevelAfterTheMite);
    EXPECT_EQ(gameWork->commonData.getItemCount(apptest::kFightMintTonic), 0) << "the tonic was not drunk";
}

// Back on Lantern Row Dov joins, and says so.
void dovJoinsStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    apptest::idleUntil(
        walk, [] { return gameWork->playData.partyOrder[1] == demoworld::kFollowerCharacter; }, kPlayDovJoinLimit);
    EXPECT_EQ(gameWork->playData.partyOrder[1], demoworld::kFollowerCharacter) << "Dov did not join";
    expectMessage(walk, demofield::kDovJoins, "Dov's joining");
    expectPicture(stops, "dov-joins");
    ASSERT_TRUE(apptest::decideToText(walk, demofield::kDovJoined)) << walk.failure();
    expectMessage(walk, demofield::kDovJoined, "Dov's joining");
    ASSERT_TRUE(apptest::decideUntilClosed(walk)) << walk.failure();
}

// Vardy's stall: a Reed Staff for Dov and two Mint Tonics bought, one
// tonic sold back.
void stallStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::walkToVardy(walk)) << walk.failure();
    ASSERT_TRUE(walk.run({idle(apptest::kShopStepSettle)})) << walk.failure();
    auto* shop = apptest::runningLayer<ShopScene>();
    ASSERT_NE(shop, nullptr);
    expectTexts(kPlayStallWords, "Vardy's stall");
    expectPicture(stops, "vardys-stall");
    CommonData& common = gameWork->commonData;
    const int32_t gold = common.names.money();

    ASSERT_TRUE(apptest::openShopCount(walk, apptest::kShopBuy, kPlayStallStaffRow)) << walk.failure();
    ASSERT_NE(shop->countPage, nullptr) << "the staff's count page did not open";
    EXPECT_TRUE(apptest::sceneShowsText(kPlayStaffName));
    expectPicture(stops, "stall-buy-staff");
    ASSERT_TRUE(apptest::confirmShopCount(walk) && apptest::backToShopActions(walk)) << walk.failure();
    EXPECT_EQ(common.getItemCount(kPlayReedStaff), 1);
    EXPECT_EQ(common.names.money(), gold - kPlayStaffPrice);

    for (int tonic = 0; tonic < 2; ++tonic) {
        ASSERT_TRUE(apptest::openShopCount(walk, apptest::kShopBuy, kPlayStallTonicRow) &&
                    apptest::confirmShopCount(walk) && apptest::backToShopActions(walk))
            << walk.failure();
    }
    EXPECT_EQ(common.getItemCount(apptest::kFightMintTonic), 2);
    EXPECT_EQ(common.names.money(), gold - kPlayStaffPrice - 2 * kPlayTonicPrice);

    ASSERT_TRUE(apptest::openShopCount(walk, apptest::kShopSell, kPlayStallTonicRow)) << walk.failure();
    ASSERT_NE(shop->countPage, nullptr) << "the tonic's count page did not open";
    expectPicture(stops, "stall-sell-tonic");
    ASSERT_TRUE(apptest::confirmShopCount(walk)) << walk.failure();
    EXPECT_EQ(common.getItemCount(apptest::kFightMintTonic), 1);
    EXPECT_EQ(common.names.money(), gold - kPlayStaffPrice - 2 * kPlayTonicPrice + kPlayTonicSale);
    ASSERT_TRUE(apptest::leaveShop(walk)) << walk.failure();
}

// The field menu over Lantern Row: the tonic in the bag, the Reed Staff
// for Dov, Pell's Spark Ring among his techs, and Dov at the head of the
// party and back behind Pell.
void fieldMenuStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    CommonData& common = gameWork->commonData;
    ASSERT_TRUE(apptest::openGameMenu(walk)) << walk.failure();
    ASSERT_NE(apptest::menuHostPage<nsMenu::TopPage>(), nullptr);
    expectTexts(kPlayMenuCommands, "the field menu");
    expectPicture(stops, "field-menu");

    ASSERT_TRUE(apptest::openTopCommand(walk, nsMenu::kCommandItems)) << walk.failure();
    ASSERT_NE(apptest::menuHostPage<nsMenu::ClassicMenuNodeItem>(), nullptr);
    EXPECT_TRUE(apptest::sceneShowsText(kPlayTonicName)) << "the bag does not show the tonic";
    expectPicture(stops, "menu-items");

    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::openTopCommand(walk, nsMenu::kCommandEquipment))
        << walk.failure();
    ASSERT_NE(apptest::menuHostPage<nsMenu::ClassicMenuNodeEquip>(), nullptr);
    ASSERT_TRUE(walk.run({tap(PadButton::kDown)}) && apptest::openClassicEquipEditor(walk)) << walk.failure();
    ASSERT_TRUE(apptest::takeFirstWeapon(walk)) << walk.failure();
    EXPECT_EQ(common.characters[kPlayDov].weapon(), kPlayReedStaff) << "Dov did not take the Reed Staff";
    EXPECT_TRUE(apptest::sceneShowsText(kPlayStaffName));
    expectPicture(stops, "menu-equipment");
    ASSERT_TRUE(apptest::closeClassicEquipEditor(walk)) << walk.failure();

    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::openTopCommand(walk, nsMenu::kCommandTechs)) << walk.failure();
    ASSERT_NE(apptest::menuHostPage<nsMenu::ClassicMenuNodeTech>(), nullptr);
    EXPECT_TRUE(apptest::sceneShowsText(kPlaySparkRingName)) << "Spark Ring is not listed";
    expectPicture(stops, "menu-techs");

    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::openTopCommand(walk, nsMenu::kCommandPartyOrder))
        << walk.failure();
    ASSERT_TRUE(apptest::swapFirstTwoMembers(walk)) << walk.failure();
    EXPECT_EQ(gameWork->playData.partyOrder[0], kPlayDov) << "Dov does not lead";
    expectPicture(stops, "menu-party-order");
    ASSERT_TRUE(apptest::exchangeMembers(walk, PadButton::kUp)) << walk.failure();
    EXPECT_EQ(gameWork->playData.partyOrder[0], 0) << "Pell does not lead again";
    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::closeGameMenu(walk, kSceneField)) << walk.failure();
}

// The gate at the street's east end opens onto the world map, to its music.
void worldStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::walkToGate(walk)) << walk.failure();
    ASSERT_TRUE(walk.run({idle(apptest::kRoadWorldSettleFrames)})) << walk.failure();
    expectPicture(stops, "world");
    expectHeard(stops, "the world");
}

// On foot on the world the menu saves into slot 1. Back through the gate
// place onto Lantern Row, Save and Quit goes to the title, whose Load
// brings slot 1 back: the world, where the party stood.
void saveAndLoadStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    const int column = apptest::roadLeaderColumn();
    const int row = apptest::roadLeaderRow();
    ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandSave)) << walk.failure();
    auto* page = apptest::menuHostPage<nsMenu::SaveLoadPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(apptest::moveSlotCursor(walk, *page, kPlaySaveSlot) && apptest::acceptSlot(walk) &&
                walk.run({idle(apptest::kMenuStepSaveFrames)}))
        << walk.failure();
    ASSERT_TRUE(existsSaveFile(kPlaySaveSlot)) << "slot 1 was not written";
    EXPECT_TRUE(page->summaries[kPlaySaveSlot].valid);
    expectTexts({kPlaySavedWord, kPlayChapterName}, "the save page");
    expectPicture(stops, "save-slot-1");
    ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::closeGameMenu(walk, kSceneWorld)) << walk.failure();

    ASSERT_TRUE(apptest::walkUpToGatePlace(walk)) << walk.failure();
    ASSERT_TRUE(walk.run(
        {tap(PadButton::kDecide), waitForScene(kSceneField, kPlaySceneLimit), idle(apptest::kFieldReturnFrames)}))
        << walk.failure();
    EXPECT_EQ(gameWork->playData.mapId, demofield::kLanternRowMap);
    ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandSaveAndQuit))
        << walk.failure();
    ASSERT_TRUE(apptest::answerSlotConfirmYes(walk) && walk.run({idle(apptest::kMenuStepSaveFrames)}))
        << walk.failure();
    expectTexts({kPlaySavedQuitKeyboard}, "Save and Quit");
    ASSERT_TRUE(walk.run({apptest::tapUntilScene(PadButton::kDecide, kSceneTitle, kPlaySceneLimit),
                          tap(PadButton::kDecide), idle(kPlayTitleMenuFrames)}))
        << walk.failure();
    ASSERT_TRUE(apptest::pickTitleEntry(walk, kTitleEntryLoad) &&
                walk.run({waitForScene(kSceneLoadFromTitle, kPlaySceneLimit), idle(apptest::kMenuStepSettle)}))
        << walk.failure();
    auto* host = apptest::runningLayer<SaveLoadHost>();
    ASSERT_NE(host, nullptr);
    auto* load = dynamic_cast<nsMenu::SaveLoadPage*>(host->page);
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(apptest::moveSlotCursor(walk, *load, kPlaySaveSlot)) << walk.failure();
    expectTexts({kPlayChapterName}, "the load page");
    expectPicture(stops, "load-slot-1");
    ASSERT_TRUE(apptest::acceptSlot(walk) &&
                walk.run({waitForScene(kSceneWorld, kPlaySceneLimit), idle(apptest::kRoadWorldSettleFrames)}))
        << walk.failure();
    EXPECT_EQ(apptest::roadLeaderColumn(), column);
    EXPECT_EQ(apptest::roadLeaderRow(), row);
    EXPECT_EQ(gameWork->playData.partyOrder[1], kPlayDov) << "Dov is not in the loaded party";
    expectPicture(stops, "world-loaded");
}

// Along the road to Cinder Ford, whose name the label shows, and into the
// ford's field map, to its music; the bell's keeper asks whether to ring
// the bell, yes rings it and the lamps light.
void cinderFordStop(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    ASSERT_TRUE(apptest::walkUpToGatePlace(walk)) << walk.failure();
    ASSERT_TRUE(apptest::walkRoadToCinderFord(walk)) << walk.failure();
    EXPECT_EQ(apptest::roadPlaceNumber(), demoworld::kEastPlaceNumber);
    expectTexts({demoworld::kEastPlaceName}, "the world's label");
    expectPicture(stops, "world-cinder-ford");
    ASSERT_TRUE(walk.run({idle(12), tap(PadButton::kDecide), waitForScene(kSceneField, kPlaySceneLimit), idle(30)}))
        << walk.failure();
    EXPECT_EQ(gameWork->playData.mapId, demoford::kFordMap);
    expectPicture(stops, "cinder-ford");
    expectHeard(stops, "Cinder Ford");
    ASSERT_TRUE(apptest::askBellKeeper(walk)) << walk.failure();
    expectTexts({apptest::firstWindowLine(demofield::kBellAsks), demofield::kBellYes, demofield::kBellNo},
                "the bell's question");
    expectPicture(stops, "bell-question");
    ASSERT_TRUE(apptest::answerBellKeeper(walk, true)) << walk.failure();
    EXPECT_TRUE(apptest::idleUntil(walk, apptest::allFordLampsLit, kPlayLampLimit)) << "the lamps did not light";
    expectPicture(stops, "ford-lamps");
}

// The bell ends the game: the ending, the staff roll with the team's
// names, the clear-result questions with their answers on their buttons,
// the clear-result save and the title, which offers the saved game.
void endingStops(apptest::PadWalk& walk, apptest::PlayThroughStops& stops) {
    apptest::endingToTitleThroughTheClearSave(walk, [&stops](const char* name) {
        const std::string stop = name;
        std::string why;
        if (stop == kPlayDarkEndingStop) {
            // Its first frames are mostly dark when the stop comes: the
            // stars and the first lines, not a flat black.
            EXPECT_TRUE(apptest::screenShowsAPicture(stops.shoot(name), &why)) << stop << ": " << why;
            return;
        }
        expectPicture(stops, name);
        if (stop == "staff-roll") {
            EXPECT_TRUE(apptest::staffRollNamesTheTeam(&why)) << why;
        } else if (stop == "save-question" || (stop == "clear-save" && currentSceneId != kSceneSave)) {
            EXPECT_TRUE(apptest::yesNoButtonsLookRight("Yes", "No", kPlayQuestionFocus, &why)) << stop << ": " << why;
        }
    });
    if (::testing::Test::HasFatalFailure()) return;
    const TitleMenuFacts facts = currentTitleMenuFacts();
    // Slot 1 holds the cleared game; Cinder Ford's entry autosaved after the
    // load, so the menu opens on Resume.
    EXPECT_TRUE(isTitleEntryShown(kTitleEntryLoad, facts));
    EXPECT_EQ(titleFirstFocus(facts), kTitleEntryResume);
    // Decide skips the title's opening and opens its menu, whose entries
    // each carry their names.
    EXPECT_TRUE(apptest::decideUntilTitleMenu(walk, kPlayTitleMenuTaps, kPlayTitleMenuFrames)) << walk.failure();
    EXPECT_FALSE(titleEntriesDrawn().empty());
    expectPicture(stops, "title-menu-again");
}

TEST(DemoPlayThroughGLTest, TheDemoGameOnThePadAlone) {
    apptest::DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    mixtest::CaptureFactory devices;
    WASAPI::SetDeviceFactory(devices.Make());
    apptest::PlayThroughStops stops(MERIDIAN_PLAYTHROUGH_DIR, devices);
    // The walk's log goes beside its pictures; lines said once a run are
    // said again for this walk.
    testsupport::freshLogOnce();
    apptest::StderrCapture capture((stops.folder() / "log.txt").string());
    apptest::playDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        titleStop(walk, stops);
        if (!HasFatalFailure()) openingStops(walk, stops);
        if (!HasFatalFailure()) cottageStops(walk, stops);
        if (!HasFatalFailure()) lanternRowStop(walk, stops);
        if (!HasFatalFailure()) miteBattleStop(walk, stops);
        if (!HasFatalFailure()) dovJoinsStop(walk, stops);
        if (!HasFatalFailure()) stallStop(walk, stops);
        if (!HasFatalFailure()) fieldMenuStops(walk, stops);
        if (!HasFatalFailure()) worldStop(walk, stops);
        if (!HasFatalFailure()) saveAndLoadStops(walk, stops);
        if (!HasFatalFailure()) cinderFordStop(walk, stops);
        if (!HasFatalFailure()) endingStops(walk, stops);
    });
    capture.restore();
    const std::vector<std::string> log = capture.lines();
    EXPECT_EQ(apptest::missingFileLines(log), "") << "the walk asked for files the demo data lacks";
    apptest::DemoLaunch::finish();
}

}  // namespace demoplaythrough
