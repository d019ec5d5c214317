// The inventory's category sort, the sort tables and the equip-by test.
#include <algorithm>

#include "core/state/CommonData.h"

namespace {

// Word of an equipment menu record holding the equip-by mask.
constexpr int kEquipByMaskWord = 2;
// Character c's bit in the equip-by mask is this shifted right by c.
constexpr int32_t kEquipByFirstCharacterBit = 0x80;

}  // namespace

const int32_t* CommonData::getSortTable(int kind) const {
    switch (kind) {
    case 0: return menuTables.weaponSort.data();
    case 1: return menuTables.armorSort.data();
    case 2: return menuTables.helmetSort.data();
    case 3: return menuTables.accessorySort.data();
    case 4: return menuTables.itemSort.data();
    default: return kind < 0 ? nullptr : menuTables.importantItemSort.data();
    }
}

int CommonData::getSortTableSize(int kind) const {
    // The counts never exceed the vectors they describe (the loader sets both).
    size_t count = 0;
    switch (kind) {
    case 0: count = std::min(menuTables.weaponSortCount, menuTables.weaponSort.size()); break;
    case 1: count = std::min(menuTables.armorSortCount, menuTables.armorSort.size()); break;
    case 2: count = std::min(menuTables.helmetSortCount, menuTables.helmetSort.size()); break;
    case 3: count = std::min(menuTables.accessorySortCount, menuTables.accessorySort.size()); break;
    case 4: count = std::min(menuTables.itemSortCount, menuTables.itemSort.size()); break;
    default:
        if (kind < 0) return 0;
        count = std::min(menuTables.importantItemSortCount, menuTables.importantItemSort.size());
        break;
    }
    return static_cast<int>(count);
}

void CommonData::sortInventoryKind(int kind) {
    if (kind < 0 || kind >= kItemKindCount) return;
    ItemSlot* const first = inventory + kItemKindFirstSlot[kind];
    ItemSlot* const end = first + kItemKindSlotCount[kind];
    // Step 1: the listed ids, in table order, to the front.
    const int32_t* table = getSortTable(kind);
    const int tableSize = getSortTableSize(kind);
    ItemSlot* write = first;
    for (int t = 0; t < tableSize && write != end; ++t) {
        ItemSlot* found = std::find_if(first, end, [&](const ItemSlot& s) { return s.id == table[t]; });
        if (found == end) continue;
        std::swap(*found, *write);
        ++write;
    }
    // Step 2: close the gaps, keeping the held items in their order (a
    // literal run of exchanges would reverse the unlisted ones).
    std::stable_partition(first, end, [](const ItemSlot& s) { return s.id != 0; });
}

bool CommonData::canEquip(int c, int32_t id) const {
    if (c < 0 || c >= kCharacters || id < 0) return false;
    const size_t row = static_cast<size_t>(itemIndex(id));
    int32_t mask = 0;
    switch (itemKind(id)) {
    case 0: mask = itemTables.weaponMenuData.row(row)[kEquipByMaskWord]; break;
    case 1: mask = itemTables.armorMenuData.row(row)[kEquipByMaskWord]; break;
    case 2: mask = itemTables.helmetMenuData.row(row)[kEquipByMaskWord]; break;
    case 3: mask = itemTables.accessoryMenuData.row(row)[kEquipByMaskWord]; break;
    default: return false;
    }
    return (mask & (kEquipByFirstCharacterBit >> c)) != 0;
}
