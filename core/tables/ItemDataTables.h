#pragma once

#include <array>
#include <cstdint>

#include "core/files/DataTable.h"

// Item and equipment data from "Game/common/"; an item's index within its
// kind selects the row.
struct ItemDataTables {
    WordRows<5> weaponData;     // 5 bytes a row
    WordRows<3> armorData;      // 3 bytes
    WordRows<3> helmetData;     // 3 bytes
    WordRows<11> accessoryData; // a, b, c, d stored as a, b, then (c, d, c + 256 d) three times
    WordRows<4> itemInfoData;   // 4 bytes
    // Menu data: flags byte (0x10: New Game+ takes the item away), 16-bit
    // value, then three bytes (equipment) or one byte.
    WordRows<5> weaponMenuData;
    WordRows<5> armorMenuData;
    WordRows<5> helmetMenuData;
    WordRows<3> accessoryMenuData;
    WordRows<3> itemMenuData;
    WordRows<3> importantItemMenuData;

    void load();
    void clear();

    // The flags word of an item's menu-data row (kind by id >> 12); 0 for an
    // unknown kind or a row out of range.
    int32_t menuFlagsOfItem(int32_t id) const;
};
