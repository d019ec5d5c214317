// The classic item page: a header with the use/arrange and sort commands and
// the six category icons over a two-column grid of 112 item cells. A first
// decide on a cell picks it, a decide on another cell exchanges the two, a
// second decide on the picked cell uses or inspects its item.
#pragma once

#include <vector>

#include "core/state/ItemSlot.h"
#include "menu/pages/ItemUseRules.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d {
class Label;
namespace ui {
class ScrollView;
}
}  // namespace cocos2d

namespace nsMenu {

class CustomButton;
class StatusBar;

class ClassicMenuNodeItem : public MenuNodeBase {
public:
    // Focus ids: the two commands, the six category icons, the grid cells.
    static constexpr int kCommandUse = 0;
    static constexpr int kCommandSort = 1;
    static constexpr int kFirstIcon = 2;
    static constexpr int kFirstCell = 8;
    static constexpr int kCellCount = 112;
    static constexpr int kButtonCount = kFirstCell + kCellCount;
    // Tags of a cell's name and count labels.
    static constexpr int kCellNameTag = 2000;
    static constexpr int kCellCountTag = 2001;

    ClassicMenuNodeItem() = default;
    static ClassicMenuNodeItem* create();
    bool init() override;
    void update(float dt) override;

    void onInput(nsInput::EventType type, int id);
    // Drag follow: a touch drag that takes the focused cell out of view moves
    // the focus one grid line at a time back towards the view.
    void onScrollEvent(int event);
    void onReturn();
    void selectRow(int index);
    void activateRow(int row);
    void swapRows(int a, int b);
    void cancelPick();
    void openEquipInfo(int row);
    void closeEquipInfo();
    void openTargetWindow(int row);
    void closeTargetWindow();
    void onTargetInput(nsInput::EventType type, int id);
    // Uses the row's item on target; onDone runs when the use (or its
    // refusal) has ended.
    void useItemOn(int target, int row, const std::function<void()>& onDone);
    void refreshAfterUse(int row);
    void finishUse();

    cocos2d::ui::ScrollView* scrollView = nullptr;
    StatusBar* statusBar = nullptr;
    std::vector<ItemSlot> list;
    nsInput::Manager* manager = nullptr;
    std::vector<CustomButton*> buttons;
    int category = 0;
    cocos2d::Label* titleLabel = nullptr;
    int currentRow = 0;
    bool descriptionShown = false;
    int pickedRow = -1;
    cocos2d::Node* pickMarker = nullptr;
    // The equipment information window over the other column, while open.
    cocos2d::Node* equipInfo = nullptr;
    // The target window over the other column, its status list holder and
    // manager, the row being used, the last target, uses still showing.
    cocos2d::Node* targetWindow = nullptr;
    cocos2d::Node* targetHolder = nullptr;
    nsInput::Manager* targetManager = nullptr;
    int targetRow = -1;
    int lastTarget = 0;
    int usesInProgress = 0;
    nsItemUse::ItemEffect effects[nsItemUse::kFrontSlots];

private:
    void report(int result);
    void createHeader(cocos2d::Node* parent);
    void createItemGrid(cocos2d::Node* parent);
    void setupInput();
    void buildItemList(bool resize);
    void refresh(bool reposition);
    void updateCell(int n);
    void showDescription(int row);
    void changeCategory(int newCategory);
    void enterGrid();
    void placeCell(int n);
    float contentHeight() const;
};

}  // namespace nsMenu
