// Using one item from an item page on a front member or the whole party: the
// sequence both item pages follow, apart from their windows and numbers.
#pragma once

#include <functional>
#include <vector>

#include "core/state/ItemSlot.h"
#include "menu/pages/ItemUseRules.h"

class CommonData;

namespace nsItemUse {

enum class MenuUseResult {
    Invalid,  // the entry is empty or its item is not usable from the menu
    Refused,  // the use would change nothing; nothing changed
    Used,     // one item used: effects applied, passes filled
};

struct MenuUseOutcome {
    MenuUseResult result = MenuUseResult::Invalid;
    int flags = 0;
    // The amounts to show, one vector per pass (see applyItemEffects).
    std::vector<std::vector<int>> passes;
};

// Uses one of entry's item on target: the effects are worked out into
// effects, and when the use helps, one item leaves the inventory and the
// entry's count and the effects are applied.
MenuUseOutcome useItemFromMenu(CommonData& common, ItemSlot& entry, int target, ItemEffect effects[kFrontSlots]);

// useItemFromMenu on entry row of a page's list, for an item page: a row
// outside the list does nothing; a refused use plays the refusal sound. When
// no item was used, onDone runs at once and false is returned; otherwise the
// outcome is in out.
bool useListItemFromMenu(CommonData& common, std::vector<ItemSlot>& list, int row, int target,
                         ItemEffect effects[kFrontSlots], const std::function<void()>& onDone, MenuUseOutcome& out);

}  // namespace nsItemUse
