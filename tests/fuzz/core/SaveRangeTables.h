// The game tables the save harnesses check loaded records against, shared
// with their seed generator (tests/core/save/SaveFuzzSeedsTest.cpp): the
// counts of the six item kinds' menu tables and of the map-message table,
// each shorter than the runs and numbers a save can name, so that an item
// or a map past a table's end is out of range only once the tables are
// loaded. Header-only.
#pragma once

#include <cstddef>

#include "core/state/CommonData.h"

namespace savefuzz {

// Known items of kinds 0-5 (weapons, armours, helmets, accessories, items,
// important items) and known maps.
constexpr size_t kKnownItems[] = {24, 16, 12, 20, 30, 18};
constexpr size_t kKnownMaps = 300;

// Sizes the tables the range checks read; their rows stay zeros, as the
// checks read only the counts.
inline void fillRangeTables(CommonData& common) {
    ItemDataTables& t = common.itemTables;
    t.weaponMenuData.rows.resize(kKnownItems[0]);
    t.armorMenuData.rows.resize(kKnownItems[1]);
    t.helmetMenuData.rows.resize(kKnownItems[2]);
    t.accessoryMenuData.rows.resize(kKnownItems[3]);
    t.itemMenuData.rows.resize(kKnownItems[4]);
    t.importantItemMenuData.rows.resize(kKnownItems[5]);
    common.menuTables.mapMessages.rows.resize(kKnownMaps);
}

}  // namespace savefuzz
