/*
 * Uses one item on a target from the menu: it checks the item, works out its effects, and spends
 * and applies it only if it would help.
 */
#include "menu/MenuItemUse.h"

#include "core/CommonData.h"
#include "menu/ItemCategoryList.h"

namespace nsItemUse {

MenuUseOutcome useItemFromMenu(CommonData& common, ItemSlot& entry, int target, ItemEffect effects[kFrontSlots]) {
    MenuUseOutcome outcome;
    // This early return keeps the outcome's default values and leaves effects unwritten.
    if (entry.count < 1 || !nsItemList::isItemUsableFromMenu(common, entry.id)) return outcome;
    computeItemEffects(common, entry.id, effects);
    outcome.flags = useFlagsForTarget(common, effects, target);
    const int targetMode = targetModeOf(common, entry.id);
    // The check comes before the item is removed, so a refused use costs nothing, yet the outcome
    // still carries the computed flags.
    if (!itemUseHelps(common, targetMode, target, effects, outcome.flags)) {
        outcome.result = MenuUseResult::Refused;
        return outcome;
    }
    common.removeItem(entry.id, 1);
    entry.count -= 1;
    outcome.passes = applyItemEffects(common, targetMode, target, effects, outcome.flags);
    outcome.result = MenuUseResult::Used;
    return outcome;
}

}  // namespace nsItemUse
