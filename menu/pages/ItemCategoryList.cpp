/*
 * Maps page categories to item kinds and gives the item pages a list copied from the matching run
 * of inventory slots. List index and slot offset stay equal, gaps included, and
 * swapItemCategoryEntries relies on this to change both sides with the same two indices. Row
 * colours follow from the same usability test that isItemUsableFromMenu offers to callers.
 */
#include "menu/pages/ItemCategoryList.h"

#include <algorithm>
#include <utility>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"

namespace nsItemList {

namespace {

// Item kind of each category, in page order.
constexpr int kItemListCategoryKinds[kCategoryCount] = {4, 0, 2, 1, 3, 5};
// The story variable whose low two bits equal to 1 hide the inventory.
constexpr int kItemListHideVar = 186;
constexpr int32_t kItemListHideMask = 0x03;
constexpr int32_t kItemListHideValue = 1;
// Flag of an item's menu record: the item may be used from the menu.
constexpr int32_t kItemListUsableInMenu = 0x02;
constexpr int kItemListItemKind = 4;
// The save item: usable only where saving to slots is allowed.
constexpr int32_t kItemListSaveItemId = 0x400C;
// The standard page's usable colour.
constexpr cocos2d::Color3B kItemListStandardUsable(255, 255, 0);

}  // namespace

// The order differs from the kinds' own: category 2 is kind 2, but category 3 is kind 1. The slot
// lookups below go through here, so a bad category is caught in one place.
int itemCategoryKind(int category) {
    return category >= 0 && category < kCategoryCount ? kItemListCategoryKinds[category] : -1;
}

int itemCategoryFirstSlot(int category) {
    const int kind = itemCategoryKind(category);
    return kind < 0 ? -1 : kItemKindFirstSlot[kind];
}

int itemCategorySlotCount(int category) {
    const int kind = itemCategoryKind(category);
    return kind < 0 ? -1 : kItemKindSlotCount[kind];
}

void sortItemCategory(CommonData& common, int category) {
    const int kind = itemCategoryKind(category);
    if (kind >= 0) common.sortInventoryKind(kind);
}

std::vector<ItemSlot> buildItemCategoryList(const CommonData& common, int category, bool classic) {
    const int count = itemCategorySlotCount(category);
    const int first = itemCategoryFirstSlot(category);
    if (count < 0) return {};
    std::vector<ItemSlot> list(static_cast<size_t>(count));
    // Without play data the inventory counts as visible.
    const bool hidden =
        common.playData && (common.playData->vars[kItemListHideVar] & kItemListHideMask) == kItemListHideValue;
    if (hidden) {
        if (classic) list.resize(1);
        return list;
    }
    size_t last = 0;
    for (int i = 0; i < count; ++i) {
        const ItemSlot& slot = common.inventory[first + i];
        // An empty slot keeps its place as an empty entry. With items in slots 0 and 4 only, last
        // ends at 5 and entries 1 to 3 are empty.
        if (slot.count <= 0) continue;
        list[static_cast<size_t>(i)] = slot;
        last = static_cast<size_t>(i) + 1;
    }
    // With nothing held, one empty entry remains, so the page still has a row.
    list.resize(last > 0 ? last : 1);
    return list;
}

// The kind is checked before the menu flags are read, so the flag lookup sees only items of kind
// 4.
bool isItemUsableFromMenu(const CommonData& common, int32_t id) {
    if (id < 0 || itemKind(id) != kItemListItemKind) return false;
    if (!(common.itemTables.menuFlagsOfItem(id) & kItemListUsableInMenu)) return false;
    // The save item is usable exactly when isMenuLocked() returns true; other items do not depend
    // on it.
    return id != kItemListSaveItemId || common.isMenuLocked();
}

// The classic page skips the category test, but the usability test still leaves every kind except
// 4 white.
cocos2d::Color3B itemRowColor(const CommonData& common, const ItemSlot& entry, int category, bool classic) {
    if (!classic && category != kCategoryItems) return cocos2d::Color3B::WHITE;
    if (entry.count < 1 || !isItemUsableFromMenu(common, entry.id)) return cocos2d::Color3B::WHITE;
    return classic ? cocos2d::Color3B::GREEN : kItemListStandardUsable;
}

// All checks come before the first swap, so inventory and list change together or not at all.
// Without the run check, an index past the run would reach slots outside the category. Equal
// indices succeed and move nothing.
bool swapItemCategoryEntries(CommonData& common, int category, std::vector<ItemSlot>& list, int a, int b) {
    const int n = static_cast<int>(list.size());
    const int first = itemCategoryFirstSlot(category);
    if (a < 0 || b < 0 || a >= n || b >= n || first < 0) return false;
    if (std::max(a, b) >= itemCategorySlotCount(category)) return false;  // a list longer than its run
    std::swap(common.inventory[first + a], common.inventory[first + b]);
    std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
    return true;
}

}  // namespace nsItemList
