// The classic equipment page and editor on the small game of the item page
// tests, with the pictures they look up and a helmet and an armour piece.
#pragma once

#include "tests/menu/ItemPageFixture.h"

namespace classicequiptest {

using namespace itempagetest;

constexpr int32_t kCap = 0x2001;     // a helmet
constexpr int32_t kJerkin = 0x1001;  // an armour piece
constexpr int32_t kCharm = 0x3001;   // an accessory

class ClassicEquipTest : public ItemPageTest {
protected:
    void SetUp() override {
        ItemPageTest::SetUp();
        for (const char* name : {"menu/finger", "menu/upArrow", "menu/upArrowPressed", "menu/ArrowUp"}) {
            pagertest::addFrame(name, 16, 16);
        }
        CommonData& common = work->commonData;
        common.itemTables.armorData.rows.assign(4, {});
        common.itemTables.armorData.rows[1][0] = 7;
        common.itemTables.helmetData.rows.assign(4, {});
        common.itemTables.helmetData.rows[1][0] = 4;
        common.equipWeapon(0, kSword);
        for (int slot = 3; slot < 9; ++slot) work->playData.partyOrder[slot] = PlayData::kEmptySlot;
    }
    // n members (up to 7): the first three in the party, the rest in reserve.
    void setMembers(int n) {
        for (int slot = 0; slot < 9; ++slot) work->playData.partyOrder[slot] = PlayData::kEmptySlot;
        for (int i = 0; i < n; ++i) work->playData.partyOrder[i] = i;
        work->playData.vars[0] = n > 3 ? 73 : 0;  // the story has opened the reserve
    }
};

}  // namespace classicequiptest
