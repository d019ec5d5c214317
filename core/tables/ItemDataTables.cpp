/*
 * Fills the item and equipment tables from their files and looks up an item's menu flags in them.
 * Each load sizes a table from its file's row count and then reads the fields in file order,
 * widening them to 32-bit words. The lookup picks the table by the item's kind and the row by its
 * index, so the tables must be loaded first.
 */
#include "core/tables/ItemDataTables.h"

#include "core/state/ItemSlot.h"

namespace {

template <size_t N>
void loadByteRows(const char* path, WordRows<N>& table) {
    TableReader reader(path);
    table.rows.assign(reader.readRowCount(N), {});
    for (auto& row : table.rows) {
        for (int32_t& v : row) v = reader.u8();
    }
}

// Flags byte, 16-bit value, then N - 2 bytes.
template <size_t N>
void loadMenuRows(const char* path, WordRows<N>& table) {
    TableReader reader(path);
    // A row of N words takes N + 1 bytes in the file because word 1 is two bytes wide: five words
    // come from six bytes.
    table.rows.assign(reader.readRowCount(N + 1), {});
    for (auto& row : table.rows) {
        row[0] = reader.u8();
        row[1] = reader.u16();
        for (size_t k = 2; k < N; ++k) row[k] = reader.u8();
    }
}

// An accessory row's bytes in its file (the rest of the row repeats them).
constexpr size_t kAccessoryRowBytes = 4;

}  // namespace

void ItemDataTables::load() {
    loadByteRows("Game/common/WeaponDataTable.dat", weaponData);
    loadByteRows("Game/common/ArmorDataTable.dat", armorData);
    loadByteRows("Game/common/HelmetDataTable.dat", helmetData);
    {
        TableReader reader("Game/common/AccessorieDataTable.dat");
        accessoryData.rows.assign(reader.readRowCount(kAccessoryRowBytes), {});
        for (auto& row : accessoryData.rows) {
            // The four reads run left to right, which keeps a to d in file order.
            const int32_t a = reader.u8(), b = reader.u8(), c = reader.u8(), d = reader.u8();
            // Bytes 1, 2, 3, 4 become 1, 2, 3, 4, 1027, 3, 4, 1027, 3, 4, 1027, as 3 + 256 * 4 is
            // 1027.
            row = {a, b, c, d, c + 256 * d, c, d, c + 256 * d, c, d, c + 256 * d};
        }
    }
    loadByteRows("Game/common/ItemInfoDataTable.dat", itemInfoData);
    loadMenuRows("Game/common/WeaponMenuDataTable.dat", weaponMenuData);
    loadMenuRows("Game/common/ArmorMenuDataTable.dat", armorMenuData);
    loadMenuRows("Game/common/HelmetMenuDataTable.dat", helmetMenuData);
    loadMenuRows("Game/common/AccessorieMenuDataTable.dat", accessoryMenuData);
    loadMenuRows("Game/common/ItemMenuDataTable.dat", itemMenuData);
    loadMenuRows("Game/common/ImportantItemMenuDataTable.dat", importantItemMenuData);
}

void ItemDataTables::clear() { *this = ItemDataTables(); }

int32_t ItemDataTables::menuFlagsOfItem(int32_t id) const {
    // Negative ids leave here, before an index is made from them and cast to an unsigned type.
    if (id < 0) return 0;
    const size_t index = static_cast<size_t>(itemIndex(id));
    switch (itemKind(id)) {
    case 0: return weaponMenuData.row(index)[0];
    case 1: return armorMenuData.row(index)[0];
    case 2: return helmetMenuData.row(index)[0];
    case 3: return accessoryMenuData.row(index)[0];
    case 4: return itemMenuData.row(index)[0];
    case 5: return importantItemMenuData.row(index)[0];
    default: return 0;
    }
}
