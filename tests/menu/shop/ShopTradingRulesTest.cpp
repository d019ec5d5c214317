/*
 * Checks the shop's arithmetic and list building straight on the game data, with no scene or page
 * involved. Prices come from the item tables and a rate held in two story variables; the list
 * builders turn ware rows or held slots into entries with id, price and owned count. Purchases and
 * sales then change the gold, the held slots and the entry together. The tests write the tables
 * and slots first and call the rules afterwards, so each expected number can be worked out from
 * its own set-up.
 */
#include "menu/shop/ShopTradingRules.h"

#include <gtest/gtest.h>

#include "tests/menu/ShopFixture.h"

namespace {

using namespace shoptest;
using namespace nsShop;

class ShopTradingRulesTest : public ShopTest {
protected:
    // Returns a reference, so what a test writes through it is what the rules read.
    CommonData& common() { return work->commonData; }
    // The rate is high * 256 + low, in 256ths of the list price: low 128 and high 1 make 384,
    // which is one and a half times the price.
    void setRate(int32_t low, int32_t high) {
        work->playData.vars[461] = low;
        work->playData.vars[462] = high;
    }
    // Reduces a page to its ids in order, so a whole list can be compared in one line.
    static std::vector<int32_t> ids(const std::vector<ShopEntry>& page) {
        std::vector<int32_t> out;
        for (const ShopEntry& e : page) out.push_back(e.itemId);
        return out;
    }
};

TEST_F(ShopTradingRulesTest, BuyPricesScaleByTheRateRoundUpAndStayWithinOneTo65535) {
    const struct {
        int32_t base;
        int32_t rateLow, rateHigh;
        int32_t price;
    } cases[] = {
        {10, 0, 0, 10},           // a rate of 0 is the list price
        {10, 128, 1, 15},         // rate 384
        {11, 128, 1, 17},         // 16.5 rounded up
        {70000, 0, 1, 65000},     // 17,920,000 overflows 24 bits
        {65793, 255, 0, 65535},   // 16,777,215 would round to 65536
        {65535, 0, 1, 65535},     // 16,776,960 exactly
        {0, 0, 0, 1},             // no price still costs 1, never 0
        {1, 1, 0, 1},             // 1/256 rounded up
        {-1, 0, 0, 65000},        // a negative product has its top bits set
    };
    // The product of base and rate is checked before it is divided by 256. 11 * 384 = 4224 gives
    // 16.5 and rounds up to 17. 70000 * 256 no longer fits 24 bits and gives the fixed 65000,
    // while 65793 * 255 just fits and is held at 65535 after rounding.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " rate " << c.rateHigh << ":" << c.rateLow);
        common().itemTables.itemMenuData.rows[1][1] = c.base;
        setRate(c.rateLow, c.rateHigh);
        EXPECT_EQ(shopBuyPrice(common(), kHerb), c.price);
    }
    // An accessory has no price: only the classic list shows it, at 65000.
    EXPECT_EQ(getShopBasePrice(common(), kCharm), -1);
    // The base of -1 takes the same path as the negative row in the table above, which is how an
    // accessory comes to cost 65000.
    EXPECT_EQ(shopBuyPrice(common(), kCharm), kShopOverflowPrice);
}

TEST_F(ShopTradingRulesTest, SellPricesAreHalfTheBaseRoundedDownWithoutTheRate) {
    const struct {
        int32_t base;
        int32_t price;
    } cases[] = {{1, 0}, {11, 5}, {400, 200}};
    // A rate of one and a half is set to show that sales ignore it: 400 still sells for 200, not
    // 300.
    setRate(128, 1);
    for (const auto& c : cases) {
        common().itemTables.weaponMenuData.rows[2][1] = c.base;
        EXPECT_EQ(shopSellPrice(common(), kGreatSword), c.price) << c.base;
    }
}

TEST_F(ShopTradingRulesTest, BuyListsFollowTheShopListByFormAndStopAtTheFirstZeroOrTwenty) {
    ShopPageLists lists;
    buildShopBuyList(common(), kShopNumber, lists, true);
    EXPECT_EQ(ids(lists[0]), (std::vector<int32_t>{kGreatSword, kHerb, kCap, kCharm, kSword, kJerkin, kTonic}));
    // The classic form puts everything on page 0, in ware order, and leaves the other pages empty.
    for (int p = 1; p < kShopPageCount; ++p) EXPECT_TRUE(lists[static_cast<size_t>(p)].empty());
    // The same lists are filled again on purpose: the builder must drop the seven classic entries,
    // or they would still be on page 0.
    buildShopBuyList(common(), kShopNumber, lists, false);
    // Within a page the ware order is kept. The charm is on none of these four pages, as an
    // accessory belongs to no standard page.
    EXPECT_EQ(ids(lists[kShopPageItems]), (std::vector<int32_t>{kHerb, kTonic}));
    EXPECT_EQ(ids(lists[kShopPageWeapons]), (std::vector<int32_t>{kGreatSword, kSword}));
    EXPECT_EQ(ids(lists[kShopPageHelmets]), (std::vector<int32_t>{kCap}));
    EXPECT_EQ(ids(lists[kShopPageArmour]), (std::vector<int32_t>{kJerkin}));
    EXPECT_EQ(lists[kShopPageWeapons][1].owned, 0);
    EXPECT_EQ(lists[kShopPageWeapons][0].price, 400);

    // A full row of twenty ids has no ending 0; a shop the table lacks is empty.
    common().menuTables.shopLists.rows[2].fill(kHerb);
    // The row's own length has to end the list here, as no 0 does.
    EXPECT_EQ(shopListIds(common(), 2).size(), 20u);
    EXPECT_TRUE(shopListIds(common(), 7).empty());
    // Shop numbers past the table or below zero give an empty list instead of a read outside it.
    EXPECT_TRUE(shopListIds(common(), -1).empty());
}

TEST_F(ShopTradingRulesTest, SellListsShowItemsWeaponsHelmetsArmourInSlotOrderWithoutUnsellables) {
    // The great sword is put in first but in a later slot, so its place after the sword in the
    // list shows that slot order counts, not the order of adding.
    hold(kItemKindFirstSlot[0] + 4, kGreatSword, 1);
    hold(kItemKindFirstSlot[0] + 1, kSword, 3);
    hold(kItemKindFirstSlot[1], kJerkin, 1);
    // Helmets are the third kind in the slots but are listed before armour, so the list order
    // cannot be taken from the kind index.
    hold(kItemKindFirstSlot[2], kCap, 2);
    hold(kItemKindFirstSlot[3], kCharm, 1);  // accessories are never sold
    hold(kItemsFirstSlot + 2, kTonic, 4);
    hold(kItemsFirstSlot + 5, kHerb, 9);
    // The bit is added with an or, which leaves the other flags of the tonic's row as they are.
    common().itemTables.itemMenuData.rows[3][0] |= 0x04;  // the tonic cannot be sold
    ShopPageLists lists;
    buildShopSellList(common(), lists, true);
    EXPECT_EQ(ids(lists[0]), (std::vector<int32_t>{kHerb, kSword, kGreatSword, kCap, kJerkin}));
    EXPECT_EQ(lists[0][0].owned, 9);
    EXPECT_EQ(lists[0][0].price, 5);
    buildShopSellList(common(), lists, false);
    EXPECT_EQ(ids(lists[kShopPageWeapons]), (std::vector<int32_t>{kSword, kGreatSword}));
    EXPECT_EQ(ids(lists[kShopPageArmour]), (std::vector<int32_t>{kJerkin}));
}

TEST_F(ShopTradingRulesTest, MaximumCountsTakeGoldWornPiecesAndFreeSlotsIntoAccount) {
    common().equipWeapon(1, kSword);  // two members wear the sword
    hold(kItemKindFirstSlot[0] + 1, kSword, 3);
    const struct {
        const char* what;
        int32_t gold;
        int32_t itemId;
        int32_t price;
        int32_t maximum;
    } cases[] = {
        {"plenty of gold: 99 less 2 worn and 3 held", 9999999, kSword, 100, 94},
        {"gold for 7", 799, kSword, 100, 7},
        {"no gold", 0, kHerb, 10, 0},
        {"no price limits nothing", 0, kHerb, 0, 99},
        {"items worn by nobody", 50, kHerb, 10, 5},
    };
    // The smaller limit wins: 799 gold at 100 pays for 7, though there is room for 94. A price of
    // 0 must skip the division by price and leaves only the limit of 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common().names.money() = c.gold;
        EXPECT_EQ(getMaxBuyCount(common(), c.itemId, c.price), c.maximum);
    }
    // Every weapon slot taken by other weapons: no room, whatever the gold.
    for (int s = 0; s < kItemKindSlotCount[0]; ++s) hold(s, 0x0003 + s, 1);
    common().names.money() = 9999999;
    // A weapon not yet held needs a free slot of its own, so the result is 0 even though both the
    // gold and the limit of 99 would allow more.
    EXPECT_EQ(getMaxBuyCount(common(), kGreatSword, 400), 0);
}

TEST_F(ShopTradingRulesTest, PurchasesTakeGoldOnlyForPiecesAddedAndSalesCapTheGold) {
    // The entry is the row a page shows: id, price and owned count. A trade updates its owned
    // count along with the game data.
    ShopEntry sword{kGreatSword, 400, 0};
    common().names.money() = 1000;
    EXPECT_TRUE(applyShopPurchase(common(), sword, 2));
    EXPECT_EQ(common().names.money(), 200);
    EXPECT_EQ(common().getItemCount(kGreatSword), 2);
    EXPECT_EQ(sword.owned, 2);
    // More than the gold pays for, or nothing: refused, nothing changes.
    EXPECT_FALSE(applyShopPurchase(common(), sword, 1));
    // A count of 0 is refused as well, so a true result always means that something was bought.
    EXPECT_FALSE(applyShopPurchase(common(), sword, 0));
    EXPECT_EQ(common().names.money(), 200);

    // A full weapon range takes no new weapon: no gold is taken.
    for (int s = 0; s < kItemKindSlotCount[0]; ++s) hold(s, 0x0003 + s, 1);
    // At a price of 1 the 200 gold is plenty, so the full slots are the only reason left for the
    // refusal.
    ShopEntry cheap{kSword, 1, 0};
    EXPECT_FALSE(applyShopPurchase(common(), cheap, 1));
    EXPECT_EQ(common().names.money(), 200);

    ShopEntry herbs{kHerb, 5, 9};
    // The slot has to hold the nine herbs that the entry claims, because the sale takes them from
    // there.
    hold(kItemsFirstSlot, kHerb, 9);
    common().names.money() = 9999990;
    // 9,999,990 + 4 * 5 would be 10,000,010, so the gold stops at the cap. All four herbs are
    // still taken, and the surplus is lost.
    EXPECT_EQ(applyShopSale(common(), herbs, 4), 4);
    EXPECT_EQ(common().names.money(), kShopGoldCap);
    EXPECT_EQ(herbs.owned, 5);
    // Selling more than is held sells nothing.
    EXPECT_EQ(applyShopSale(common(), herbs, 6), 0);
    // Asking for six of five is refused as a whole, not cut down to five.
    EXPECT_EQ(common().getItemCount(kHerb), 5);
}

}  // namespace
