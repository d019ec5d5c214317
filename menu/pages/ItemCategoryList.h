#pragma once

#include <cstdint>
#include <vector>

#include "core/state/ItemSlot.h"
#include "engine/base/Types.h"

class CommonData;

// The six item categories both item pages show, in page order (the order of
// the item icon pager): items, weapons, helmets, armour, accessories, key
// items. Each maps to one item kind and its run of inventory slots.
namespace nsItemList {

constexpr int kCategoryCount = 6;
constexpr int kCategoryItems = 0;  // the only category whose rows may show the usable colour

// The category's item kind; -1 outside 0-5.
int itemCategoryKind(int category);
// The category's first inventory slot and slot count; -1 outside 0-5.
int itemCategoryFirstSlot(int category);
int itemCategorySlotCount(int category);

// Sorts the category's inventory run (nothing outside 0-5). The calling page
// rebuilds its list afterwards.
void sortItemCategory(CommonData& common, int category);

// Exchanges entries a and b of a page's list of category and the inventory
// slots they copy; false (nothing changed) when either is outside the list
// or the category is bad.
bool swapItemCategoryEntries(CommonData& common, int category, std::vector<ItemSlot>& list, int a, int b);

// A page's list of category c: entry i is a copy of the category's slot i,
// cut behind the last held item (at least one entry, possibly empty). While
// the story hides the inventory every entry is empty: the standard page keeps
// the whole run of them, the classic page one. Empty for a bad category.
std::vector<ItemSlot> buildItemCategoryList(const CommonData& common, int category, bool classic);

// Whether the item can be used from the item pages: an item of kind 4 whose
// menu record says so; the save item only while saving to slots is allowed.
bool isItemUsableFromMenu(const CommonData& common, int32_t id);

// The colour of a row: the usable colour (green on the classic page; yellow
// on the standard page, in the items category only) for a held usable item,
// white otherwise.
cocos2d::Color3B itemRowColor(const CommonData& common, const ItemSlot& entry, int category, bool classic);

}  // namespace nsItemList
