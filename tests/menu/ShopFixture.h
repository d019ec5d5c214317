// A small shop on the game of the item page tests: a sword, a great sword,
// a cap, a jerkin, a herb and a tonic with prices, and shop 1 that sells
// them in a mixed order (with an accessory the standard lists drop).
#pragma once

#include "tests/menu/ClassicEquipFixture.h"

namespace shoptest {

using namespace classicequiptest;

constexpr int kShopNumber = 1;

class ShopTest : public ClassicEquipTest {
protected:
    void SetUp() override {
        ClassicEquipTest::SetUp();
        CommonData& common = work->commonData;
        auto& items = common.itemTables;
        items.weaponMenuData.rows[1][1] = 100;   // sword
        items.weaponMenuData.rows[2][1] = 400;   // great sword
        items.helmetMenuData.rows.assign(4, {0, 60, 0xFE, 0, 0});
        items.armorMenuData.rows.assign(4, {0, 80, 0xFE, 0, 0});
        items.itemMenuData.rows[1][1] = 10;      // herb
        items.itemMenuData.rows[3][1] = 30;      // tonic
        common.menuTables.shopLists.rows.assign(3, {});
        const int32_t list[] = {kGreatSword, kHerb, kCap, kCharm, kSword, kJerkin, kTonic};
        for (size_t i = 0; i < std::size(list); ++i) common.menuTables.shopLists.rows[kShopNumber][i] = list[i];
        common.menuTables.shopListCount = 3;
        common.names.money() = 1000;
        for (const char* name : {"shop/chrFrame", "shop/priceFrame", "shop/numberFrame", "shop/outerNumberFrame"}) {
            pagertest::addFrame(name, 40, 40);
        }
        for (int d = 0; d < 10; ++d) pagertest::addFrame("shop/number" + std::to_string(d), 18, 30);
    }
    int32_t gold() const { return work->commonData.names.money(); }
    int32_t held(int32_t id) const { return work->commonData.getItemCount(id); }
};

}  // namespace shoptest
