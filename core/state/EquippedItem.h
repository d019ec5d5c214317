#pragma once

#include <cstdint>

// The item id in an equipment slot of a character of the game-work object:
// slot 0 weapon, 1 armour, 2 helmet, 3 accessory. 0 for a character outside
// 0-6, a slot outside 0-3 or no game-work object.
int32_t getEquippedItemId(int character, int slot);
