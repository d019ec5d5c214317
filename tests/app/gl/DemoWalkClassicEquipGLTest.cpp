// The classic interface's item and equipment pages on the demo data: from a
// saved game on the field, with the classic interface chosen, the menu's Items
// command opens the classic item grid; back on the top page, Equipment opens
// the classic equipment page, whose editor slides in for the hero, who
// trades the Reed Staff for the Ash Cudgel; the editor slides back out and
// the hero's row shows the new values.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/MenuHost.h"
#include "menu/pages/TopPage.h"
#include "menu/pages/TopPageCommands.h"
#include "menu/pages/classic/CharaEquipManager.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoGame.h"
#include "tests/app/gl/DemoSavedStart.h"
#include "tests/app/gl/DemoMenuSteps.h"
#include "tests/app/gl/MenuHostPage.h"
#include "tests/app/gl/PadWalk.h"
#include "tests/app/gl/SceneShot.h"
#include "ui/input/PadButton.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/CustomButton.h"

namespace {

using apptest::idle;
using apptest::tap;
using apptest::tapUntilScene;

constexpr int kClsWalkLimit = 900;
// Frames for the pages' 1/120 s hand-overs.
constexpr int kClsWalkSettle = 20;
// Frames for the editor's 0.15 s slides and the hand-over after them.
constexpr int kClsWalkSlide = 30;
// The demo game's Reed Staff and the stronger Ash Cudgel.
constexpr int32_t kClsWalkReedStaff = 0x0001;
constexpr int32_t kClsWalkAshCudgel = 0x0002;
// Pell and Dov, the demo party.
constexpr int kClsWalkHero = 0;
constexpr int kClsWalkFriend = 1;
constexpr int32_t kClsWalkPartyMask = 0xC0;

// The party of the demo game after Dov joined, the cudgel in the bag, the
// classic interface.
void setUpClassicParty() {
    CommonData& common = gameWork->commonData;
    gameWork->optionData.classicUi = 1;
    gameWork->playData.partyOrder[0] = kClsWalkHero;
    gameWork->playData.partyOrder[1] = kClsWalkFriend;
    common.names.characterMask() = kClsWalkPartyMask;
    common.equipWeapon(kClsWalkHero, kClsWalkReedStaff);
    common.inventory[0] = {kClsWalkAshCudgel, 1, 0};
}

TEST(DemoWalkClassicEquipGLTest, TheClassicMenuOpensItemsThenChangesAWeaponInTheEditor) {
    apptest::playFreshDemoGame([&](AppDelegate&, apptest::PadWalk& walk) {
        ASSERT_TRUE(apptest::walkSavedGameToCottage(walk, kClsWalkLimit)) << walk.failure();
        ASSERT_NE(gameWork, nullptr);
        setUpClassicParty();
        CommonData& common = gameWork->commonData;

        // Items is the second command of the classic top page.
        ASSERT_TRUE(apptest::openGameMenu(walk) && apptest::openTopCommand(walk, nsMenu::kCommandItems))
            << walk.failure();
        auto* items = apptest::menuHostPage<nsMenu::ClassicMenuNodeItem>();
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->buttons.size(), static_cast<size_t>(nsMenu::ClassicMenuNodeItem::kButtonCount));

        // Cancel goes back to the top page on Items; Equipment is above it.
        ASSERT_TRUE(apptest::backToTopPage(walk)) << walk.failure();
        ASSERT_TRUE(walk.run({
            tap(PadButton::kUp),
            tap(PadButton::kDecide),
            idle(kClsWalkSettle),
        })) << walk.failure();
        auto* equip = apptest::menuHostPage<nsMenu::ClassicMenuNodeEquip>();
        ASSERT_NE(equip, nullptr);
        ASSERT_EQ(equip->members.size(), 2u);
        apptest::sceneShot("classic-equip-page", "MERIDIAN_SHOTS");
        // Kept, so that the rebuilt frame cannot take its address.
        cocos2d::Node* heroRow = equip->list->getButton(0)->getChildByName("CharaFrame");
        ASSERT_NE(heroRow, nullptr);
        heroRow->retain();

        // The hero's row opens the editor; the weapon slot offers the cudgel.
        ASSERT_TRUE(apptest::openClassicEquipEditor(walk)) << walk.failure();
        ASSERT_NE(equip->editor, nullptr);
        nsMenu::CharaEquipManager* editor = equip->editor;
        EXPECT_EQ(editor->slots[0].itemId, kClsWalkReedStaff);
        apptest::sceneShot("classic-equip-editor", "MERIDIAN_SHOTS");
        ASSERT_EQ(editor->candidates.size(), 1u);
        ASSERT_TRUE(apptest::takeFirstWeapon(walk)) << walk.failure();
        EXPECT_EQ(common.characters[kClsWalkHero].weapon(), kClsWalkAshCudgel);
        apptest::sceneShot("classic-equip-after", "MERIDIAN_SHOTS");
        EXPECT_EQ(common.getItemCount(kClsWalkReedStaff), 1);
        EXPECT_EQ(common.getItemCount(kClsWalkAshCudgel), 0);
        // The staff taken off is offered at once.
        ASSERT_EQ(editor->candidates.size(), 1u);
        EXPECT_EQ(editor->candidates[0].id, kClsWalkReedStaff);
        EXPECT_FALSE(editor->busy);

        // Cancel slides the editor out; the hero's row was rebuilt.
        ASSERT_TRUE(apptest::closeClassicEquipEditor(walk)) << walk.failure();
        EXPECT_EQ(equip->editor, nullptr);
        EXPECT_FALSE(equip->busy);
        EXPECT_NE(equip->list->getButton(0)->getChildByName("CharaFrame"), heroRow);
        heroRow->release();

        // Cancel back to the top page on Equipment, and the field comes back.
        ASSERT_TRUE(apptest::backToTopPage(walk)) << walk.failure();
        auto* top = apptest::menuHostPage<nsMenu::TopPage>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->commandManager->getFocus(), nsMenu::kCommandEquipment);
        ASSERT_TRUE(apptest::closeGameMenu(walk, kSceneField)) << walk.failure();
    }, apptest::DemoGameEnd::kLeave);
}

}  // namespace
