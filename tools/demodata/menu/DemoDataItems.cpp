// The item and equipment pages of the in-game menu: the demo game's Mint
// Tonic (restores 30 HP, usable from the menu and in battle) and two staves, the Reed
// Staff and the stronger Ash Cudgel, that the first two characters may
// wield; the pages' captions and the items' names and descriptions.
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/ItemSlot.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

// Message slots of the item texts and the menu's texts.
constexpr int kItemsItemSlot = 27;     // item: names
constexpr int kItemsMes2Slot = 28;     // item_mes2: equipment descriptions
constexpr int kItemsMesSlot = 29;      // item_mes: one-line descriptions
constexpr int kItemsSubSlot = 30;      // item_sub: equipment detail lines
constexpr int kItemsMenuSlot = 35;     // menu

// The items' lines: weapons from line 0, usable items from line 259.
constexpr int kItemsReedStaffLine = 1;
constexpr int kItemsAshCudgelLine = 2;
constexpr int kItemsMintTonicLine = 260;
// The gear Pell and Dov start with: Dov's rod, the armour, the helmet and
// the two accessories.
constexpr int kItemsOakRodLine = 17;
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
    {kItemsMes2Slot, kItemsOakRodLine, "A plain rod of oak."},
    {kItemsMes2Slot, kItemsWickCoatLine, "Waxed against the rain."},
    {kItemsMes2Slot, kItemsFeltCapLine, "Keeps the sparks off."},
    {kItemsMes2Slot, kItemsTinCharmLine, "A charm from the lamp guild."},
    {kItemsMes2Slot, kItemsEmberBeadLine, "Warm to the touch."},
    {kItemsMesSlot, kItemsReedStaffLine, "A light staff cut from river reeds."},
    {kItemsMesSlot, kItemsAshCudgelLine, "A heavy cudgel of seasoned ash."},
    {kItemsMesSlot, kItemsMintTonicLine, "Restores 30 HP to one member."},
    {kItemsMes2Slot, kItemsReedStaffLine, "A lamplighter's first staff."},
    {kItemsMes2Slot, kItemsAshCudgelLine, "Hits harder than it looks."},
    {kItemsSubSlot, kItemsReedStaffLine, "1,Light"},
    {kItemsSubSlot, kItemsAshCudgelLine, "2,Heavy"},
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

void putU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A counted table with one row of rowBytes for every index of a kind's run
// (saves are checked against the table's length, so the run is covered
// whole), the given rows first and zeros behind them.
std::vector<uint8_t> countedTable(size_t runLength, size_t rowBytes, const std::vector<std::vector<uint8_t>>& rows) {
    std::vector<uint8_t> bytes;
    putU32(bytes, static_cast<uint32_t>(runLength));
    for (size_t i = 0; i < runLength; ++i) {
        std::vector<uint8_t> row = i < rows.size() ? rows[i] : std::vector<uint8_t>();
        row.resize(rowBytes, 0);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

constexpr size_t kItemsWeaponRun = kItemKindSlotCount[0];
constexpr size_t kItemsItemRun = kItemKindSlotCount[4];
constexpr size_t kItemsMenuRowBytes = 4;
constexpr size_t kItemsInfoRowBytes = 4;
constexpr size_t kItemsWeaponMenuRowBytes = 6;
constexpr size_t kItemsWeaponRowBytes = 5;

// Usable items by index: flags (0x80 usable in battle, 0x02 usable from the
// menu), a 16-bit value, the target mode (0: one member). Index 0 is no
// item; the Mint Tonic is usable in both.
constexpr uint8_t kItemsUsableInBattle = 0x80;
constexpr uint8_t kItemsUsableFromMenu = 0x02;
std::vector<uint8_t> itemMenuTable() {
    return countedTable(kItemsItemRun, kItemsMenuRowBytes, {{}, {kItemsUsableInBattle | kItemsUsableFromMenu, 0, 0, 0}});
}
// Effects by index: restore by formula (0x80) of HP (0x80), 3 x 10.
std::vector<uint8_t> itemInfoTable() { return countedTable(kItemsItemRun, kItemsInfoRowBytes, {{}, {0x80, 0x80, 3, 10}}); }
// Weapons by index: flags, a 16-bit value, the equip-by mask (0xC0: the
// first two characters), the effect row and the element.
std::vector<uint8_t> weaponMenuTable() {
    return countedTable(kItemsWeaponRun, kItemsWeaponMenuRowBytes, {{}, {0, 0, 0, 0xC0, 0, 0}, {0, 0, 0, 0xC0, 0, 0}});
}
// Weapon records: the power first (Reed Staff 8, Ash Cudgel 14).
std::vector<uint8_t> weaponTable() { return countedTable(kItemsWeaponRun, kItemsWeaponRowBytes, {{}, {8}, {14}}); }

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
