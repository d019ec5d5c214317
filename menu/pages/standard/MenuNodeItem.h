// The standard item page: the inventory one category at a time in a
// scrolling list, switched with the category icons (L and R); tabs for the
// use mode, the arrange mode (pick two rows to exchange them) and the sort.
// In the use mode an item opens the target window over the party column and
// a piece of equipment its information window.
#pragma once

#include <vector>

#include "core/state/ItemSlot.h"
#include "menu/pages/ItemUseRules.h"
#include "ui/menu/InputManager.h"
#include "engine/base/Create.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
}

namespace nsMenu {

class CustomButton;
class ItemIconPager;
class MenuListView;
class StatusBar;

class MenuNodeItem : public MenuNodeBase {
public:
    // Focus ids of the three tabs; rows are 0 up.
    static constexpr int kTabUse = 10001;
    static constexpr int kTabArrange = 10002;
    static constexpr int kTabSort = 10003;
    static constexpr int kModeUse = 0;
    static constexpr int kModeArrange = 1;
    // Tags of a row's name and count labels on its button.
    static constexpr int kRowNameTag = 2000;
    static constexpr int kRowCountTag = 2001;

    CREATE_FUNC(MenuNodeItem)
    bool init() override;

    // The pager's page builder: closes the windows, takes the list of
    // category and returns its new page.
    cocos2d::Node* onCategoryChanged(int newCategory);
    void onListInput(nsInput::EventType type, int id);
    void onRowFocused(int id);
    void onTargetInput(nsInput::EventType type, int id);
    void onEquipInfoInput(nsInput::EventType type, int id);
    void onReturn();

    void activateRow(int row);
    void showRowInfo(int row);
    void swapRows(int a, int b);
    void openTargetWindow(int row);
    void closeTargetWindow();
    void openEquipInfo(cocos2d::Node* parent, int row);
    void closeEquipInfo();
    // Uses the row's item on member target; onDone runs when the use (or its
    // refusal) has ended.
    void useItemOn(int target, int row, const std::function<void()>& onDone);
    void refreshAfterUse(int row);
    void finishUse();

    ItemIconPager* pager = nullptr;
    // Holds the category pages (clipped to the list's area).
    cocos2d::Node* pageHolder = nullptr;
    cocos2d::Node* pageNode = nullptr;
    StatusBar* statusBar = nullptr;
    cocos2d::Node* statusColumn = nullptr;
    cocos2d::Node* tabNode = nullptr;
    std::vector<CustomButton*> tabs;
    int mode = kModeUse;
    int category = 0;
    std::vector<ItemSlot> list;
    MenuListView* listView = nullptr;
    // The manager of the empty page, when the category is empty.
    nsInput::Manager* emptyManager = nullptr;
    nsItemUse::ItemEffect effects[nsItemUse::kFrontSlots];
    int targetRow = -1;
    cocos2d::Node* targetWindow = nullptr;
    int usesInProgress = 0;
    cocos2d::Node* equipInfo = nullptr;
    int equipInfoRow = -1;
    int pickedRow = -1;
    cocos2d::Node* pickMarker = nullptr;

protected:
    MenuNodeItem() = default;

private:
    void report(int result);
    void createModeTabs();
    void createCategoryPager();
    void refreshModeTabs();
    void rebuildList();
    cocos2d::Node* buildPage(int forCategory);
    cocos2d::Node* buildEmptyPage();
    cocos2d::Node* buildListPage();
    void extendFocusGraph(nsStateMachine::StateContainer& states);
    // Puts a freshly built page of the current category in place of the
    // shown one, the focus on row focusRow (clamped to the list).
    void replacePage(int focusRow);
    void updateItemRow(int row, bool highlight);
    void refreshRows(bool highlight);
    void dimOtherRows(bool dim);
    void showDescription(int row);
    void cancelPick();
    void passToPager(nsInput::EventType type, int id);
    bool isTargetWindowOpen() const { return targetWindow != nullptr; }
    void sortCategory();
};

}  // namespace nsMenu
