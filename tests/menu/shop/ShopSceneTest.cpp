/*
 * Plays through the standard and the classic shop with pad buttons, checking gold, held items,
 * sounds and which page is open after each step. Control goes from the actions to the item list to
 * the count page and back; a trade changes the shared game data, and the list is then rebuilt or
 * closed. The standard shop creates and drops its pages as it goes, while the classic one keeps
 * the actions and the list side by side and locks whichever is not in use. The last tests set up
 * the count page without a shop to check its limits.
 */
#include "menu/shop/ShopScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "menu/shop/ShopChooseActionNode.h"
#include "menu/shop/ShopChooseCountNode.h"
#include "menu/shop/ShopChooseItemNode.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopSteamScene.h"
#include "shell/SceneFlow.h"
#include "tests/menu/ShopFixture.h"
#include "ui/menu/MenuListView.h"

namespace {

using namespace shoptest;
using nsShop::ChooseCountNode;

class ShopSceneTest : public ShopTest {
protected:
    // The shop of the variant, pushed over the field.
    template <class T>
    T* openShop(bool classic) {
        // The option must agree with the scene type T, and both it and the pushed flow state are
        // set before the scene is created.
        work->optionData.classicUi = classic ? 1 : 0;
        flowAfterPush(kSceneField, kSceneShop, kShopNumber);
        T* shop = T::create(kShopNumber);
        if (shop == nullptr) return nullptr;
        scene->addChild(shop);
        wait(0.05f);
        return shop;
    }
    // Pages are swapped over the frames that follow a press, so page pointers are read only after
    // this wait.
    void settle() { wait(0.1f); }
};

TEST_F(ShopSceneTest, StandardShopBuysAndSellsThroughItsPagesAndLeavesByCancel) {
    ShopScene* shop = openShop<ShopScene>(false);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->actionPage, nullptr);
    hit(PadButton::kDecide);  // buy
    settle();
    ASSERT_NE(shop->itemPage, nullptr);
    EXPECT_EQ(shop->actionPage, nullptr);
    EXPECT_EQ(shop->itemPage->getPage(), nsShop::kShopPageItems);
    hit(PadButton::kDecide);  // the herb, 10 gold
    settle();
    ASSERT_NE(shop->countPage, nullptr);
    // 1000 gold would pay for 100 herbs at 10 each, but a stack ends at 99.
    EXPECT_EQ(shop->countPage->maximum, 99);
    // The list is hidden, not dropped, while the count is chosen, so it can come back as it was.
    EXPECT_FALSE(shop->itemPage->isVisible());
    hit(PadButton::kUp);
    settle();
    EXPECT_EQ(shop->countPage->getCount(), 2);
    hit(PadButton::kDecide);
    settle();
    EXPECT_EQ(shop->countPage, nullptr);
    // Two herbs at 10 gold: 1000 - 20 = 980.
    EXPECT_EQ(gold(), 980);
    EXPECT_EQ(held(kHerb), 2);
    EXPECT_TRUE(shop->itemPage->isVisible());

    hit(PadButton::kCancel);  // back to the actions, cursor on buy
    settle();
    ASSERT_NE(shop->actionPage, nullptr);
    EXPECT_EQ(shop->actionPage->manager->getFocus(), nsShop::kShopActionBuy);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // sell
    settle();
    ASSERT_NE(shop->itemPage, nullptr);
    hit(PadButton::kDecide);  // the two herbs, 5 gold each
    settle();
    ASSERT_NE(shop->countPage, nullptr);
    // When selling, the limit is the number held, not the gold.
    EXPECT_EQ(shop->countPage->maximum, 2);
    hit(PadButton::kUp);
    hit(PadButton::kUp);  // stays 2: the refusal sound
    EXPECT_EQ(lastEffect(), 1);
    hit(PadButton::kDecide);
    // Selling the last row closes the count page and then the item page too, so this step gets a
    // longer wait than the others.
    wait(0.2f);
    // Half of the list price of 10 is paid for each: 980 + 2 * 5 = 990.
    EXPECT_EQ(gold(), 990);
    EXPECT_EQ(held(kHerb), 0);
    // The sold-out row was the page's last: back to the actions, on sell.
    ASSERT_NE(shop->actionPage, nullptr);
    EXPECT_EQ(shop->itemPage, nullptr);
    EXPECT_EQ(shop->actionPage->manager->getFocus(), nsShop::kShopActionSell);
    hit(PadButton::kCancel);
    settle();
    EXPECT_EQ(flowOps(), "pop 24");
}

TEST_F(ShopSceneTest, StandardItemPageOpensOnTheFirstPageWithEntriesAndRefusesWhatCannotBePaid) {
    // The great sword becomes the only ware, which leaves the items page empty and makes the shop
    // open on weapons.
    work->commonData.menuTables.shopLists.rows[kShopNumber] = {};
    work->commonData.menuTables.shopLists.rows[kShopNumber][0] = kGreatSword;
    // One gold short of the price, the closest case that must still be refused.
    work->commonData.names.money() = 399;
    ShopScene* shop = openShop<ShopScene>(false);
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDecide);
    settle();
    ASSERT_NE(shop->itemPage, nullptr);
    EXPECT_EQ(shop->itemPage->getPage(), nsShop::kShopPageWeapons);
    hit(PadButton::kDecide);  // 400 gold with 399
    settle();
    EXPECT_EQ(shop->countPage, nullptr);
    EXPECT_EQ(lastEffect(), 1);
    // A refusal opens no count page, so the list must stay unlocked or no button would reach it
    // again.
    EXPECT_FALSE(shop->itemPage->locked);
    EXPECT_EQ(gold(), 399);
}

TEST_F(ShopSceneTest, ClassicShopPreviewsTheBuyListAndTradesWithTheFingerPages) {
    ShopSteamScene* shop = openShop<ShopSteamScene>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->itemPage, nullptr);
    // The classic list is there from the start, next to the actions; the lock is what keeps it
    // from taking the same buttons.
    EXPECT_TRUE(shop->itemPage->locked);  // the preview
    EXPECT_FALSE(shop->itemPage->getInfo()->isVisible());
    ASSERT_NE(shop->finger, nullptr);
    EXPECT_TRUE(shop->finger->isVisible());
    hit(PadButton::kDecide);  // buy
    settle();
    EXPECT_TRUE(shop->itemPageActive);
    // The lock changes sides: the actions stay on show but take no input while the list is active.
    EXPECT_TRUE(shop->actionPage->locked);
    EXPECT_FALSE(shop->itemPage->locked);
    hit(PadButton::kDecide);  // the great sword, 400 gold: at most 2
    settle();
    ASSERT_NE(shop->countPage, nullptr);
    EXPECT_TRUE(shop->countPageOpen);
    EXPECT_EQ(shop->countPage->maximum, 2);
    // In the classic form Right raises the count. The first press goes from 1 to 2, the second
    // meets the maximum and changes nothing.
    hit(PadButton::kRight);
    hit(PadButton::kRight);
    EXPECT_EQ(shop->countPage->getCount(), 2);
    hit(PadButton::kDecide);  // confirms at once
    settle();
    EXPECT_EQ(shop->countPage, nullptr);
    EXPECT_FALSE(shop->countPageOpen);
    // 1000 - 2 * 400 = 200.
    EXPECT_EQ(gold(), 200);
    EXPECT_EQ(held(kGreatSword), 2);
    hit(PadButton::kCancel);
    settle();
    EXPECT_FALSE(shop->itemPageActive);
    EXPECT_FALSE(shop->actionPage->locked);

    hit(PadButton::kDown);
    hit(PadButton::kDecide);  // sell: the two great swords at 200
    settle();
    ASSERT_TRUE(shop->itemPageActive);
    hit(PadButton::kDecide);
    settle();
    ASSERT_NE(shop->countPage, nullptr);
    // The count starts at 1, so one sword is sold for half of 400: 200 + 200 = 400 gold, and one
    // sword is left.
    hit(PadButton::kDecide);
    settle();
    EXPECT_EQ(gold(), 400);
    EXPECT_EQ(held(kGreatSword), 1);
    // With one sword left the list is still active, so the first Cancel only returns to the
    // actions and the second leaves the shop.
    hit(PadButton::kCancel);
    settle();
    hit(PadButton::kCancel);
    settle();
    EXPECT_EQ(flowOps(), "pop 24");
}

TEST_F(ShopSceneTest, ClassicSellWithNothingToSellKeepsTheActionsAndShowsTheEmptyList) {
    ShopSteamScene* shop = openShop<ShopSteamScene>(true);
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDown);
    hit(PadButton::kDecide);
    settle();
    // An empty sell list never becomes active; the actions keep the input, so the player can
    // choose again at once.
    EXPECT_FALSE(shop->itemPageActive);
    EXPECT_FALSE(shop->actionPage->locked);
    // No list view is built for zero rows; a label with the message takes its place.
    EXPECT_EQ(shop->itemPage->listView, nullptr);
    EXPECT_EQ(countLabels(shop->itemPage, "menu 118"), 1);
}

// The game's empty-list lines carry a kind before their first comma; the
// shop shows what follows it, one label per backslash part.
TEST_F(ShopSceneTest, AnEmptyListShowsTheTextOfItsLineWithoutTheKind) {
    // Message 114 belongs to an empty buy list and 118 to an empty sell list. The doubled
    // backslash is one character in the text, so each line gives two labels.
    writeNumberedMessages("menu", "menu", 160,
                          {{114, "k,Nothing for sale\\come back later"}, {118, "k,Nothing to sell\\the stall is full"}});
    loadMessages();
    struct Case {
        bool classic;
        bool sell;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {false, false, "Nothing for sale", "come back later"},
        {false, true, "Nothing to sell", "the stall is full"},
        {true, false, "Nothing for sale", "come back later"},
        {true, true, "Nothing to sell", "the stall is full"},
    };
    // With the ware list cleared and nothing held, both buying and selling come up empty in each
    // case.
    work->commonData.menuTables.shopLists.rows[kShopNumber] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "classic " << c.classic << " sell " << c.sell);
        // The shop of the previous case has to go first, or it would still be in the scene when
        // the next buttons are pressed.
        scene->removeAllChildren();
        // Buy or sell on a shop of the variant; its item page.
        auto openList = [&](auto* shop) -> nsShop::ChooseItemNode* {
            // The two shop types differ, hence the generic lambda. It returns null instead of
            // asserting, because an ASSERT needs a function that returns void; the check follows
            // outside.
            if (shop == nullptr) return nullptr;
            if (c.sell) hit(PadButton::kDown);
            hit(PadButton::kDecide);
            settle();
            return shop->itemPage;
        };
        nsShop::ChooseItemNode* page =
            c.classic ? openList(openShop<ShopSteamScene>(true)) : openList(openShop<ShopScene>(false));
        ASSERT_NE(page, nullptr);
        // When no page has entries, the shop falls back to page 0.
        EXPECT_EQ(page->getPage(), 0);
        EXPECT_EQ(countLabels(page, c.first), 1);
        EXPECT_EQ(countLabels(page, c.second), 1);
        EXPECT_EQ(countLabels(page, std::string("k,") + c.first), 0);
    }
}

TEST_F(ShopSceneTest, ClassicInfoRowsNeverKeepTheEquippedCountOfAnEarlierRow) {
    work->commonData.equipWeapon(1, kGreatSword);
    work->commonData.equipHelmet(2, kCap);
    ShopSteamScene* shop = openShop<ShopSteamScene>(true);
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDecide);
    settle();
    nsShop::InfoNode* info = shop->itemPage->getInfo();
    // Looks up the row at each call instead of keeping a label, so it still reads the right one
    // after the selection moves.
    const auto equipped = [info]() { return info->values[static_cast<size_t>(info->equippedRow())]; };
    EXPECT_EQ(equipped()->getString(), "1");  // the great sword
    hit(PadButton::kDown);                     // the herb: no equipped row
    settle();
    // Nobody can wear a herb, so the row is hidden instead of showing a 0.
    EXPECT_FALSE(equipped()->isVisible());
    hit(PadButton::kDown);  // the cap, which member 2 wears
    settle();
    EXPECT_EQ(equipped()->getString(), "1");
    hit(PadButton::kDown);  // the charm, an accessory nobody wears
    settle();
    // The row must come back with a fresh count: a charm can be worn, so 0 is a real answer,
    // unlike the herb's hidden row.
    EXPECT_TRUE(equipped()->isVisible());
    EXPECT_EQ(equipped()->getString(), "0") << "its own wearers, not the cap's";
}

TEST_F(ShopSceneTest, ClassicLAndRJumpNineRowsClampedToTheList) {
    auto& row = work->commonData.menuTables.shopLists.rows[kShopNumber];
    // Equal ids are not merged, so twenty herbs make twenty rows and the last index is 19.
    for (size_t i = 0; i < row.size(); ++i) row[i] = kHerb;  // twenty rows
    ShopSteamScene* shop = openShop<ShopSteamScene>(true);
    ASSERT_NE(shop, nullptr);
    hit(PadButton::kDecide);
    settle();
    const struct {
        uint32_t key;
        int selected;
    } steps[] = {{PadButton::kR, 9}, {PadButton::kR, 18}, {PadButton::kR, 19}, {PadButton::kL, 10},
                 {PadButton::kL, 1}, {PadButton::kL, 0}};
    // The third R would go from 18 to 27 and stops at 19. From there L gives 10 and 1, and then -8
    // stops at 0.
    for (const auto& s : steps) {
        hit(s.key);
        settle();
        EXPECT_EQ(shop->itemPage->getSelected(), s.selected);
        EXPECT_EQ(shop->itemPage->listView->manager->getFocus(), s.selected);
    }
}

TEST_F(ShopSceneTest, CountsStayWithinOneAndTheMaximumAndTensStepsClamp) {
    const struct {
        int start;
        int step;
        int count;
        // True when the count moved at all, even by less than the step: 30 + 10 stops at 35 and
        // counts as a change, while a step from 35 does not.
        bool changed;
    } cases[] = {
        {30, 10, 35, true}, {35, 10, 35, false}, {12, -10, 2, true}, {5, -10, 1, true}, {1, -1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.step);
        auto* page = new ChooseCountNode();
        // The autorelease pool owns the page, so leaving the test early through an ASSERT does not
        // leak it.
        page->autorelease();
        ASSERT_TRUE(page->setup(false, kHerb, 10, 35, nullptr, false));
        // Written directly to start each case at its own count, since a page that was just set up
        // stands at 1.
        page->count = c.start;
        EXPECT_EQ(page->changeCount(c.step, 1), c.changed);
        EXPECT_EQ(page->getCount(), c.count);
    }
}

}  // namespace

namespace {

using namespace shoptest;

class ShopCountPageTest : public ShopTest {};

TEST_F(ShopCountPageTest, StandardDigitsTakeLeftAndRightAndUpDownStepByTheirColumn) {
    auto* page = new nsShop::ChooseCountNode();
    page->autorelease();
    ASSERT_TRUE(page->setup(false, kHerb, 10, 35, nullptr, false));
    // This page has to be in the scene to receive the pad buttons; the test above calls
    // changeCount itself and needs no scene.
    scene->addChild(page);
    wait(0.05f);
    EXPECT_EQ(page->getCount(), 1);
    const struct {
        uint32_t key;
        int focus;
        int count;
        int effect;  // 0 cursor, 1 refusal
    } steps[] = {
        {PadButton::kLeft, nsShop::ChooseCountNode::kTensFrame, 1, 0},
        {PadButton::kUp, nsShop::ChooseCountNode::kTensFrame, 11, 0},
        {PadButton::kUp, nsShop::ChooseCountNode::kTensFrame, 21, 0},
        {PadButton::kUp, nsShop::ChooseCountNode::kTensFrame, 31, 0},
        {PadButton::kUp, nsShop::ChooseCountNode::kTensFrame, 35, 0},
        {PadButton::kUp, nsShop::ChooseCountNode::kTensFrame, 35, 1},
        {PadButton::kRight, nsShop::ChooseCountNode::kOnesFrame, 35, 0},
        {PadButton::kDown, nsShop::ChooseCountNode::kOnesFrame, 34, 0},
    };
    // In the tens column Up adds 10: 1, 11, 21, 31, then 41 is cut to 35. That cut step still
    // plays the cursor sound, and only the next press, which changes nothing, plays the refusal.
    // Right moves to the ones column, where Down takes 1 away and gives 34.
    for (const auto& s : steps) {
        hit(s.key);
        EXPECT_EQ(page->manager->getFocus(), s.focus);
        EXPECT_EQ(page->getCount(), s.count);
        EXPECT_EQ(lastEffect(), s.effect);
    }
}

}  // namespace
