// The item page's target window and the use of an item on the party.
#include <memory>
#include "menu/MenuSoundKinds.h"
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/2d/Node.h"
#include "menu/pages/CapsulePreview.h"
#include "menu/pages/ItemCategoryList.h"
#include "menu/pages/ItemUseResults.h"
#include "menu/pages/MenuItemUse.h"
#include "menu/pages/standard/MenuNodeItem.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIconPager.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/CharaStatusPanelDeltas.h"
#include "ui/widgets/party/PartyQueries.h"
#include "ui/widgets/party/StatusTargetButtons.h"

namespace nsMenu {

namespace {

using nsInput::EventType;

// Above the status column, so the target buttons stay on top even after refreshAfterUse has added
// a new column.
constexpr int kItemUseTargetZ = 75;
// Has to match the z that init gives the first status column, which this one replaces.
constexpr int kItemUseStatusZ = 50;

const cocos2d::Color3B kItemUseWhite(255, 255, 255);
const cocos2d::Color3B kItemUseGrey(128, 128, 128);

void tintFocusHighlight(MenuListView* view, int row, const cocos2d::Color3B& colour) {
    CustomButton* button = view != nullptr ? view->getButton(row) : nullptr;
    if (button != nullptr && button->focusHighlight != nullptr) button->focusHighlight->setColor(colour);
}

}  // namespace

// Marks the row as the source of the item by greying its focus highlight and the other held rows.
// An item for the whole party gets its buttons in whole-party form, others are aimed at one
// member.
void MenuNodeItem::openTargetWindow(int row) {
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    targetRow = row;
    tintFocusHighlight(listView, row, kItemUseGrey);
    dimOtherRows(true);
    targetWindow = cocos2d::Node::create();
    content->addChild(targetWindow, kItemUseTargetZ);
    usesInProgress = 0;

    const int members = getActivePartyCount();
    const bool wholeParty =
        nsItemUse::targetModeOf(gameWork->commonData, list[static_cast<size_t>(row)].id) == nsItemUse::kTargetParty;
    nsInput::Manager* manager = addStatusTargetButtons(targetWindow, wholeParty, members, 0,
                                                       [this](EventType type, int id) { onTargetInput(type, id); });
    if (manager == nullptr) return;
    getManagerStack().push(manager);
    targetWindow->addChild(manager);
}

// Without a window this returns before the pop, which would otherwise hit the list's manager.
// targetRow keeps its value, and the highlight of that row is restored from it.
void MenuNodeItem::closeTargetWindow() {
    if (targetWindow == nullptr) return;
    getManagerStack().pop();
    targetWindow->removeFromParent();
    targetWindow = nullptr;
    tintFocusHighlight(listView, targetRow, kItemUseWhite);
    dimOtherRows(false);
}

// A decide uses the item only on the member who has the focus; on another id it just plays the
// sound.
void MenuNodeItem::onTargetInput(EventType type, int id) {
    nsInput::Manager* manager = getManagerStack().top();
    switch (type) {
    case EventType::Decide:
        if (manager != nullptr && id == manager->getFocus()) {
            if (pager != nullptr) pager->locked = true;
            // Counts the uses still running, since a further decide can come before the first has
            // ended. After two quick ones the count is 2, and only the second finishUse brings it
            // to 0.
            ++usesInProgress;
            // Waits for the next frame because the use may end at once: finishUse can close the
            // window, and that shouldn't pop the manager in the middle of its own callback.
            useItemOn(id, targetRow, [this]() { runNextFrame(this, [this]() { finishUse(); }); });
        } else {
            playMenuSound(kMenuCursorSound);
        }
        break;
    case EventType::FocusMoved: playMenuSound(kMenuCursorSound); break;
    case EventType::Cancel:
        // The window has to stay until the running uses have ended, so cancel is dropped without a
        // sound and doesn't reach the pager either.
        if (usesInProgress > 0) return;
        playMenuSound(kMenuCursorSound);
        closeTargetWindow();
        return;
    default: break;
    }
    passToPager(type, id);
}

// onDone must run once for each call, or usesInProgress doesn't return to 0 and the pager stays
// locked. A refused use ends here, with onDone already handed to useListItemFromMenu.
void MenuNodeItem::useItemOn(int target, int row, const std::function<void()>& onDone) {
    nsItemUse::MenuUseOutcome outcome;
    if (!nsItemUse::useListItemFromMenu(gameWork->commonData, list, row, target, effects, onDone, outcome)) return;
    refreshAfterUse(row);
    nsItemUse::showUseResults(
        this, std::move(outcome.passes), outcome.flags,
        [this](int passFlags, const std::vector<int>& amounts) { drawParameterDeltasAt3(passFlags, amounts, content); },
        onDone);
}

// Builds a new status column to show the party's changed values. The capsule preview belongs to
// the column, so it is made again, and the row is redrawn with the count now in list.
void MenuNodeItem::refreshAfterUse(int row) {
    if (statusColumn != nullptr) statusColumn->removeFromParent();
    statusColumn = createPartyStatusColumn();
    if (statusColumn != nullptr) content->addChild(statusColumn, kItemUseStatusZ);
    if (row >= 0 && row < static_cast<int>(list.size())) {
        nsItemUse::showCapsulePreview(statusColumn, gameWork->commonData, list[static_cast<size_t>(row)].id, false);
    }
    updateItemRow(row, category == nsItemList::kCategoryItems);
}

void MenuNodeItem::finishUse() {
    // Only the last running use goes on to unlock the pager and look at the slot.
    if (--usesInProgress > 0) return;
    usesInProgress = 0;
    if (pager != nullptr) pager->locked = false;
    if (targetRow < 0 || targetRow >= static_cast<int>(list.size())) return;
    ItemSlot& entry = list[static_cast<size_t>(targetRow)];
    // With items left the window stays open for another use: a count of 3 becomes 2 and nothing
    // closes, while 1 becomes 0 and the slot is cleared below.
    if (entry.count >= 1) return;
    // Cleared before showRowInfo, so that the description and preview no longer show the used-up
    // item. The row itself stays in the list as a blank one.
    entry.id = 0;
    showRowInfo(targetRow);
    closeTargetWindow();
}

}  // namespace nsMenu
