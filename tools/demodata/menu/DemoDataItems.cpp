// The item and equipment pages of the in-game menu: the demo game's Mint
// Tonic (restores 30 HP, usable from the menu and in battle) and two
// staves, the Reed Staff and the stronger Ash Cudgel, that the first two
// characters may wield; Dov's Oak Rod, his alone; the Dawn Pole, the
// keepsake the ending's clear result leaves in the bag (weapon 96, the
// hero's alone, never sold); the pages' captions and the items' names and
// descriptions.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/ItemSlot.h"
#include "event/ending/ClearResultRules.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/menu/DemoKeepsake.h"

namespace fs = std::filesystem;

namespace {

// Message slots of the item texts and the menu's texts.
constexpr int kItemsItemSlot = 27;     // item: names
constexpr int kItemsMes2Slot = 28;     // item_mes2: equipment descriptions
constexpr int kItemsMesSlot = 29;      // item_mes: one-line descriptions
constexpr int kItemsSubSlot = 30;      // item_sub: equipment detail lines
constexpr int kItemsMenuSlot = 35;     // menu

// The items by their index in their kind's run, and their lines: weapons
// from line 0, usable items from line 259.
constexpr int kItemsReedStaffIndex = 1;
constexpr int kItemsAshCudgelIndex = 2;
constexpr int kItemsMintTonicIndex = 1;
// The ending's keepsake is weapon 96 (event/ending/ClearResultRules.h).
constexpr int kItemsKeepsakeIndex = itemIndex(clearresult::kClearItem);
static_assert(itemKind(clearresult::kClearItem) == 0, "the keepsake is a weapon");
constexpr int kItemsWeaponLines = kItemKindFirstSlot[0];
constexpr int kItemsUsableLines = kItemKindFirstSlot[4];
constexpr int kItemsReedStaffLine = kItemsWeaponLines + kItemsReedStaffIndex;
constexpr int kItemsAshCudgelLine = kItemsWeaponLines + kItemsAshCudgelIndex;
constexpr int kItemsKeepsakeLine = kItemsWeaponLines + kItemsKeepsakeIndex;
constexpr int kItemsMintTonicLine = kItemsUsableLines + kItemsMintTonicIndex;
// The gear Pell and Dov start with: Dov's rod, the armour, the helmet and
// the two accessories.
constexpr int kItemsOakRodIndex = 17;
constexpr int kItemsOakRodLine = kItemsWeaponLines + kItemsOakRodIndex;
constexpr int kItemsWickCoatLine = 112;
constexpr int kItemsFeltCapLine = 162;
constexpr int kItemsTinCharmLine = 201;
constexpr int kItemsEmberBeadLine = 202;

struct ItemsDemoLine {
    int slot;
    int line;
    const char* text;
};

constexpr ItemsDemoLine kItemsLines[] = {
    {kItemsItemSlot, kItemsReedStaffLine, "Reed Staff"},
    {kItemsItemSlot, kItemsAshCudgelLine, "Ash Cudgel"},
    {kItemsItemSlot, kItemsMintTonicLine, "Mint Tonic"},
    {kItemsItemSlot, kItemsOakRodLine, "Oak Rod"},
    {kItemsItemSlot, kItemsWickCoatLine, "Wick Coat"},
    {kItemsItemSlot, kItemsFeltCapLine, "Felt Cap"},
    {kItemsItemSlot, kItemsTinCharmLine, "Tin Charm"},
    {kItemsItemSlot, kItemsEmberBeadLine, "Ember Bead"},
    {kItemsItemSlot, kItemsKeepsakeLine, demoitems::kKeepsakeName},
    {kItemsMes2Slot, kItemsOakRodLine, "A plain rod of oak."},
    {kItemsMes2Slot, kItemsWickCoatLine, "Waxed against the rain."},
    {kItemsMes2Slot, kItemsFeltCapLine, "Keeps the sparks off."},
    {kItemsMes2Slot, kItemsTinCharmLine, "A charm from the lamp guild."},
    {kItemsMes2Slot, kItemsEmberBeadLine, "Warm to the touch."},
    {kItemsMesSlot, kItemsReedStaffLine, "A light staff cut from river reeds."},
    {kItemsMesSlot, kItemsAshCudgelLine, "A heavy cudgel of seasoned ash."},
    {kItemsMesSlot, kItemsMintTonicLine, "Restores 30 HP to one member."},
    {kItemsMesSlot, kItemsKeepsakeLine, demoitems::kKeepsakeDescription},
    {kItemsMesSlot, kItemsOakRodLine, "Dov's rod, cut from an old oak."},
    {kItemsMes2Slot, kItemsReedStaffLine, "A lamplighter's first staff."},
    {kItemsMes2Slot, kItemsAshCudgelLine, "Hits harder than it looks."},
    {kItemsMes2Slot, kItemsKeepsakeLine, "Its hook still smells of lamp oil."},
    {kItemsSubSlot, kItemsReedStaffLine, "1,Light"},
    {kItemsSubSlot, kItemsAshCudgelLine, "2,Heavy"},
    {kItemsSubSlot, kItemsKeepsakeLine, "3,Keepsake"},
    {kItemsSubSlot, kItemsOakRodLine, "1,Light"},
    {kItemsMenuSlot, 3, "/"},
    {kItemsMenuSlot, 24, "Lv"},
    {kItemsMenuSlot, 25, "HP"},
    {kItemsMenuSlot, 26, "MP"},
    {kItemsMenuSlot, 49, "Attack"},
    {kItemsMenuSlot, 50, "Defence"},
    {kItemsMenuSlot, 51, "Strength"},
    {kItemsMenuSlot, 52, "Speed"},
    {kItemsMenuSlot, 53, "Vigour"},
    {kItemsMenuSlot, 54, "Wits"},
    {kItemsMenuSlot, 55, "Spirit"},
    {kItemsMenuSlot, 56, "Grit"},
    {kItemsMenuSlot, 57, "Luck"},
    {kItemsMenuSlot, 58, "Exp"},
    {kItemsMenuSlot, 59, "Next"},
    {kItemsMenuSlot, 64, "Items"},
    {kItemsMenuSlot, 65, "Weapons"},
    {kItemsMenuSlot, 66, "Helmets"},
    {kItemsMenuSlot, 67, "Armour"},
    {kItemsMenuSlot, 68, "Accessories"},
    {kItemsMenuSlot, 69, "Key Items"},
    {kItemsMenuSlot, 70, "Sort"},
    {kItemsMenuSlot, 71, "Held"},
    {kItemsMenuSlot, 72, "No items."},
    {kItemsMenuSlot, 73, "No weapons."},
    {kItemsMenuSlot, 74, "No helmets."},
    {kItemsMenuSlot, 75, "No armour."},
    {kItemsMenuSlot, 76, "No accessories."},
    {kItemsMenuSlot, 77, "No key items."},
    {kItemsMenuSlot, 78, "Worn"},
    {kItemsMenuSlot, 79, "Who"},
    {kItemsMenuSlot, 81, "Use"},
    {kItemsMenuSlot, 82, "Arrange"},
    {kItemsMenuSlot, 122, "E"},
    {kItemsMenuSlot, 123, "Attack "},
    {kItemsMenuSlot, 124, "Defence "},
};

constexpr size_t kItemsWeaponRun = kItemKindSlotCount[0];
constexpr size_t kItemsItemRun = kItemKindSlotCount[4];
constexpr size_t kItemsMenuRowBytes = 4;
constexpr size_t kItemsInfoRowBytes = 4;
constexpr size_t kItemsWeaponMenuRowBytes = 6;
constexpr size_t kItemsWeaponRowBytes = 5;

// The tables are counted with one row for every index of a kind's run
// (saves are checked against the table's length, so the run is covered
// whole): the given rows by index, zeros elsewhere.

// Usable items by index: flags (0x80 usable in battle, 0x02 usable from the
// menu), a 16-bit value, the target mode (0: one member). Index 0 is no
// item; the Mint Tonic is usable in both.
constexpr uint8_t kItemsUsableInBattle = 0x80;
constexpr uint8_t kItemsUsableFromMenu = 0x02;
std::vector<uint8_t> itemMenuTable() {
    return demoCountedRows(kItemsItemRun, kItemsMenuRowBytes,
                           {{kItemsMintTonicIndex, {kItemsUsableInBattle | kItemsUsableFromMenu, 0, 0, 0}}});
}
// Effects by index: restore by formula (0x80) of HP (0x80), 3 x 10.
std::vector<uint8_t> itemInfoTable() {
    return demoCountedRows(kItemsItemRun, kItemsInfoRowBytes, {{kItemsMintTonicIndex, {0x80, 0x80, 3, 10}}});
}
// Weapons by index: flags (0x04: never sold), a 16-bit value, the equip-by
// mask (bit 0x80 >> c: character c may wield it), the effect row and the
// element. The staves go to the first two characters, the rod to the second
// (Dov) alone, the keepsake to the hero alone.
constexpr uint8_t kItemsNotSellable = 0x04;
constexpr uint8_t kItemsFirstTwo = 0xC0;
constexpr uint8_t kItemsHeroOnly = 0x80;
constexpr uint8_t kItemsSecondOnly = 0x40;
std::vector<uint8_t> weaponMenuTable() {
    return demoCountedRows(kItemsWeaponRun, kItemsWeaponMenuRowBytes,
                           {{kItemsReedStaffIndex, {0, 0, 0, kItemsFirstTwo, 0, 0}},
                            {kItemsAshCudgelIndex, {0, 0, 0, kItemsFirstTwo, 0, 0}},
                            {kItemsOakRodIndex, {0, 0, 0, kItemsSecondOnly, 0, 0}},
                            {kItemsKeepsakeIndex, {kItemsNotSellable, 0, 0, kItemsHeroOnly, 0, 0}}});
}
// Weapon records: the power first (Oak Rod 6, Reed Staff 8, Ash Cudgel 14,
// the keepsake 18).
std::vector<uint8_t> weaponTable() {
    return demoCountedRows(kItemsWeaponRun, kItemsWeaponRowBytes,
                           {{kItemsReedStaffIndex, {8}},
                            {kItemsAshCudgelIndex, {14}},
                            {kItemsOakRodIndex, {6}},
                            {kItemsKeepsakeIndex, {18}}});
}

}  // namespace

bool writeItemsDemoData(const fs::path& root, std::string* error) {
    const fs::path common = root / "Game/common";
    if (!writeDemoBytes(common / "ItemMenuDataTable.dat", itemMenuTable(), error) ||
        !writeDemoBytes(common / "ItemInfoDataTable.dat", itemInfoTable(), error) ||
        !writeDemoBytes(common / "WeaponMenuDataTable.dat", weaponMenuTable(), error) ||
        !writeDemoBytes(common / "WeaponDataTable.dat", weaponTable(), error)) {
        return false;
    }
    return forEachDemoLanguage(root, [error](const fs::path& localize, int) {
        for (int slot : {kItemsItemSlot, kItemsMes2Slot, kItemsMesSlot, kItemsSubSlot, kItemsMenuSlot}) {
            std::vector<std::pair<size_t, std::string>> lines;
            for (const ItemsDemoLine& entry : kItemsLines) {
                if (entry.slot == slot) lines.emplace_back(static_cast<size_t>(entry.line), entry.text);
            }
            if (!setDemoMessageLines(localize / MsgData::fileNameOfSlot(slot), lines, error)) return false;
        }
        return true;
    });
}
