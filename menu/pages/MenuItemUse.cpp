/*
 * Runs a menu use of an item from check to applied effect. Effects, flags and target mode are
 * worked out first, and itemUseHelps decides before anything is taken, so a refused use costs no
 * item. The list version adds the row check, the refusal sound and the immediate onDone.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/MenuItemUse.h"

#include "core/state/CommonData.h"
#include "menu/pages/ItemCategoryList.h"
#include "ui/menu/MenuSound.h"

namespace nsItemUse {

MenuUseOutcome useItemFromMenu(CommonData& common, ItemSlot& entry, int target, ItemEffect effects[kFrontSlots]) {
    MenuUseOutcome outcome;
    if (entry.count < 1 || !nsItemList::isItemUsableFromMenu(common, entry.id)) return outcome;
    computeItemEffects(common, entry.id, effects);
    outcome.flags = useFlagsForTarget(common, effects, target);
    const int targetMode = targetModeOf(common, entry.id);
    if (!itemUseHelps(common, targetMode, target, effects, outcome.flags)) {
        outcome.result = MenuUseResult::Refused;
        return outcome;
    }
    // Lowers the inventory and the caller's entry together, so the page's list keeps matching what
    // is held.
    common.removeItem(entry.id, 1);
    entry.count -= 1;
    outcome.passes = applyItemEffects(common, targetMode, target, effects, outcome.flags);
    outcome.result = MenuUseResult::Used;
    return outcome;
}

bool useListItemFromMenu(CommonData& common, std::vector<ItemSlot>& list, int row, int target,
                         ItemEffect effects[kFrontSlots], const std::function<void()>& onDone, MenuUseOutcome& out) {
    if (row >= 0 && row < static_cast<int>(list.size())) {
        out = useItemFromMenu(common, list[static_cast<size_t>(row)], target, effects);
    } else {
        out = MenuUseOutcome();
    }
    // After a successful use onDone is left to the caller, which still has passes to show.
    if (out.result == MenuUseResult::Used) return true;
    if (out.result == MenuUseResult::Refused) playMenuSound(nsMenu::kMenuRefuseSound);
    if (onDone) onDone();
    return false;
}

}  // namespace nsItemUse
