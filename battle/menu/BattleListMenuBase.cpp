/*
 * Lays out a scrolling two-column list and keeps three things in step: the input manager's focus,
 * the highlighted row in cursor, and the scroll position. Pad, key and tap events enter through
 * onInputEvent() and move the view to the focus; drags enter through onScrollEvent() and move the
 * focus to the view. Both paint through the virtual moveCursor() and tell the owner through
 * report(). A subclass must have its entries ready before buildList(), and close() must empty the
 * list node before a rebuild.
 */
#include "battle/menu/BattleListMenuBase.h"

#include <algorithm>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/ui/Layout.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsBattleListMenu {

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const without one would be local to this file.
const cocos2d::Color4B listRowColor(123, 123, 123, 128);
const cocos2d::Color4B listCursorRowColor(254, 255, 221, 204);

namespace {

using nsMenu::nsInput::KeyEvent;

// A row cell: the background and its frame, the pressed look over the top.
constexpr float kListCellHeight = 36.0f;
constexpr float kListBackgroundWidth = 232.0f;
constexpr float kListBackgroundHeight = 27.0f;
// Leaves a margin inside the 236 by 36 cell: the background runs from x 2 to 234 and from y 32
// down to 5.
const cocos2d::Vec2 kListBackgroundTopLeft(2.0f, 32.0f);
constexpr float kListFrameHeight = 34.0f;
constexpr float kListFrameCapTexels = 13.0f;
constexpr float kListPressedY = 2.0f;
// Sound kinds of the menu sounds: the cursor and the refusal.
constexpr int kListCursorSound = 0;
constexpr int kListRefusalSound = 3;

void addTransition(nsStateMachine::State& state, KeyEvent key, int target) {
    state.addTransition(std::make_unique<nsStateMachine::Trans>(nsMenu::nsInput::keyOf(key), target));
}

}  // namespace

bool BattleListMenuBase::init() {
    if (!cocos2d::Layer::init()) return false;
    const cocos2d::Director* director = cocos2d::Director::getInstance();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();
    listNode = cocos2d::Node::create();
    // Centres the 480-point area: a visible width of 568 gives x 44 plus the origin. The view's
    // top at -212 then lies 108 above the origin, exactly the height of three 36-point rows.
    listNode->setPosition(origin + cocos2d::Vec2(director->getVisibleSize().width * 0.5f - kAreaHalfWidth, kAreaTop));
    addChild(listNode);
    return true;
}

void BattleListMenuBase::playCursorSound() { playMenuSound(kListCursorSound); }

void BattleListMenuBase::playRefusalSound() { playMenuSound(kListRefusalSound); }

void BattleListMenuBase::report(EventType type, int value) {
    if (eventCallback) eventCallback(type, value);
}

void BattleListMenuBase::runLater(const std::function<void()>& fn) {
    // The action belongs to this layer, not to the list, so a queued call outlives close().
    // Whatever fn does must therefore check the state again, as open() does with openFlag and
    // scrollToRow() with rowButton().
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kNextFrame), cocos2d::CallFunc::create(fn), nullptr));
}

nsMenu::CustomButton* BattleListMenuBase::createRow() {
    auto* cell = cocos2d::ui::Layout::create();
    cell->setContentSize(cocos2d::Size(kCellWidth, kListCellHeight));
    cocos2d::ui::Layout* background = createColorLayout(listRowColor);
    background->setContentSize(cocos2d::Size(kListBackgroundWidth, kListBackgroundHeight));
    background->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    background->setPosition(kListBackgroundTopLeft);
    // moveCursor() finds the background by this tag under the button's normalNode; without it the
    // highlight would silently stop working.
    background->setTag(kRowBackgroundTag);
    cell->addChild(background);
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle/FrameWide");
    const float cap = kListFrameCapTexels / cocos2d::Director::getInstance()->getContentScaleFactor();
    if (cocos2d::Node* bar = createTiledBarFromFrame(cocos2d::Rect(0, kListCellHeight, kCellWidth, kListFrameHeight),
                                                     frame, cap, cap)) {
        cell->addChild(bar);
    }
    cocos2d::ui::Layout* pressed = createColorLayout(nsMenu::pressedHighlightColor);
    pressed->setContentSize(cocos2d::Size(kCellWidth, kListFrameHeight));
    pressed->setPosition(cocos2d::Vec2(0.0f, kListPressedY));
    nsMenu::CustomButton* button = nsMenu::CustomButton::create(cell, pressed, nullptr);
    if (button == nullptr) return nullptr;
    button->setContentSize(cell->getContentSize());
    button->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    button->setTag(kRowButtonTag);
    return button;
}

void BattleListMenuBase::buildList(int cursorArgument) {
    scrollView = cocos2d::ui::ScrollView::create();
    scrollView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    scrollView->setContentSize(cocos2d::Size(kViewWidth, kRowHeight * kShownRows));
    scrollView->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
    scrollView->setPosition(cocos2d::Vec2(0.0f, kViewTop));
    scrollView->setClippingEnabled(true);
    listNode->addChild(scrollView);

    const int n = itemCount();
    const int rows = (n + 1) / 2;
    // Blank rows fill the view when entries run short. Two entries make one row, raised to three,
    // so six buttons are made and the last four disabled; seven entries make four rows, 144 points
    // of inner height and one disabled button.
    const int shown = std::max(rows, kShownRows);
    const float innerHeight = kRowHeight * static_cast<float>(shown);
    scrollView->setInnerContainerSize(cocos2d::Size(kViewWidth, innerHeight));
    std::vector<nsMenu::CustomButton*> buttons;
    for (int i = 0; i < 2 * shown; ++i) {
        nsMenu::CustomButton* row = createRow();
        if (row == nullptr) continue;
        // The inner container's y axis points up, so row 0 starts at innerHeight and later rows go
        // down from it. i / 2 is integer division on purpose: entries 2 and 3 share a height and
        // differ only in column.
        row->setPosition(cocos2d::Vec2(kColumnWidth * static_cast<float>(i & 1), innerHeight - kRowHeight * (i / 2)));
        // Rows go in by entry order because rowButton() takes the child index as the entry index.
        scrollView->addChild(row);
        if (i < n) {
            buttons.push_back(row);
        } else {
            row->setEnabled(false);
        }
    }
    attachScrollBar(scrollView, listNode, cocos2d::Vec2(kViewWidth, kViewTop),
                    cocos2d::Size(kScrollBarWidth, kRowHeight * kShownRows),
                    [this](cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type) { onScrollEvent(sender, type); });

    auto states = std::make_unique<nsStateMachine::StateContainer>();
    if (buttons.empty()) {
        nsStateMachine::makeState((*states)[0]);
    } else {
        buildFocusGraph(*states, buttons);
    }
    // The lower bound is applied last, so an empty list, where n - 1 is -1, still gives focus 0,
    // the id of the lone state made above. A cursor of 9 with four entries becomes 3.
    const int focus = std::max(std::min(cursorArgument, n - 1), 0);
    inputManager = nsMenu::nsInput::Manager::create();
    inputManager->setStates(std::move(states));
    inputManager->alwaysShowFocus = true;
    inputManager->setFocus(focus);
    // Set after the initial focus, so placing that focus cannot come back through onInputEvent()
    // as a move.
    inputManager->setCallback([this](nsMenu::nsInput::EventType type, int value) { onInputEvent(type, value); });
    runLater([this, focus] { scrollToRow(focus); });
    listNode->addChild(inputManager);
}

void BattleListMenuBase::buildFocusGraph(nsStateMachine::StateContainer& states,
                                         const std::vector<nsMenu::CustomButton*>& buttons) {
    std::vector<int> ids;
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k] == nullptr) continue;
        states[static_cast<int>(k)] = std::make_unique<nsMenu::FocusableState>(buttons[k]);
        ids.push_back(static_cast<int>(k));
    }
    const int n = static_cast<int>(ids.size());
    for (int k : ids) {
        nsStateMachine::State& state = *states[k];
        // Clamping can change the column at the ends. Up from 1 lands on 0; with five entries,
        // Down from 3 lands on 4, while 4 itself gets no Down because the clamped target is its
        // own id.
        const int up = std::max(k - 2, 0);
        const int down = std::min(k + 2, n - 1);
        if (up != k) addTransition(state, KeyEvent::Up, up);
        if (down != k) addTransition(state, KeyEvent::Down, down);
        if ((k & 1) != 0) addTransition(state, KeyEvent::Left, k - 1);
        if ((k & 1) == 0 && k < n - 1) addTransition(state, KeyEvent::Right, k + 1);
    }
}

void BattleListMenuBase::onInputEvent(nsMenu::nsInput::EventType type, int value) {
    using nsMenu::nsInput::EventType;
    // The using declaration hides this namespace's own EventType, so reports to the owner spell it
    // out in full.
    switch (type) {
    case EventType::Decide:
        if (inputManager != nullptr && value == inputManager->getFocus()) {
            if (isSelectable(value)) {
                playCursorSound();
                report(nsBattleListMenu::EventType::decide, value);
            } else {
                playRefusalSound();
            }
            break;
        }
        // A tap on a row without the cursor moves the cursor there.
        playCursorSound();
        report(nsBattleListMenu::EventType::cursorMoved, value);
        // The owner's callback has just run and may have closed the list, hence the test;
        // moveCursor() and scrollToRow() cope through rowButton() returning null.
        if (inputManager != nullptr) inputManager->setFocus(value);
        moveCursor(value);
        scrollToRow(value);
        break;
    case EventType::FocusMoved:
        playCursorSound();
        scrollToRow(value);
        moveCursor(value);
        report(nsBattleListMenu::EventType::cursorMoved, value);
        break;
    case EventType::Cancel:
        playCursorSound();
        // Handing the report to runNextFrame lets an owner close the list in its callback without
        // removing the input manager while it is still delivering this event.
        runNextFrame(this, [this, value] { report(nsBattleListMenu::EventType::cancel, value); });
        break;
    case EventType::OtherKey:
        changePage(value);
        break;
    }
}

void BattleListMenuBase::onScrollEvent(cocos2d::Ref*, cocos2d::ui::ScrollView::EventType type) {
    if (type != cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED || padNavigationActive != 0) return;
    if (inputManager == nullptr || scrollView == nullptr) return;
    const int focus = inputManager->getFocus();
    const int n = itemCount();
    int index = focus;
    // Walk two entries (one row, same column) at a time towards the view;
    // the row count bounds the walk.
    for (int guard = 0; guard <= n; ++guard) {
        if (index < 0 || index >= static_cast<int>(scrollView->getChildrenCount())) break;
        const float d = computeScrollIntoView(scrollView, scrollView->getChildren().at(index), 0.0f).y;
        // Stops on a row fully in view, or at the first or last row when the view lies beyond it.
        // These end tests also keep the index in range: only an index below n - 2 goes up by two,
        // only one of 2 or more goes down. With ten entries and focus 0, dragging until entry 4
        // tops the view walks 0, 2, 4.
        if (d == 0.0f || (d < 0.0f && index < 2) || (d > 0.0f && index >= n - 2)) break;
        index += d > 0.0f ? 2 : -2;
    }
    if (index == focus) return;
    playCursorSound();
    // No scrollToRow() here, unlike the other cursor moves: the user is moving the view, and
    // scrolling would work against the drag.
    inputManager->setFocus(index);
    moveCursor(index);
    report(nsBattleListMenu::EventType::cursorMoved, index);
}

nsMenu::CustomButton* BattleListMenuBase::rowButton(int index) const {
    if (scrollView == nullptr || index < 0 || index >= static_cast<int>(scrollView->getChildrenCount())) return nullptr;
    return dynamic_cast<nsMenu::CustomButton*>(scrollView->getChildren().at(index));
}

void BattleListMenuBase::scrollToRow(int index) {
    // Tested against the entries, not the children, because rowButton() would also return the
    // blank filler rows.
    if (index < 0 || index >= itemCount()) return;
    if (cocos2d::Node* row = rowButton(index)) scrollIntoView(scrollView, row, 0.0f);
}

void BattleListMenuBase::setButtonsEnabled(bool enabled) {
    // Stops at itemCount() so that the filler rows stay disabled when the list is enabled again.
    for (int i = 0; i < itemCount(); ++i) {
        if (nsMenu::CustomButton* row = rowButton(i)) row->setEnabled(enabled);
    }
    if (inputManager != nullptr) inputManager->paused = !enabled;
}

bool BattleListMenuBase::isSelectable(int) const { return true; }

void BattleListMenuBase::changePage(int) {}

void BattleListMenuBase::moveCursor(int index) {
    const struct {
        int row;
        const cocos2d::Color4B& colour;
    } paints[] = {{cursor, listRowColor}, {index, listCursorRowColor}};
    // The old row is painted first, so when both indices are equal the highlight wins. Before the
    // first move cursor is -1, which has no row and is skipped.
    for (const auto& paint : paints) {
        nsMenu::CustomButton* row = rowButton(paint.row);
        if (row == nullptr || row->normalNode == nullptr) continue;
        auto* background = dynamic_cast<cocos2d::ui::Layout*>(row->normalNode->getChildByTag(kRowBackgroundTag));
        if (background == nullptr) continue;
        background->setBackGroundColor(cocos2d::Color3B(paint.colour.r, paint.colour.g, paint.colour.b));
        background->setBackGroundColorOpacity(paint.colour.a);
    }
    cursor = index;
}

void BattleListMenuBase::close() {
    if (inputManager != nullptr) {
        inputManager->removeFromParent();
        inputManager = nullptr;
    }
    // Cleared before the children go, so that rowButton() returns null and onScrollEvent() returns
    // early from here on. cursor and openFlag keep their values, and a second close() finds
    // nothing left to remove.
    scrollView = nullptr;
    if (listNode != nullptr) listNode->removeAllChildren();
}

}  // namespace nsBattleListMenu
