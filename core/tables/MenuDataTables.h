#pragma once

#include <cstdint>
#include <vector>

#include "core/files/DataTable.h"

// Sort orders, equipment parameters, map messages and shop lists from
// "Game/common/".
struct MenuDataTables {
    static constexpr size_t kShopRowItems = 20;

    std::vector<int32_t> weaponSort;
    size_t weaponSortCount = 0;
    std::vector<int32_t> armorSort;
    size_t armorSortCount = 0;
    std::vector<int32_t> helmetSort;
    size_t helmetSortCount = 0;
    std::vector<int32_t> accessorySort;
    size_t accessorySortCount = 0;
    std::vector<int32_t> itemSort;
    size_t itemSortCount = 0;
    std::vector<int32_t> importantItemSort;
    size_t importantItemSortCount = 0;
    WordRows<2> equipParamAdd;
    WordRows<3> equipParamAdv;
    // Per map number: word 0 era code, word 1 location value (255 none, else
    // message line + 1).
    WordRows<2> mapMessages;
    size_t mapMessageCount = 0;
    // Per shop: up to 20 item ids, then zeros (readers stop at the first 0).
    WordRows<kShopRowItems> shopLists;
    size_t shopListCount = 0;

    void load();
    void clear();
};
