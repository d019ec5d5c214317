#pragma once

#include <cstdint>
#include <vector>

#include "core/state/ItemSlot.h"

class CommonData;

// The rules both equipment pages share: which inventory items a member may
// put into a slot, in which order, and what a change writes back. Slots are
// the screen's order: weapon, helmet, armour, accessory.
namespace nsEquip {

constexpr int kScreenSlots = 4;

// The item kind (and equipped-item slot) of a screen slot; -1 outside 0-3.
int itemKindOfScreenSlot(int screenSlot);

// The first line of item id in the item message files for a screen slot
// (its kind's first inventory slot plus the id's index), and the slot's icon
// (the weapon's is the character's own).
int slotTextLine(int screenSlot, int32_t id);
int slotIcon(int screenSlot, int c);

// The power of a weapon, armour or helmet (the first value of its data
// record: attack or defence); 0 for other kinds.
int32_t equipPower(const CommonData& common, int32_t id);

// The candidates for character c's screen slot: held items of the slot's
// kind that c may equip, other than the one equipped, the last inventory
// entry first, then (but for accessories) by power, highest first. Empty
// while the story hides the inventory and for character 5's weapon.
std::vector<ItemSlot> makeEquipCandidates(const CommonData& common, int c, int screenSlot);

// Puts item into character c's screen slot, takes one from the inventory and
// gives the piece taken off back. Refused (false, nothing changed) when the
// piece taken off would find no room: its stack is at the limit or its kind's
// slots are all taken.
bool commitEquip(CommonData& common, int c, int screenSlot, int32_t item);

}  // namespace nsEquip
