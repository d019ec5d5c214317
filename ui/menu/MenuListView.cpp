/*
 * Builds a column of button rows in an engine list view and ties it to an input manager whose
 * focus ids are the row indices. The init variants differ in row size, button size and look, and
 * all pass through build, which is meant to run once, after separatorHeight is set, because build
 * and getItem both read that field. Control then runs both ways: a focus move from the manager
 * scrolls the list to the row, while a drag of the list pulls the focus along to another row. The
 * second path needs addScrollBar, which connects the list's events.
 */
#include "ui/menu/MenuListView.h"

#include <memory>
#include <new>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

constexpr float kRowHeight = 36.0f;
constexpr float kCompactRowHeight = 18.0f;
// Two points more than the compact row. The button stands on the row's bottom edge, so it covers 0
// to 20 in a row of 18 and reaches 2 points past the row's top.
constexpr float kCompactButtonHeight = 20.0f;

cocos2d::ui::Layout* emptyLayout(const cocos2d::Size& size) {
    auto* layout = cocos2d::ui::Layout::create();
    layout->setContentSize(size);
    return layout;
}

cocos2d::ui::Layout* filledLayout(const cocos2d::Color4B& colour, const cocos2d::Size& size) {
    cocos2d::ui::Layout* layout = createColorLayout(colour);
    layout->setContentSize(size);
    return layout;
}

}  // namespace

// The new list is autoreleased and still empty: listView and manager stay null until an init
// method runs, and getItem, getButton and scrollToItem answer null or false until then.
MenuListView* MenuListView::create() {
    auto* list = new (std::nothrow) MenuListView();
    if (list != nullptr && list->init()) {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

MenuListView* MenuListView::initList(int count, const cocos2d::Rect& rect, const Customize& customize) {
    const cocos2d::Size row(rect.size.width, kRowHeight);
    return build(count, rect, row, row, RowKind::Bar, customize);
}

MenuListView* MenuListView::initCompactList(int count, const cocos2d::Rect& rect, const Customize& customize) {
    return build(count, rect, cocos2d::Size(rect.size.width, kCompactRowHeight),
                 cocos2d::Size(rect.size.width, kCompactButtonHeight), RowKind::Transparent, customize);
}

// Only the size of rowRect counts; its origin is ignored, as the list view places the rows itself.
MenuListView* MenuListView::initListWithRowSize(int count, const cocos2d::Rect& rect, const cocos2d::Rect& rowRect,
                                                const Customize& customize) {
    return build(count, rect, rowRect.size, rowRect.size, RowKind::Transparent, customize);
}

// Adds one row layout per item and collects the buttons in the same order, so that linking them
// from id 0 makes button i the focus state i.
MenuListView* MenuListView::build(int count, const cocos2d::Rect& rect, const cocos2d::Size& rowSize,
                                  const cocos2d::Size& buttonSize, RowKind kind, const Customize& customize) {
    // A negative count gives an empty list; unchanged, it would turn into a huge size_t in the
    // reserve call below.
    if (count < 0) count = 0;
    itemCount = count;
    listView = cocos2d::ui::ListView::create();
    listView->setContentSize(rect.size);
    listView->setAnchorPoint(cocos2d::Vec2(0, 1));
    listView->setPosition(rect.origin);
    addChild(listView);

    // Converts texels to points: with a content scale factor of 2, s is 0.5 and 36 texels become
    // 18 points.
    const float s = 1.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    cocos2d::SpriteFrame* barFrame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/Win1");
    std::vector<CustomButton*> buttons;
    buttons.reserve(static_cast<size_t>(count));
    for (int d = 0; d < count; ++d) {
        // Separators stand between rows, not before the first. Three items then make five
        // children, with the rows at 0, 2 and 4, and getItem depends on that pattern.
        if (separatorHeight > 0 && d > 0) {
            listView->pushBackCustomItem(emptyLayout(cocos2d::Size(rect.size.width, static_cast<float>(separatorHeight))));
        }
        cocos2d::ui::Layout* row = emptyLayout(rowSize);
        CustomButton* button = nullptr;
        if (kind == RowKind::Bar) {
            cocos2d::Node* bar = createTiledBarFromFrame(cocos2d::Rect(0, 0, rowSize.width, kRowHeight), barFrame,
                                                         kRowHeight * s, kRowHeight * s);
            if (bar == nullptr) {
                // Without the menu atlas the row keeps its size, undrawn.
                bar = cocos2d::Node::create();
                bar->setContentSize(cocos2d::Size(rowSize.width, kRowHeight));
                // Anchored at the top left, so that the y of one bar height set below puts the
                // bottom edge at 0.
                bar->setAnchorPoint(cocos2d::Vec2(0, 1));
            }
            bar->setPosition(0, bar->getContentSize().height);
            const cocos2d::Size barSize = bar->getContentSize();
            button = CustomButton::create(bar, filledLayout(pressedHighlightColor, barSize), nullptr);
            // One point smaller each way: for a 36-point bar the cursor is 35 high and starts at y
            // 1, so its top edge meets the bar's top.
            cocos2d::Node* cursor = createFocusCursor(cocos2d::Size(barSize.width - 1, barSize.height - 1));
            if (cursor != nullptr) {
                cursor->setAnchorPoint(cocos2d::Vec2(0, 0));
                cursor->setPosition(0, 1);
                button->setFocusHighlight(cursor);
            }
        } else {
            const cocos2d::Color4B clear(0, 0, 0, 0);
            button = CustomButton::create(filledLayout(clear, buttonSize), filledLayout(clear, buttonSize), nullptr);
        }
        // getButton finds the button in its row by this tag.
        button->setTag(kButtonTag);
        button->setAnchorPoint(cocos2d::Vec2(0, 1));
        button->setPosition(0, button->getContentSize().height);
        row->addChild(button);
        buttons.push_back(button);
        listView->pushBackCustomItem(row);
    }

    auto container = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*container, buttons, 0, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, false);
    // The states can be changed here while the container is still held locally; setStates takes it
    // over right after.
    if (customize) customize(*container);
    manager = nsInput::Manager::create();
    manager->setStates(std::move(container));
    manager->alwaysShowFocus = true;
    // The focus is placed before the callback is set, so onManagerEvent does not report this first
    // focus while it is being placed.
    manager->setFocus(0);
    manager->setCallback(
        [this](nsInput::EventType type, int value) { onManagerEvent(static_cast<int>(type), value); });
    addChild(manager);
    return this;
}

cocos2d::Node* MenuListView::getItem(int i) const {
    if (listView == nullptr || i < 0 || i >= itemCount) return nullptr;
    // With separators each row is followed by one, so item 3 is child 6; without them it is child
    // 3.
    const ssize_t child = separatorHeight > 0 ? 2 * static_cast<ssize_t>(i) : i;
    auto& children = listView->getChildren();
    // itemCount alone is not enough, since listView is public and its children can be changed from
    // outside.
    if (child >= children.size()) return nullptr;
    return children.at(child);
}

CustomButton* MenuListView::getButton(int i) const {
    cocos2d::Node* row = getItem(i);
    if (row == nullptr) return nullptr;
    // A missing tag gives a null child, and the cast passes that null on.
    return dynamic_cast<CustomButton*>(row->getChildByTag(kButtonTag));
}

bool MenuListView::scrollToItem(int i) {
    cocos2d::Node* item = getItem(i);
    if (item == nullptr) return false;
    scrollIntoView(listView, item, 0);
    return true;
}

// Row 0 serves as the measure for the step, as build gives all rows one size. An empty list has no
// row 0 and does not move.
void MenuListView::scrollByItems(int n) {
    cocos2d::Node* first = getItem(0);
    if (first != nullptr) scrollByRows(listView, first, n);
}

// Must follow an init method, since without a list view it changes nothing. The bar's listener
// forwards the view's events to onListEvent.
MenuListView* MenuListView::addScrollBar(const cocos2d::Rect& rect) {
    if (listView == nullptr) return this;
    attachScrollBar(listView, this, rect.origin, rect.size,
                    [this](cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type) { onListEvent(sender, type); });
    return this;
}

void MenuListView::onManagerEvent(int type, int value) {
    if (type != static_cast<int>(nsInput::EventType::FocusMoved)) return;
    // A focus id outside the rows, such as a state added by customize, makes scrollToItem answer
    // false, and onFocusChanged is not called.
    if (scrollToItem(value) && onFocusChanged) onFocusChanged(value);
}

void MenuListView::onListEvent(cocos2d::Ref*, cocos2d::ui::ScrollView::EventType type) {
    // While the pad is in use the focus drives the scrolling, so reacting to those container moves
    // would let the list pull the focus back.
    if (type != cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED || padNavigationActive != 0) return;
    if (manager == nullptr) return;
    const int start = manager->focus;
    if (start < 0 || start >= itemCount) return;
    int i = start;
    // With rows taller than the view the walk could swing between two rows:
    // it takes at most itemCount steps.
    for (int steps = 0; steps < itemCount; ++steps) {
        cocos2d::Node* item = getItem(i);
        if (item == nullptr) break;
        const float dy = computeScrollIntoView(listView, item, 0).y;
        // No vertical scroll needed means the walk has found its row. Otherwise the sign picks the
        // neighbour to try next, and the walk stops at either end without wrapping.
        if (dy == 0) break;
        if (dy < 0) {
            if (i <= 0) break;
            --i;
        } else {
            if (i >= itemCount - 1) break;
            ++i;
        }
    }
    // A drag sends many move events, so an unchanged focus is neither set nor reported again.
    if (i == start) return;
    manager->setFocus(i);
    if (onFocusChanged) onFocusChanged(i);
}

}  // namespace nsMenu
