/*
 * Loads the menu's sort orders, equipment parameters, map messages and shop lists, and stores a
 * count beside most of them. Each count is taken straight after its table is filled, so a reload
 * must go through the whole load to keep the pairs equal. Clearing assigns a fresh object, which
 * empties the tables and zeroes the counts together.
 */
#include "core/tables/MenuDataTables.h"

namespace {

// A shop list's item count byte: the least a list takes in its file.
constexpr size_t kShopListHeaderBytes = 1;

template <size_t N>
void loadWordRows(const char* path, WordRows<N>& table, bool sixteenBit) {
    TableReader reader(path);
    // The row size follows the field width: two 16-bit words take 4 bytes, two byte fields take 2.
    table.rows.assign(reader.readRowCount(N * (sixteenBit ? 2 : 1)), {});
    for (auto& row : table.rows) {
        for (int32_t& v : row) v = sixteenBit ? reader.u16() : reader.u8();
    }
}

}  // namespace

void MenuDataTables::load() {
    weaponSort = loadU16List("Game/common/WeaponSortTable.dat");
    weaponSortCount = weaponSort.size();
    armorSort = loadU16List("Game/common/ArmorSortTable.dat");
    armorSortCount = armorSort.size();
    helmetSort = loadU16List("Game/common/HelmetSortTable.dat");
    helmetSortCount = helmetSort.size();
    accessorySort = loadU16List("Game/common/AccessorieSortTable.dat");
    accessorySortCount = accessorySort.size();
    itemSort = loadU16List("Game/common/ItemSortTable.dat");
    itemSortCount = itemSort.size();
    importantItemSort = loadU16List("Game/common/ImportantItemSortTable.dat");
    importantItemSortCount = importantItemSort.size();
    loadWordRows("Game/common/EquipParamAddDataTable.dat", equipParamAdd, false);
    loadWordRows("Game/common/EquipParamAdvDataTable.dat", equipParamAdv, false);
    loadWordRows("Game/common/MapMsgDataTable.dat", mapMessages, true);
    mapMessageCount = mapMessages.count();

    TableReader reader("Game/common/ShopItemListTable.dat");
    shopLists.rows.assign(reader.readRowCount(kShopListHeaderBytes), {});
    for (auto& row : shopLists.rows) {
        const int32_t n = reader.u8();
        for (int32_t k = 0; k < n; ++k) {
            // The id is read even when the row is full, since the next shop's count byte follows
            // the last id. With 22 items, the last two are read and dropped.
            const int32_t id = reader.u16();
            if (static_cast<size_t>(k) < kShopRowItems) row[k] = id;  // a longer list keeps its first 20
        }
    }
    shopListCount = shopLists.count();
}

void MenuDataTables::clear() { *this = MenuDataTables(); }
