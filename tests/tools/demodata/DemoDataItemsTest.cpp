// The demo data's items as the item pages read them: the keepsake the
// ending's clear result leaves in the bag (weapon 96) is a weapon with a
// name, a description and its detail line in every language, shown in the
// weapons' tab, wielded by the hero alone and never sold; every weapon the
// party can hold has someone to wield it and the texts its pages show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/ItemSlot.h"
#include "core/tables/ItemDataTables.h"
#include "core/tables/ItemTexts.h"
#include "event/ending/ClearResultRules.h"
#include "menu/pages/ItemCategoryList.h"
#include "menu/pages/ItemPageKit.h"
#include "tests/support/FileLayerSandbox.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/menu/DemoKeepsake.h"

namespace {

// The nine languages of the file layer (0 Japanese to 8 Korean).
constexpr int kItemsTestLanguages = 9;
// The item pages' weapons tab (their category 1).
constexpr int kItemsTestWeaponsTab = 1;
// Weapon menu record: int 0 the flags (0x04: not sold), int 2 the equip-by
// mask (0x80 >> c: character c wields it).
constexpr int32_t kItemsTestNotSellable = 0x04;
constexpr int32_t kItemsTestHeroOnly = 0x80;
constexpr size_t kItemsTestFlags = 0;
constexpr size_t kItemsTestEquipMask = 2;
constexpr size_t kItemsTestPower = 0;

TEST(DemoDataItemsTest, TheEndingsKeepsakeIsANamedWeaponOfTheHeroInItsOwnTab) {
    testsupport::FileLayerSandbox sandbox;
    std::string error;
    ASSERT_TRUE(writeDemoData(sandbox.folder.path(), &error)) << error;
    const int32_t keepsake = clearresult::kClearItem;
    EXPECT_EQ(nsItemList::itemCategoryKind(kItemsTestWeaponsTab), itemKind(keepsake)) << "not in the weapons' tab";

    ItemDataTables tables;
    tables.load();
    const std::array<int32_t, 5> menu = tables.weaponMenuData.row(static_cast<size_t>(itemIndex(keepsake)));
    EXPECT_EQ(menu[kItemsTestEquipMask], kItemsTestHeroOnly) << "the hero alone wields it";
    EXPECT_EQ(menu[kItemsTestFlags] & kItemsTestNotSellable, kItemsTestNotSellable) << "a keepsake is never sold";
    EXPECT_GT(tables.weaponData.row(static_cast<size_t>(itemIndex(keepsake)))[kItemsTestPower], 0);

    MsgData* saved = msgData;
    for (int language = 0; language < kItemsTestLanguages; ++language) {
        languageIndex = language;
        SCOPED_TRACE(getLocalizeFolder());
        MsgData store;
        store.load();
        msgData = &store;
        const int line = nsMenu::itemTextLine(keepsake);
        EXPECT_EQ(nsMenu::itemNameOf(keepsake), demoitems::kKeepsakeName);
        EXPECT_EQ(getItemMesText(line), demoitems::kKeepsakeDescription);
        EXPECT_NE(getItemMes2Text(line), "");
        EXPECT_NE(getItemSubText(line), "");
        msgData = saved;
    }
}

// The weapons the demo's party starts with, buys or is left: the Reed Staff
// and the Ash Cudgel (Pell and Dov), Dov's Oak Rod (his alone: taken off,
// it must go back on) and the keepsake (Pell's alone).
struct HeldWeapon {
    int32_t id;
    int32_t equipMask;
};
constexpr HeldWeapon kItemsTestHeldWeapons[] = {{1, 0xC0}, {2, 0xC0}, {17, 0x40}, {clearresult::kClearItem, 0x80}};

TEST(DemoDataItemsTest, EveryWeaponThePartyCanHoldHasItsWielderAndItsTexts) {
    testsupport::FileLayerSandbox sandbox;
    std::string error;
    ASSERT_TRUE(writeDemoData(sandbox.folder.path(), &error)) << error;
    ItemDataTables tables;
    tables.load();
    // In English, the sandbox's language.
    MsgData* saved = msgData;
    MsgData store;
    store.load();
    msgData = &store;
    for (const HeldWeapon& w : kItemsTestHeldWeapons) {
        SCOPED_TRACE(w.id);
        const size_t index = static_cast<size_t>(itemIndex(w.id));
        EXPECT_EQ(tables.weaponMenuData.row(index)[kItemsTestEquipMask], w.equipMask);
        EXPECT_GT(tables.weaponData.row(index)[kItemsTestPower], 0);
        const int line = nsMenu::itemTextLine(w.id);
        EXPECT_NE(nsMenu::itemNameOf(w.id), "");
        EXPECT_NE(getItemMesText(line), "");
        EXPECT_NE(getItemMes2Text(line), "");
        EXPECT_NE(getItemSubText(line), "");
    }
    msgData = saved;
}

}  // namespace
