// The in-game menu's item and equipment pages on the demo data: from a new
// game on the field, the menu's Items command opens the item page, where
// the inventory is sorted and a Mint Tonic is drunk by the hurt member, its
// heal chime's bank loaded and played; back on the top page, Equipment
// opens the equipment page, where the hero trades the Reed Staff for the
// Ash Cudgel.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/standard/MenuNodeEquip.h"
#include "menu/pages/standard/MenuNodeItem.h"
#include "shell/SceneFlow.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "ui/input/PadButton.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;

constexpr int kItemsWalkLimit = 900;
// Frames for the pages' 1/120 s hand-overs.
constexpr int kItemsWalkSettle = 20;
// Frames for the rising numbers of a use (0.9 s) and the end of the use.
constexpr int kItemsWalkUseFrames = 70;
// The demo game's items: the Mint Tonic (30 HP), the Reed Staff and the
// stronger Ash Cudgel.
constexpr int32_t kItemsWalkTonic = 0x4001;
constexpr int32_t kItemsWalkReedStaff = 0x0001;
constexpr int32_t kItemsWalkAshCudgel = 0x0002;
constexpr int kItemsWalkItemsSlot = 259;
// The tonics lie two slots into the items' run, behind two empty slots.
constexpr int kItemsWalkTonicRow = 2;
constexpr int32_t kItemsWalkTonics = 2;
constexpr int32_t kItemsWalkHurtHp = 40;
constexpr int32_t kItemsWalkTonicHp = 30;
// Pell and Dov, the demo party.
constexpr int kItemsWalkHero = 0;
constexpr int kItemsWalkFriend = 1;
constexpr int32_t kItemsWalkPartyMask = 0xC0;

// The party of the demo game after Dov joined, the tonics and the cudgel in
// the bag, the standard interface.
void setUpParty() {
    CommonData& common = gameWork->commonData;
    gameWork->optionData.classicUi = 0;
    gameWork->playData.partyOrder[0] = kItemsWalkHero;
    gameWork->playData.partyOrder[1] = kItemsWalkFriend;
    common.names.characterMask() = kItemsWalkPartyMask;
    for (int c : {kItemsWalkHero, kItemsWalkFriend}) {
        common.characters[c].maxHp() = 100;
        common.characters[c].hp() = 100;
    }
    common.characters[kItemsWalkFriend].hp() = kItemsWalkHurtHp;
    common.equipWeapon(kItemsWalkHero, kItemsWalkReedStaff);
    common.inventory[kItemsWalkItemsSlot + kItemsWalkTonicRow] = {kItemsWalkTonic, kItemsWalkTonics, 0};
    common.inventory[0] = {kItemsWalkAshCudgel, 1, 0};
}

TEST(DemoWalkItemsGLTest, TheMenuSortsUsesATonicAndChangesAWeapon) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kItemsWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        setUpParty();
        CommonData& common = gameWork->commonData;

        // Items is the second command.
        ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandItems))
            << walk.failure();
        auto* items = apptest::menuHostPage<nsMenu::MenuNodeItem>();
        ASSERT_NE(items, nullptr);
        ASSERT_NE(items->listView, nullptr);
        ASSERT_EQ(items->list.size(), static_cast<size_t>(kItemsWalkTonicRow + 1));

        // Up from the first row to the Use tab, right twice to Sort: the tonics
        // close up to the first slot and the list is one row long.
        ASSERT_TRUE(walk.run({
            tap(PadButton::kUp),
            tap(PadButton::kRight),
            tap(PadButton::kRight),
            tap(PadButton::kDecide),
            idle(kItemsWalkSettle),
        })) << walk.failure();
        EXPECT_EQ(common.inventory[kItemsWalkItemsSlot].id, kItemsWalkTonic);
        ASSERT_EQ(items->list.size(), 1u);
        ASSERT_NE(items->listView, nullptr);
        EXPECT_EQ(items->listView->itemCount, 1);
        EXPECT_EQ(items->listView->manager->getFocus(), 0);

        // The tonic opens the target window; Dov, the second member, drinks it.
        ASSERT_TRUE(walk.run({
            tap(PadButton::kDecide),
            idle(kItemsWalkSettle),
            tap(PadButton::kDown),
            tap(PadButton::kDecide),
            idle(kItemsWalkUseFrames),
        })) << walk.failure();
        EXPECT_EQ(common.characters[kItemsWalkFriend].hp(), kItemsWalkHurtHp + kItemsWalkTonicHp);
        EXPECT_EQ(common.getItemCount(kItemsWalkTonic), kItemsWalkTonics - 1);
        EXPECT_NE(items->targetWindow, nullptr);
        const SoundPort* port = soundPort();
        ASSERT_NE(port, nullptr);
        const SoundFile* chime = port->seSoundFiles[menuSoundEffect(menusound::kHeal)];
        ASSERT_NE(chime, nullptr) << "the tonic asked for no heal chime";
        EXPECT_NE(chime->data, nullptr) << "the heal chime's bank is missing";
        EXPECT_FALSE(chime->bankRefused) << "the heal chime's bank does not load";

        // Cancel closes the window, cancel again goes to the top page on Items;
        // Equipment is the command above.
        ASSERT_TRUE(apptest::backToTopPage(walk)) << walk.failure();
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->commandManager, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandItems);
        ASSERT_TRUE(walk.run({
            tap(PadButton::kUp),
            tap(PadButton::kDecide),
            idle(kItemsWalkSettle),
        })) << walk.failure();
        auto* equip = apptest::menuHostPage<nsMenu::MenuNodeEquip>();
        ASSERT_NE(equip, nullptr);
        EXPECT_EQ(equip->character(), kItemsWalkHero);
        EXPECT_EQ(equip->slots[0].itemId, kItemsWalkReedStaff);

        // The weapon slot offers the cudgel; taking it gives the staff back.
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kItemsWalkSettle)})) << walk.failure();
        ASSERT_NE(equip->candidateList, nullptr);
        ASSERT_EQ(equip->candidates.size(), 1u);
        ASSERT_TRUE(walk.run({tap(PadButton::kDecide), idle(kItemsWalkSettle)})) << walk.failure();
        EXPECT_EQ(equip->candidateList, nullptr);
        EXPECT_EQ(common.characters[kItemsWalkHero].weapon(), kItemsWalkAshCudgel);
        EXPECT_EQ(common.getItemCount(kItemsWalkReedStaff), 1);
        EXPECT_EQ(common.getItemCount(kItemsWalkAshCudgel), 0);

        // Cancel back to the top page on Equipment, and the field comes back.
        ASSERT_TRUE(walk.run({tap(PadButton::kCancel), idle(kItemsWalkSettle)})) << walk.failure();
        top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandEquipment);
        ASSERT_TRUE(apptest::closeGameMenu(walk, kSceneField)) << walk.failure();
    }, apptest::DemoGameEnd::kLeave);
}

}  // namespace
