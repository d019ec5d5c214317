// The in-game menu's tech and party-order pages on the demo data: from a
// saved game on the field, the menu's Techs command opens the tech page,
// where the hero mends the hurt friend; back on the top page, Party
// trades the two members' places.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/standard/MenuNodeFormation.h"
#include "menu/pages/standard/MenuNodeTech.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;

constexpr int kTechsWalkLimit = 900;
// Frames for the pages' 1/120 s hand-overs.
constexpr int kTechsWalkSettle = 20;
// Pell and Dov, the demo party; Pell has learned the demo's two techs.
constexpr int kTechsWalkHero = 0;
constexpr int kTechsWalkFriend = 1;
constexpr int32_t kTechsWalkPartyMask = 0xC0;
constexpr int kTechsWalkHeroLearnedWord = 7;
constexpr int32_t kTechsWalkFirstTwoTechs = 0xC0;
constexpr int kTechsWalkMend = 1;
// Mend heals 8 x the caster's status value 3 (the demo's random table is
// all zeros) and costs 4 MP.
constexpr int32_t kTechsWalkStatus = 5;
constexpr int32_t kTechsWalkHeal = 8 * kTechsWalkStatus;
constexpr int32_t kTechsWalkMendMp = 4;
constexpr int32_t kTechsWalkHurtHp = 40;
constexpr int32_t kTechsWalkMp = 20;
// Play variable of the members who cannot leave their slot.
constexpr int kTechsWalkFixedVar = 479;

void setUpTechsParty() {
    CommonData& common = gameWork->commonData;
    gameWork->optionData.classicUi = 0;
    gameWork->playData.partyOrder[0] = kTechsWalkHero;
    gameWork->playData.partyOrder[1] = kTechsWalkFriend;
    common.names.characterMask() = kTechsWalkPartyMask;
    for (int c : {kTechsWalkHero, kTechsWalkFriend}) {
        common.characters[c].maxHp() = 100;
        common.characters[c].hp() = 100;
        common.characters[c].maxMp() = kTechsWalkMp;
        common.characters[c].mp() = kTechsWalkMp;
    }
    common.characters[kTechsWalkFriend].hp() = kTechsWalkHurtHp;
    common.characters[kTechsWalkHero].status()[3] = kTechsWalkStatus;
    common.startRecord[kTechsWalkHeroLearnedWord] = kTechsWalkFirstTwoTechs;
    // The demo's opening pins the hero in the lead; free him to trade.
    gameWork->playData.vars[kTechsWalkFixedVar] = 0;
}

TEST(DemoWalkTechsGLTest, TheHeroMendsAFriendAndThePartyTradesPlaces) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kTechsWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        setUpTechsParty();
        CommonData& common = gameWork->commonData;

        // Techs is the third command.
        ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandTechs))
            << walk.failure();
        auto* techs = apptest::menuHostPage<nsMenu::MenuNodeTech>();
        ASSERT_NE(techs, nullptr);
        ASSERT_FALSE(techs->currentList().empty());
        EXPECT_EQ(techs->currentList()[0].tech, kTechsWalkMend);

        // Mend opens the target window; Dov, the second member, is healed.
        ASSERT_TRUE(walk.run({
            tap(PadButton::kDecide),
            idle(kTechsWalkSettle),
            tap(PadButton::kDown),
            tap(PadButton::kDecide),
            idle(kTechsWalkSettle),
        })) << walk.failure();
        EXPECT_EQ(common.characters[kTechsWalkFriend].hp(), kTechsWalkHurtHp + kTechsWalkHeal);
        EXPECT_EQ(common.characters[kTechsWalkHero].mp(), kTechsWalkMp - kTechsWalkMendMp);
        EXPECT_TRUE(techs->isTargetWindowOpen());

        // Cancel closes the window, cancel again goes to the top page on
        // Techs; Party is the next command.
        ASSERT_TRUE(apptest::backToTopPage(walk) && apptest::openTopCommand(walk, nsMenu::kCommandPartyOrder))
            << walk.failure();
        auto* party = apptest::menuHostPage<nsMenu::MenuNodeFormation>();
        ASSERT_NE(party, nullptr);
        ASSERT_TRUE(apptest::swapFirstTwoMembers(walk)) << walk.failure();
        EXPECT_EQ(gameWork->playData.partyOrder[0], kTechsWalkFriend);
        EXPECT_EQ(gameWork->playData.partyOrder[1], kTechsWalkHero);

        ASSERT_TRUE(apptest::backToTopPage(walk)) << walk.failure();
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandPartyOrder);
        ASSERT_TRUE(apptest::closeGameMenu(walk, kSceneField)) << walk.failure();
    }, apptest::DemoGameEnd::kLeave);
}

}  // namespace
