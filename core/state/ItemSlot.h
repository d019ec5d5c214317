#pragma once

#include <cstdint>

// One inventory slot.
struct ItemSlot {
    int32_t id = 0;
    int32_t count = 0;  // 0: empty
    uint8_t flag = 0;
};

static_assert(sizeof(ItemSlot) == 12, "ItemSlot is 12 bytes");

// Item ids: kind = id >> 12 (0 weapon, 1 armour, 2 helmet, 3 accessory,
// 4 item, 5 important item), index = id & 0xFFF; index 0 means no item.
// Each kind owns a fixed run of inventory slots, and the same numbering
// gives each item its bit in the item-obtained record.
constexpr int kItemKindCount = 6;
constexpr int kInventorySlots = 347;
constexpr int kItemKindFirstSlot[kItemKindCount] = {0, 111, 161, 200, 259, 302};
constexpr int kItemKindSlotCount[kItemKindCount] = {111, 50, 39, 59, 43, 45};

constexpr int itemKind(int32_t id) { return id >> 12; }
constexpr int itemIndex(int32_t id) { return id & 0xFFF; }

// The inventory slot (and item-obtained bit) of an item id; -1 for a kind
// outside 0-5 or an index past its kind's run (ids from saves are checked).
constexpr int inventorySlotOfItem(int32_t id) {
    const int kind = itemKind(id);
    const int index = itemIndex(id);
    if (id < 0 || kind >= kItemKindCount || index >= kItemKindSlotCount[kind]) return -1;
    return kItemKindFirstSlot[kind] + index;
}
