// The scrolling list of the field menus' item, equipment, tech and shop
// pages: an engine list view of button rows with its own focus chain and
// input manager, keeping the focused row in view and, after a drag, the
// focus on a row on screen.
#pragma once

#include <functional>

#include "engine/2d/Node.h"
#include "engine/ui/ScrollView.h"
#include "ui/menu/StateMachine.h"

namespace cocos2d::ui {
class ListView;
}

namespace nsMenu {

class CustomButton;

namespace nsInput {
class Manager;
}

class MenuListView : public cocos2d::Node {
public:
    using Customize = std::function<void(nsStateMachine::StateContainer&)>;

    // Tag of a row's button.
    static constexpr int kButtonTag = 1000;

    static MenuListView* create();

    // rect: the list's top-left corner in the parent and its size. Item i
    // gets focus id i; customize (may be empty) sees the states before the
    // manager takes them.
    // Rows of 36 points with a window bar and the focus cursor.
    MenuListView* initList(int count, const cocos2d::Rect& rect, const Customize& customize);
    // Rows 18 points apart with transparent 20-point buttons.
    MenuListView* initCompactList(int count, const cocos2d::Rect& rect, const Customize& customize);
    // Rows of rowRect's size with transparent buttons.
    MenuListView* initListWithRowSize(int count, const cocos2d::Rect& rect, const cocos2d::Rect& rowRect,
                                      const Customize& customize);

    // The row of item i, or null outside the list.
    cocos2d::Node* getItem(int i) const;
    // The row's button, or null.
    CustomButton* getButton(int i) const;
    // Scrolls item i into view; false (nothing moves) outside 0..itemCount-1.
    bool scrollToItem(int i);
    // Moves the list by n row heights.
    void scrollByItems(int n);
    // A scroll bar of rect's size with its top-left corner at rect's origin,
    // which also hands the list's moves to the drag handler.
    MenuListView* addScrollBar(const cocos2d::Rect& rect);

    // Focus moves of the manager: scroll to the item and report it.
    void onManagerEvent(int type, int value);
    // Container moves while the pad is not in use: the focus walks one row
    // at a time toward the rows on screen, at most itemCount steps.
    void onListEvent(cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type);

    int separatorHeight = 0;
    cocos2d::ui::ListView* listView = nullptr;
    nsInput::Manager* manager = nullptr;
    int itemCount = 0;
    std::function<void(int)> onFocusChanged;

private:
    enum class RowKind { Bar, Transparent };
    MenuListView* build(int count, const cocos2d::Rect& rect, const cocos2d::Size& rowSize,
                        const cocos2d::Size& buttonSize, RowKind kind, const Customize& customize);
};

}  // namespace nsMenu
