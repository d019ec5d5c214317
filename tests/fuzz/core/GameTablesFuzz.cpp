// The game data of "Game/common/" as the start-up reads it from the archive
// or the disk: the item, technique and menu tables through TableReader, the
// colour files, the raw math tables and the address tables and bins. The
// input carries any of these files (tests/support/FuzzFileSet.h); then the
// lookups the game makes with ids from saves and scripts are tried.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/DataTable.h"
#include "core/state/CommonData.h"
#include "tests/support/FuzzFileSet.h"

namespace {

// The position in this list is the file's number in the decoded input, and the five colour files
// must stay at 32 to 36 because the size check below finds them by number. New files belong at the
// end.
const std::vector<std::string> kFiles = {
    "Game/common/WeaponDataTable.dat",        "Game/common/ArmorDataTable.dat",
    "Game/common/HelmetDataTable.dat",        "Game/common/AccessorieDataTable.dat",
    "Game/common/ItemInfoDataTable.dat",      "Game/common/WeaponMenuDataTable.dat",
    "Game/common/ArmorMenuDataTable.dat",     "Game/common/HelmetMenuDataTable.dat",
    "Game/common/AccessorieMenuDataTable.dat", "Game/common/ItemMenuDataTable.dat",
    "Game/common/ImportantItemMenuDataTable.dat", "Game/common/WeaponSortTable.dat",
    "Game/common/ArmorSortTable.dat",         "Game/common/HelmetSortTable.dat",
    "Game/common/AccessorieSortTable.dat",    "Game/common/ItemSortTable.dat",
    "Game/common/ImportantItemSortTable.dat", "Game/common/EquipParamAddDataTable.dat",
    "Game/common/EquipParamAdvDataTable.dat", "Game/common/MapMsgDataTable.dat",
    "Game/common/ShopItemListTable.dat",      "Game/common/TechnicBaseDataTable.dat",
    "Game/common/TechnicData0Table.dat",      "Game/common/TechnicData1Table.dat",
    "Game/common/TechnicMpTable.dat",         "Game/common/TechnicMemberTable.dat",
    "Game/common/MonsterDataTable.dat",       "Game/common/MonsterGainTable.dat",
    "Game/common/SlotAddressTable.dat",       "Game/common/IntervalAddressTable.dat",
    "Game/common/SlotAddress.bin",            "Game/common/IntervalAddress.bin",
    "Game/common/PaletteAnimeColor.bin",      "Game/common/WeaponColor.bin",
    "Game/common/AtelObjPalette.bin",         "Game/common/AtelBgPalette.bin",
    "Game/common/LassScreenColor.bin",        "Game/common/WeaponColorNumTable.dat",
    "Game/common/RandomTable.dat",            "Game/common/sinTable256.dat",
    "Game/common/sinTable.dat",               "Game/common/arcTangentTable.dat",
};

// The write to a volatile must really happen, which keeps the compiler from dropping the lookups
// whose results are summed only for it.
volatile int64_t gSink;

// Takes any table type with a count() and holds it to the row limit, however many rows its file
// claims.
template <typename Rows>
void checkCount(const Rows& table) {
    if (table.count() > kMaxTableRows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("tables-fuzz");
    // Keyed by position in kFiles; a file the input does not carry has no entry. The map is kept
    // after the files are written, since the colour tables are later measured against these bytes.
    const auto files = fuzzfiles::decode(data, size, kFiles.size());
    folder.write(kFiles, files);

    // Built anew for each input so that no rows or colours of an earlier one remain when a file is
    // now absent. The loaders must run after the folder is written, as they read from it.
    auto common = std::make_unique<CommonData>(nullptr, nullptr, nullptr, nullptr, nullptr);
    common->loadColorTables();
    common->loadAddressTables();
    common->loadAddressBins();
    common->loadMathTables();
    common->itemTables.load();
    common->menuTables.load();
    common->technicTables.load();

    const ItemDataTables& items = common->itemTables;
    const MenuDataTables& menus = common->menuTables;
    const TechnicDataTables& techniques = common->technicTables;
    checkCount(items.weaponData);
    checkCount(items.accessoryData);
    checkCount(items.importantItemMenuData);
    checkCount(menus.shopLists);
    checkCount(menus.mapMessages);
    checkCount(techniques.monsterData);
    checkCount(techniques.monsterGain);
    if (menus.weaponSort.size() > kMaxTableRows || techniques.slotAddresses.size() > kMaxTableRows) std::abort();
    for (int i = 0; i < 5; ++i) {
        const auto found = files.find(32 + static_cast<size_t>(i));  // the colour files
        // A colour takes two bytes and an odd last byte is dropped, so a file of 5 bytes must give
        // 2 colours. An absent file must give an empty table, not a failure.
        const size_t expected = found == files.end() ? 0 : found->second.size() / 2;
        if (common->colorTables[i].size() != expected) std::abort();
    }

    // Ids as saves and scripts hand them over: any 16-bit value, in every
    // item kind, and a few past every table.
    int64_t sum = 0;
    // The values sit at the edges: a negative id, zero, the ends of the 8-bit, signed and unsigned
    // 16-bit ranges, and 0x10000, one past any 16-bit id.
    const int32_t probes[] = {-1, 0, 1, 0xFF, 0x1000, 0x5FFF, 0x7FFF, 0xFFFF, 0x10000};
    for (int32_t id : probes) {
        sum += items.menuFlagsOfItem(id);
        // Only the row number is clamped: -1 cast to size_t would become a huge index. The item
        // lookup above still gets the negative id as it is.
        const size_t row = static_cast<size_t>(id < 0 ? 0 : id);
        // The row number is not compared with the table's length, so row() has to return a row
        // with these columns even for a short or empty table.
        sum += items.weaponData.row(row)[4] + items.accessoryData.row(row)[10] + menus.shopLists.row(row)[19];
        sum += menus.mapMessages.row(row)[1] + techniques.technicBase.row(row)[14] + techniques.mpOf(row);
        sum += techniques.monsterData.row(row).bytes[20] + techniques.monsterGain.row(row).values[3];
    }
    // The shop count comes from the loaded data, so the cap of 64 bounds the time one input can
    // take.
    for (size_t shop = 0; shop < menus.shopListCount && shop < 64; ++shop) {
        for (int32_t id : menus.shopLists.row(shop)) {
            // A zero id ends a shop's list early; a full row has none and ends with its last
            // column. The ids before it come straight from the file and may name no item at all.
            if (id == 0) break;
            sum += items.menuFlagsOfItem(id);
        }
    }
    // These entries are read whether or not the input carried the math files, so the arrays must
    // reach these lengths even when a file is absent or short.
    sum += common->randomTable[255] + common->sinTable[511] + common->arcTangentTable[1023];
    gSink = sum;
    return 0;
}
