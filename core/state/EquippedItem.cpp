/*
 * Looks up a character's equipped item id, with slots 0 to 3 in words 33 to 36.
 */
#include "core/state/EquippedItem.h"

#include "core/state/GameWork.h"

int32_t getEquippedItemId(int character, int slot) {
    if (!gameWork || character < 0 || character >= CommonData::kCharacters || slot < 0 || slot > 3) return 0;
    return gameWork->commonData.characters[character].v[33 + slot];
}
