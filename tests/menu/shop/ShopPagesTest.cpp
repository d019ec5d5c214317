/*
 * Drives the shop's pages with pad buttons or direct calls and reads back their focus, cells,
 * frames and results. The fixture adds each page to a scene and runs time between presses; an
 * action page reports through a callback into the results list, which a test clears before it
 * shows a second page. The later tests open a whole standard shop and follow its page pointers,
 * which go null when a page is replaced, so they are read again after each wait.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "menu/pages/standard/MenuNodeEquip.h"
#include "menu/shop/ShopCharaStatus.h"
#include "menu/shop/ShopCharaStatusManager.h"
#include "menu/shop/ShopChooseActionNode.h"
#include "menu/shop/ShopChooseItemNode.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopScene.h"
#include "menu/shop/ShopSpriteFrames.h"
#include "tests/menu/ShopFixture.h"
#include "tests/support/PngBuilder.h"
#include "ui/menu/MenuListView.h"
#include "ui/widgets/party/ParameterLabel.h"

namespace {

using namespace shoptest;
using nsShop::ChooseActionNode;

class ShopPagesTest : public ShopTest {
protected:
    // Creates the page alone, without a shop around it, so the results list is the one place its
    // choices go. A null return leaves the failure to the caller's ASSERT, since an ASSERT cannot
    // sit in a function that returns a value.
    ChooseActionNode* showActionPage(int cursor, bool classic) {
        ChooseActionNode* page = ChooseActionNode::create(cursor, classic);
        if (page == nullptr) return nullptr;
        page->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(page);
        wait(0.05f);
        return page;
    }
    ShopScene* openStandardShop() {
        // The option is set and the flow put in its pushed state before the scene is created, so
        // the shop starts in the state it would have over the field.
        work->optionData.classicUi = 0;
        flowAfterPush(kSceneField, kSceneShop, kShopNumber);
        ShopScene* shop = ShopScene::create(kShopNumber);
        if (shop != nullptr) scene->addChild(shop);
        wait(0.05f);
        return shop;
    }
};

TEST_F(ShopPagesTest, ActionPagesDoNotWrapAndTheLockedClassicPageIgnoresEverything) {
    ChooseActionNode* standard = showActionPage(nsShop::kShopActionSell, false);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->manager->getFocus(), nsShop::kShopActionSell);
    hit(PadButton::kUp);
    // One press already goes from Sell to Buy; the second shows that the top row holds instead of
    // wrapping to the bottom.
    hit(PadButton::kUp);
    EXPECT_EQ(standard->manager->getFocus(), nsShop::kShopActionBuy);
    // Two presses reach Equip from Buy, and the third must stay there.
    for (int i = 0; i < 3; ++i) hit(PadButton::kDown);
    EXPECT_EQ(standard->manager->getFocus(), nsShop::kShopActionEquip);
    hit(PadButton::kCancel);
    EXPECT_EQ(results, std::vector<int>{nsShop::kShopActionLeave});
    standard->removeFromParent();

    // Both pages append to the same list, so the Leave result of the first has to go before the
    // second is checked.
    results.clear();
    ChooseActionNode* classic = showActionPage(0, true);
    ASSERT_NE(classic, nullptr);
    hit(PadButton::kDown);
    EXPECT_EQ(classic->cursor, 1);
    classic->setInputLocked(true);
    // Cleared so that a p1 still 0 after the two presses shows that the locked page sent no sound
    // either, not even a refusal.
    soundPort()->lastSoundPortCommand = {};
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0);
    EXPECT_EQ(classic->cursor, 1);
    // Unlocking keeps the cursor where it stood before the lock, so Decide now reports row 1,
    // Sell.
    classic->setInputLocked(false);
    hit(PadButton::kDecide);
    EXPECT_EQ(results, std::vector<int>{nsShop::kShopActionSell});
}

TEST_F(ShopPagesTest, TheStripPutsActiveMembersFirstAndColoursThePreview) {
    setMembers(2);  // no reserve: places 2-6 stay empty
    // Worn by character 1 so that the preview has an equipped mark to show; character 0 stays
    // without the sword.
    work->commonData.equipWeapon(1, kGreatSword);
    for (int c : {0, 1}) work->commonData.characters[c].status()[7] = 0;  // attack before: none
    auto* strip = nsShop::CharaStatusManager::create(false);
    ASSERT_NE(strip, nullptr);
    scene->addChild(strip);
    EXPECT_EQ(strip->members[0], 0);
    EXPECT_EQ(strip->members[1], 1);
    // An empty place still has a cell: its member is -1 and its overlay covers it, so code that
    // walks the cells must check the member first.
    for (int k = 2; k < nsShop::kShopStripPlaces; ++k) {
        EXPECT_EQ(strip->members[static_cast<size_t>(k)], -1);
        ASSERT_NE(strip->cells[static_cast<size_t>(k)]->dimOverlay, nullptr);
        EXPECT_TRUE(strip->cells[static_cast<size_t>(k)]->dimOverlay->isVisible());
    }
    // Character 1 may not wield the great sword; character 0 gains attack.
    work->commonData.itemTables.weaponMenuData.rows[2][2] = 0x80;
    // The equipped mark and the dimming are decided apart: character 1 wears the sword and so gets
    // the mark, yet is dimmed because the table bars that character from it.
    strip->previewItem(kGreatSword);
    nsShop::CharaStatus* hero = strip->cells[0];
    nsShop::CharaStatus* friendCell = strip->cells[1];
    EXPECT_FALSE(hero->dimOverlay->isVisible());
    EXPECT_TRUE(friendCell->dimOverlay->isVisible());
    EXPECT_FALSE(hero->equippedMark->isVisible());
    EXPECT_TRUE(friendCell->equippedMark->isVisible());
    const cocos2d::Color3B higher(30, 200, 255);
    EXPECT_EQ(hero->attackLabel->getLabel()->getColor(), higher);
    // A member who may not use the item keeps the plain colour, so no gain or loss is suggested
    // for them.
    EXPECT_EQ(friendCell->attackLabel->getLabel()->getColor(), cocos2d::Color3B::WHITE);
    // A plain item after it: reset first, nothing of the preview stays.
    strip->reset();
    // Reset has to undo the label colour, the mark and the overlay, all three of which the preview
    // changed.
    EXPECT_EQ(hero->attackLabel->getLabel()->getColor(), cocos2d::Color3B::WHITE);
    EXPECT_FALSE(friendCell->equippedMark->isVisible());
    EXPECT_FALSE(friendCell->dimOverlay->isVisible());
}

TEST_F(ShopPagesTest, TheStripShowsAtMostFourReserveMembers) {
    // One active member and six in reserve: the reserve outnumbers its four
    // places, so the first four are shown and the rest left out.
    for (int slot = 0; slot < 9; ++slot) work->playData.partyOrder[slot] = PlayData::kEmptySlot;
    work->playData.partyOrder[0] = 0;
    // The reserve starts at slot 3 of the party order: character 1 goes to slot 3 and character 6
    // to slot 8, the last of the nine.
    for (int c = 1; c <= 6; ++c) work->playData.partyOrder[2 + c] = c;
    work->playData.vars[0] = 73;  // the story has opened the reserve
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic);
        auto* strip = nsShop::CharaStatusManager::create(classic);
        ASSERT_NE(strip, nullptr);
        scene->addChild(strip);
        // Three active places come first, here one member and two gaps, then the four reserve
        // places. Gaps are not closed up, so character 1 stands at place 3, and characters 5 and 6
        // are absent.
        const std::array<int, nsShop::kShopStripPlaces> expected = {0, -1, -1, 1, 2, 3, 4};
        EXPECT_EQ(strip->members, expected);
        for (int k = 0; k < nsShop::kShopStripPlaces; ++k) {
            ASSERT_NE(strip->cells[static_cast<size_t>(k)], nullptr);
            EXPECT_EQ(strip->cells[static_cast<size_t>(k)]->character, expected[static_cast<size_t>(k)]);
        }
        // Taken out so that the second variant is not tested with the first strip still in the
        // scene.
        strip->removeFromParent();
    }
}

TEST_F(ShopPagesTest, ShopFramesRegisterOnceAtPointSize) {
    cocos2d::SpriteFrameCache* cache = cocos2d::SpriteFrameCache::getInstance();
    // The cache is shared by the whole process, so frames left by an earlier test could otherwise
    // satisfy the lookups below.
    cache->removeSpriteFrames();
    files->folder.write("Extension/number.png", testsupport::makeRgbaPng(360, 60, std::vector<uint8_t>(360 * 60 * 4, 255)));
    files->folder.write("Extension/shop_win.png",
                        testsupport::makeRgbaPng(492, 300, std::vector<uint8_t>(492 * 300 * 4, 255)));
    nsShop::registerShopSpriteFrames();
    cocos2d::SpriteFrame* digit = cache->getSpriteFrameByName("shop/number3");
    cocos2d::SpriteFrame* frame = cache->getSpriteFrameByName("shop/chrFrame");
    ASSERT_NE(digit, nullptr);
    ASSERT_NE(frame, nullptr);
    const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
    // The rectangle is in points and the picture in pixels, so the product with the scale factor
    // is the pixel size at any factor: with a factor of 2 the digit would be 18 points wide, and
    // 18 * 2 = 36.
    EXPECT_FLOAT_EQ(digit->getRect().size.width * scale, 36.0f);
    EXPECT_FLOAT_EQ(frame->getRect().size.height * scale, 124.0f);
    // The soft-key window's picture is missing: its frames are left out.
    EXPECT_EQ(cache->getSpriteFrameByName("shop/softkeywindowTop"), nullptr);
    // A second call must keep the frames already cached; the same pointers show that they were not
    // replaced.
    nsShop::registerShopSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("shop/number3"), digit);
    EXPECT_EQ(cache->getSpriteFrameByName("shop/chrFrame"), frame);
}

TEST_F(ShopPagesTest, StandardPagesChangeWithWrapAndASoldOutLastRowMovesTheSelection) {
    // The sell list follows slot order, so the sword is row 0 and the great sword row 1.
    hold(kItemKindFirstSlot[0] + 1, kSword, 1);
    hold(kItemKindFirstSlot[0] + 2, kGreatSword, 1);
    ShopScene* shop = openStandardShop();
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // sell: only weapons are held
    wait(0.1f);
    nsShop::ChooseItemNode* page = shop->itemPage;
    ASSERT_NE(page, nullptr);
    // The items page is empty, so selling opens on the first page that has rows.
    EXPECT_EQ(page->getPage(), nsShop::kShopPageWeapons);
    hit(PadButton::kL);
    wait(0.8f);
    EXPECT_EQ(page->getPage(), nsShop::kShopPageItems);
    // A page without rows has no list view at all, so the pointer must be tested before use.
    EXPECT_EQ(page->listView, nullptr);
    hit(PadButton::kL);  // wraps to armour
    wait(0.8f);
    EXPECT_EQ(page->getPage(), nsShop::kShopPageArmour);
    // The first R wraps from armour back to items, the second goes on to weapons.
    hit(PadButton::kR);
    wait(0.8f);
    hit(PadButton::kR);
    wait(0.8f);
    ASSERT_EQ(page->getPage(), nsShop::kShopPageWeapons);

    // Sell the great sword, the last row: the selection moves up a row.
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    wait(0.1f);
    ASSERT_NE(shop->countPage, nullptr);
    // One great sword is held and the count starts at 1, so Decide sells the whole stack.
    hit(PadButton::kDecide);
    wait(0.1f);
    EXPECT_EQ(held(kGreatSword), 0);
    // The sword is still there to sell, so the same page object stays open and only its rows
    // change: two rows become one, and the selection goes from 1 to 0.
    ASSERT_EQ(shop->itemPage, page);
    EXPECT_EQ(page->getSelected(), 0);
    ASSERT_NE(page->listView, nullptr);
    EXPECT_EQ(page->listView->itemCount, 1);
    // The page's selection and the list's focus are separate values and must agree after the rows
    // change.
    EXPECT_EQ(page->listView->manager->getFocus(), 0);
}

TEST_F(ShopPagesTest, TheEquipmentPageReplacesTheStandardShopAndReturnsOnItsCommand) {
    ShopScene* shop = openStandardShop();
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDown);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    wait(0.1f);
    ASSERT_NE(shop->equipPage, nullptr);
    // The equipment page takes the place of the shop's content, and the pointers to what it
    // replaced are cleared rather than left dangling.
    EXPECT_EQ(shop->content, nullptr);
    EXPECT_EQ(shop->actionPage, nullptr);
    // The callback is called directly, so the test covers the shop's handling of the result and
    // not the equipment page's own buttons.
    shop->equipPage->resultCallback(0);  // the equipment page's back
    wait(0.1f);
    EXPECT_EQ(shop->equipPage, nullptr);
    ASSERT_NE(shop->content, nullptr);
    ASSERT_NE(shop->actionPage, nullptr);
    // The cursor is back on the command that opened the page, which is why a single Decide opens
    // it again below.
    EXPECT_EQ(shop->actionPage->manager->getFocus(), nsShop::kShopActionEquip);
    hit(PadButton::kDecide);
    wait(0.1f);
    ASSERT_NE(shop->equipPage, nullptr);
    shop->equipPage->resultCallback(1);  // its Close leaves the shop
    wait(0.1f);
    // A single pop is recorded: the earlier result 0 went back to the actions without leaving the
    // scene.
    EXPECT_EQ(flowOps(), "pop 24");
}

}  // namespace
