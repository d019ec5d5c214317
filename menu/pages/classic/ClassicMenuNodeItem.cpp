/*
 * Runs an item page by keys and touch: command buttons and category icons above a scrolling
 * two-column grid. init loads the item list first, then makes the header, the grid cells and the
 * key transitions, since later stages read what earlier ones made. Commands, icons and cells share
 * one vector indexed by focus id, so grid row n is entry kFirstCell + n. Input events reach
 * onInput, which picks, swaps or activates rows and changes the category; a new category rebuilds
 * the list and refresh then rewrites the same cells. currentRow, pickedRow and descriptionShown
 * carry the state from one event to the next.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/classic/ClassicMenuNodeItem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "menu/pages/ItemCategoryList.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusableState.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;


constexpr int kClsItemTitleLine = 33;     // the status bar's title
constexpr int kClsItemCategoryLine = 64;  // + category: the header's category name
constexpr int kClsItemUseLine = 81;       // "use" / "arrange" of command 0
constexpr int kClsItemArrangeLine = 82;
constexpr int kClsItemSortLine = 70;
// Kinds up to this one are equipment: a second decide inspects them.
constexpr int kClsItemLastEquipKind = 3;

constexpr float kClsItemFontSize = 12.0f;
// Applied as a vertical scale to bars built 34 high, which makes them 24 high on screen.
constexpr float kClsItemBarScale = 24.0f / 34.0f;  // the thin header bars
const Rect kClsItemTitleBar(0, -78, 90, 34);
const Rect kClsItemCommandBar(0, -34, 480, 34);
const Rect kClsItemIconBar(90, -78, 390, 34);
const Vec2 kClsItemTitle(45, -80);
// The two commands stand in the top bar, placed from its top-left corner.
const Vec2 kClsItemCommandPos[2] = {Vec2(56, -23), Vec2(240, -23)};
const Size kClsItemCommandSize(128, 12);
const Vec2 kClsItemCommandLabel(20, 0);
// Category icon i stands at (first + pitch i, top).
constexpr float kClsItemIconX = 96.0f;
// Two units wider than an icon, so neighbouring buttons don't overlap: icon 0 starts at x 96, icon
// 5 at 296.
constexpr float kClsItemIconPitch = 40.0f;
constexpr float kClsItemIconTop = -68.0f;
const Size kClsItemIconSize(38, 24);
constexpr float kClsItemIconFocusGrow = 8.0f;
const Vec2 kClsItemIconFinger(0, 6);
// The icon frame of each category, in category order.
constexpr const char* kClsItemIconFrames[nsItemList::kCategoryCount] = {
    "menu/ITEM_ICON_16", "menu/ITEM_ICON_13", "menu/ITEM_ICON_14",
    "menu/ITEM_ICON_15", "menu/ITEM_ICON_17", "menu/ITEM_ICON_18"};

// The grid: its window, the scroll view and its bar, the cells.
const Rect kClsItemGridTop(0, -92, 480, 36);
constexpr float kClsItemGridCenterScale = 53.0f / 42.0f;
const Vec2 kClsItemGridCenter(0, 4);
const Vec2 kClsItemGridBottom(0, -214);
const Rect kClsItemScrollArea(0, -103, 470, 198);
const Rect kClsItemScrollBar(466, -98, 10, 198);
// 11 lines of 18 units make 198, exactly the height of the scroll area. Change these three values
// together.
constexpr int kClsItemMinLines = 11;  // the grid is never shorter than its view
constexpr float kClsItemLineHeight = 18.0f;
// The right column starts at 230 and its cells end at 458, inside the 470 wide scroll area.
constexpr float kClsItemColumnPitch = 230.0f;
const Size kClsItemCellSize(228, 18);
const Vec2 kClsItemCellName(20, 9);
const Vec2 kClsItemCellCount(220, 9);

const cocos2d::Color3B kClsItemWhite(255, 255, 255);
const cocos2d::Color3B kClsItemGrey(128, 128, 128);

// Dereferences gameWork without a test; init refuses to build the page when it is null, so call
// this only on a page whose init succeeded.
CommonData& clsItemCommon() { return gameWork->commonData; }

cocos2d::ui::Layout* clsItemTransparent(const Size& size) {
    cocos2d::ui::Layout* layout = cocos2d::ui::Layout::create();
    if (layout != nullptr) layout->setContentSize(size);
    return layout;
}

// Anchored at its lower left corner. Gives null if the sprite can't be made, so callers test the
// result before adding it.
cocos2d::Sprite* clsItemFinger(const Vec2& position) {
    cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger == nullptr) return nullptr;
    finger->setAnchorPoint(Vec2(0, 0));
    finger->setPosition(position);
    return finger;
}

// A button of transparent layouts of size with a finger at fingerAt as focus
// highlight, anchored at anchor.
CustomButton* clsItemButton(const Size& size, const Vec2& fingerAt, const Vec2& anchor) {
    // Two separate layouts are made because a node can have only one parent.
    CustomButton* button = CustomButton::create(clsItemTransparent(size), clsItemTransparent(size), nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(anchor);
    if (cocos2d::Sprite* finger = clsItemFinger(fingerAt)) button->setFocusHighlight(finger);
    return button;
}

}  // namespace

ClassicMenuNodeItem* ClassicMenuNodeItem::create() { return cocos2d::createWithInit<ClassicMenuNodeItem>(); }

bool ClassicMenuNodeItem::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    // The list has to exist before the grid, whose height and enabled cells come from its length.
    // There is no scroll view yet, so nothing is resized or selected here.
    buildItemList(false);
    createHeader(content);
    cocos2d::Node* gridNode = cocos2d::Node::create();
    content->addChild(gridNode);
    cancelPick();
    createItemGrid(gridNode);
    // Has to follow the header and the grid: the focus states take their button pointers from the
    // vector when they are created.
    setupInput();
    statusBar = StatusBar::create(
        menuLine(kClsItemTitleLine), false, [this](cocos2d::Node*) { onReturn(); },
        [this](cocos2d::Node*) {
            playMenuSound(kMenuCursorSound);
            report(1);
        },
        true);
    if (statusBar != nullptr) content->addChild(statusBar);
    // Makes update run each frame, which the blinking pick marker depends on.
    scheduleUpdate();
    return true;
}

// Sends the page's result to its owner, or does nothing if no callback is set. Return and the last
// cancel step send 0, the status bar's second button sends 1.
void ClassicMenuNodeItem::report(int result) {
    if (resultCallback) resultCallback(result);
}

// Goes back one level at a time: an open equipment window closes first, then an open target
// window, and the page itself reports 0 only when neither is open.
void ClassicMenuNodeItem::onReturn() {
    playMenuSound(kMenuCursorSound);
    if (equipInfo != nullptr) {
        closeEquipInfo();
    } else if (targetWindow != nullptr) {
        closeTargetWindow();
    } else {
        report(0);
    }
}

void ClassicMenuNodeItem::createHeader(cocos2d::Node* parent) {
    if (cocos2d::Layer* bar = addFrameBar(parent, "menu/Win2", kClsItemTitleBar, kWindowBarCapTexels, kWindowBarCapTexels)) {
        bar->setScaleY(kClsItemBarScale);
    }
    titleLabel = createShadowLabel(kClsItemTitle, menuLine(kClsItemCategoryLine + category), Vec2(0.5f, 0.5f),
                                   kClsItemFontSize);
    if (titleLabel != nullptr) parent->addChild(titleLabel);
    addFrameBar(parent, "menu/Win2", kClsItemCommandBar, kWindowBarCapTexels, kWindowBarCapTexels);
    if (cocos2d::Layer* bar = addFrameBar(parent, "menu/Win2", kClsItemIconBar, kWindowBarCapTexels, kWindowBarCapTexels)) {
        bar->setScaleY(kClsItemBarScale);
    }

    // Fills every focus id with null before any button is made. A button that fails to be created
    // leaves its entry null, so ids never shift and users of the vector test the pointer.
    buttons.assign(kButtonCount, nullptr);
    const std::string commandText[2] = {menuLine(kClsItemUseLine) + " / " + menuLine(kClsItemArrangeLine),
                                        menuLine(kClsItemSortLine)};
    for (int c = 0; c < 2; ++c) {
        CustomButton* button = clsItemButton(kClsItemCommandSize, Vec2(0, 0), Vec2(0, 0));
        if (button == nullptr) continue;
        // Adds the bar's origin to the offset: command 0 lands at (0, -34) + (56, -23) = (56,
        // -57).
        button->setPosition(kClsItemCommandBar.origin + kClsItemCommandPos[c]);
        if (cocos2d::Label* label = createShadowLabel(kClsItemCommandLabel, commandText[c], Vec2(0, 0), kClsItemFontSize)) {
            button->addChild(label);
        }
        parent->addChild(button);
        buttons[static_cast<size_t>(c)] = button;
    }
    for (int i = 0; i < nsItemList::kCategoryCount; ++i) {
        CustomButton* button = clsItemButton(kClsItemIconSize, kClsItemIconFinger, Vec2(0, 1));
        if (button == nullptr) continue;
        button->setPosition(Vec2(kClsItemIconX + kClsItemIconPitch * static_cast<float>(i), kClsItemIconTop));
        // The grey icon is a child of the normal node, so refresh hides it together with that node
        // while its category is the current one.
        if (cocos2d::Sprite* icon = cocos2d::Sprite::createWithSpriteFrameName(kClsItemIconFrames[i])) {
            icon->setAnchorPoint(Vec2(1, 1));
            icon->setPosition(Vec2(kClsItemIconSize.width, kClsItemIconSize.height));
            icon->setColor(cocos2d::Color3B::GRAY);
            if (button->normalNode != nullptr) button->normalNode->addChild(icon);
        }
        // A second, uncoloured copy hangs on the button itself and so stays visible when the
        // normal node is hidden. refresh finds it by the name "focus".
        if (cocos2d::Sprite* focus = cocos2d::Sprite::createWithSpriteFrameName(kClsItemIconFrames[i])) {
            const Size size = focus->getContentSize();
            focus->setName("focus");
            // Enlarges the icon by 8 units each way: a 32 wide frame gets the scale 40 / 32 =
            // 1.25. The lower bound of 1 prevents a division by zero for an empty frame.
            focus->setScale((size.width + kClsItemIconFocusGrow) / std::max(size.width, 1.0f),
                            (size.height + kClsItemIconFocusGrow) / std::max(size.height, 1.0f));
            // Scaling works from the sprite's centre, so the centre is put where the grey icon has
            // its own. A 32 x 24 frame is centred at (38 - 16, 24 - 12) = (22, 12).
            focus->setPosition(Vec2(kClsItemIconSize.width - size.width / 2, kClsItemIconSize.height - size.height / 2));
            button->addChild(focus);
        }
        parent->addChild(button);
        buttons[static_cast<size_t>(kFirstIcon + i)] = button;
    }
    // Sets the icons to the current category. The cells are still null at this point and are
    // skipped.
    refresh(true);
}

// Rounds an odd count up to a full line and never goes below the view's height. 5 items need 3
// lines but give 11 x 18 = 198; 41 items need 21 lines and give 378.
float ClassicMenuNodeItem::contentHeight() const {
    const int lines = (static_cast<int>(list.size()) + 1) / 2;
    return static_cast<float>(std::max(lines, kClsItemMinLines)) * kClsItemLineHeight;
}

// Fills line by line, left then right. Inner container heights count from the bottom, so positions
// start from contentHeight and have to be set again whenever that changes. With a height of 198,
// cell 5 goes to x 230 and y 198 - 2 x 18 = 162.
void ClassicMenuNodeItem::placeCell(int n) {
    CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + n)];
    if (cell == nullptr) return;
    cell->setPosition(Vec2(static_cast<float>(n & 1) * kClsItemColumnPitch,
                           contentHeight() - static_cast<float>(n / 2) * kClsItemLineHeight));
}

void ClassicMenuNodeItem::createItemGrid(cocos2d::Node* parent) {
    if (cocos2d::Layer* top =
            addFrameBar(parent, "menu/softkeywindowTop", kClsItemGridTop, kWindowBarCapTexels, kWindowBarCapTexels)) {
        // The centre and bottom pieces are children of the top piece, so their positions are
        // relative to it.
        const Rect area(kClsItemGridCenter.x, kClsItemGridCenter.y, kClsItemGridTop.size.width,
                        kClsItemGridTop.size.height);
        if (cocos2d::Layer* centre =
                addFrameBar(top, "menu/softkeywindowCenter", area, kWindowBarCapTexels, kWindowBarCapTexels)) {
            centre->setScaleY(kClsItemGridCenterScale);
        }
        addFrameBar(top, "menu/softkeywindowBottom",
                    Rect(kClsItemGridBottom.x, kClsItemGridBottom.y, kClsItemGridTop.size.width,
                         kClsItemGridTop.size.height),
                    kWindowBarCapTexels, kWindowBarCapTexels);
    }
    scrollView = cocos2d::ui::ScrollView::create();
    // Without a scroll view the cell entries stay null, which the code that uses them checks for.
    if (scrollView == nullptr) return;
    scrollView->setAnchorPoint(Vec2(0, 1));
    scrollView->setPosition(kClsItemScrollArea.origin);
    scrollView->setContentSize(kClsItemScrollArea.size);
    scrollView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    scrollView->setInnerContainerSize(Size(kClsItemScrollArea.size.width, contentHeight()));
    parent->addChild(scrollView);
    // All cells are made once, whatever the length of the list. Changing category only rewrites,
    // moves and enables or disables them.
    for (int n = 0; n < kCellCount; ++n) {
        CustomButton* cell = clsItemButton(kClsItemCellSize, Vec2(0, 0), Vec2(0, 1));
        if (cell == nullptr) continue;
        if (cocos2d::Label* name = createShadowLabel(kClsItemCellName, "", Vec2(0, 0.5f), kClsItemFontSize)) {
            name->setTag(kCellNameTag);
            cell->addChild(name);
        }
        if (cocos2d::Label* count = createShadowLabel(kClsItemCellCount, "", Vec2(1, 0.5f), kClsItemFontSize)) {
            count->setTag(kCellCountTag);
            cell->addChild(count);
        }
        buttons[static_cast<size_t>(kFirstCell + n)] = cell;
        scrollView->addChild(cell);
        placeCell(n);
        updateCell(n);
        cell->setEnabled(n < static_cast<int>(list.size()));
    }
    attachScrollBar(scrollView, parent, kClsItemScrollBar.origin, kClsItemScrollBar.size,
                    [this](cocos2d::Ref*, cocos2d::ui::ScrollView::EventType event) {
                        onScrollEvent(static_cast<int>(event));
                    });
    // Touch stays off until setupInput has the input manager in place, and stays off for good if
    // the manager can't be created.
    scrollView->setTouchEnabled(false);
}

// n must lie between 0 and kCellCount - 1. Cells past the end of the list are drawn from a default
// slot, and a slot whose count is not above 0 gets blank texts.
void ClassicMenuNodeItem::updateCell(int n) {
    CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + n)];
    if (cell == nullptr) return;
    const ItemSlot entry = n < static_cast<int>(list.size()) ? list[static_cast<size_t>(n)] : ItemSlot{};
    const bool held = entry.count > 0;
    const cocos2d::Color3B colour = nsItemList::itemRowColor(clsItemCommon(), entry, category, true);
    if (auto* name = dynamic_cast<cocos2d::Label*>(cell->getChildByTag(kCellNameTag))) {
        name->setString(held ? itemNameOf(entry.id) : std::string());
        name->setColor(colour);
    }
    if (auto* count = dynamic_cast<cocos2d::Label*>(cell->getChildByTag(kCellCountTag))) {
        // Appended rather than ":" + number: GCC 12 misreads that one-letter
        // concatenation as an overlapping copy when optimising.
        std::string text;
        if (held) text.append(":").append(std::to_string(entry.count));
        count->setString(text);
        count->setColor(colour);
    }
}

// Reloads the list for the current category. With resize it also fits the scroll height and
// returns to row 0; without it currentRow and the focus stay as they are. The caller has to call
// refresh afterwards, as no cell is redrawn here.
void ClassicMenuNodeItem::buildItemList(bool resize) {
    // The pick is a row number in the old list and would point at a different item in the new one.
    cancelPick();
    list = nsItemList::buildItemCategoryList(clsItemCommon(), category, true);
    if (scrollView == nullptr || !resize) return;
    scrollView->setInnerContainerSize(Size(kClsItemScrollArea.size.width, contentHeight()));
    selectRow(0);
    // A focus further down the grid goes back to the first cell to match row 0; a focus on the
    // header stays there.
    if (manager != nullptr && manager->getFocus() > kFirstCell) manager->setFocus(kFirstCell);
}

// Redraws the cells from the list. reposition is for a category change: it also updates the title
// and icons and moves the cells, whose positions depend on the new content height, so
// buildItemList has to run first.
void ClassicMenuNodeItem::refresh(bool reposition) {
    if (reposition) {
        if (titleLabel != nullptr) titleLabel->setString(menuLine(kClsItemCategoryLine + category));
        for (int i = 0; i < nsItemList::kCategoryCount; ++i) {
            CustomButton* icon = buttons[static_cast<size_t>(kFirstIcon + i)];
            if (icon == nullptr) continue;
            const bool current = i == category;
            if (cocos2d::Node* focus = icon->getChildByName("focus")) focus->setVisible(current);
            if (icon->normalNode != nullptr) icon->normalNode->setVisible(!current);
        }
    }
    for (int n = 0; n < kCellCount; ++n) {
        CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + n)];
        if (cell == nullptr) continue;
        updateCell(n);
        if (reposition) placeCell(n);
        cell->setEnabled(n < static_cast<int>(list.size()));
    }
}

void ClassicMenuNodeItem::setupInput() {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    // The target is worked out when the key is pressed, so these transitions follow the current
    // category and row. addFixed is for targets that never change.
    auto addKey = [](nsStateMachine::State& state, KeyEvent key, std::function<int()> target) {
        state.addTransition(std::make_unique<nsStateMachine::TransBranch>(nsInput::keyOf(key), std::move(target)));
    };
    auto addFixed = [](nsStateMachine::State& state, KeyEvent key, int target) {
        state.addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(key), target));
    };
    for (int id = 0; id < kButtonCount; ++id) {
        auto state = std::make_unique<FocusableState>(buttons[static_cast<size_t>(id)]);
        if (id == kCommandUse) {
            addKey(*state, KeyEvent::Down, [this]() { return kFirstIcon + category; });
            addFixed(*state, KeyEvent::Right, kCommandSort);
        } else if (id == kCommandSort) {
            // Down from the sort command goes nowhere.
            addFixed(*state, KeyEvent::Up, kCommandUse);
            addFixed(*state, KeyEvent::Left, kCommandUse);
        } else if (id < kFirstCell) {
            addFixed(*state, KeyEvent::Up, kCommandUse);
            addKey(*state, KeyEvent::Down, [this]() { return kFirstCell + currentRow; });
            // Left and right wrap round the icon row: left from id 2 leads to id 7, right from id
            // 7 to id 2.
            addFixed(*state, KeyEvent::Left, id == kFirstIcon ? kFirstCell - 1 : id - 1);
            addFixed(*state, KeyEvent::Right, id == kFirstCell - 1 ? kFirstIcon : id + 1);
        } else {
            if (id < kFirstCell + 2) {
                addKey(*state, KeyEvent::Up, [this]() { return kFirstIcon + category; });
            } else {
                addFixed(*state, KeyEvent::Up, id - 2);
            }
            // Down moves one line, held to the last cell: 116 leads to 118, 118 would lead to 120
            // and goes to 119 instead. From 119 the target is itself, so no transition is added.
            const int down = std::min(id + 2, kButtonCount - 1);
            if (down != id) addFixed(*state, KeyEvent::Down, down);
            // kFirstCell is even, so even ids are the left column and odd ids the right one. This
            // test breaks if the number of header buttons becomes odd.
            if ((id & 1) == 0) {
                addFixed(*state, KeyEvent::Right, id + 1);
            } else {
                addFixed(*state, KeyEvent::Left, id - 1);
            }
        }
        (*states)[id] = std::move(state);
    }
    manager = nsInput::Manager::create();
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    manager->alwaysShowFocus = true;
    manager->setFocus(kCommandUse);
    manager->setCallback([this](EventType type, int id) { onInput(type, id); });
    content->addChild(manager);
    getManagerStack().push(manager);
    for (int id = 0; id < kButtonCount; ++id) {
        if (CustomButton* button = buttons[static_cast<size_t>(id)]) {
            // Commands and icons have ids below kFirstCell and are always enabled; with 5 items
            // the cells 8 to 12 are enabled too.
            button->setEnabled(id < static_cast<int>(list.size()) + kFirstCell);
        }
    }
    if (scrollView != nullptr) scrollView->setTouchEnabled(true);
}

// A negative row clears the message. A row past the end of the list asks for the text of id 0.
// descriptionShown is kept in step so that selectRow knows whether it may skip its work.
void ClassicMenuNodeItem::showDescription(int row) {
    if (statusBar == nullptr) return;
    if (row < 0) {
        statusBar->clearMessage();
        descriptionShown = false;
        return;
    }
    const int32_t id = row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)].id : 0;
    statusBar->setMessage(getItemMesText(itemTextLine(id)), false);
    descriptionShown = true;
}

// Holds the row within the list and moves the focus along: with 5 items, index 9 becomes row 4 and
// focus 12. An empty list gives row 0.
void ClassicMenuNodeItem::selectRow(int index) {
    const int length = static_cast<int>(list.size());
    if (index >= length) {
        index = std::max(length - 1, 0);
        if (manager != nullptr) manager->setFocus(kFirstCell + index);
    }
    // Compares only the row number, not the item. After the item in the same row has changed,
    // callers have to refresh the description themselves.
    if (index == currentRow && descriptionShown) return;
    currentRow = index;
    showDescription(index);
}

// May be called with nothing picked. The marker belongs to its cell and goes away when removed, so
// the pointer has to be cleared or update would use a dead node.
void ClassicMenuNodeItem::cancelPick() {
    if (pickMarker != nullptr) pickMarker->removeFromParent();
    pickMarker = nullptr;
    pickedRow = -1;
}

void ClassicMenuNodeItem::update(float) {
    if (pickMarker == nullptr) return;
    pickMarker->setColor(pickMarker->getColor() == kClsItemWhite ? kClsItemGrey : kClsItemWhite);
}

void ClassicMenuNodeItem::changeCategory(int newCategory) {
    // Keeps currentRow when the focus merely returns to the current category's icon, so that Down
    // leads back to the row that was left. A rebuild would reset it to 0.
    if (newCategory == category) return;
    category = newCategory;
    buildItemList(true);
    refresh(true);
}

void ClassicMenuNodeItem::enterGrid() {
    if (manager == nullptr) return;
    manager->setFocus(kFirstCell + currentRow);
    // Forces selectRow to write the description even though the row is unchanged. It also corrects
    // the focus if currentRow lies beyond the end of the list.
    descriptionShown = false;
    selectRow(currentRow);
}

void ClassicMenuNodeItem::onInput(EventType type, int id) {
    if (manager == nullptr) return;
    // Read before any branch moves the focus. On header buttons the first decide only focuses (an
    // icon also switches category), and a decide on the focused one acts.
    const bool focused = id == manager->getFocus();
    switch (type) {
    case EventType::Decide:
        if (id >= kFirstCell) {
            manager->setFocus(id);
            playMenuSound(kMenuCursorSound);
            const int row = id - kFirstCell;
            if (pickedRow < 0) {
                selectRow(row);
                // Taken from currentRow, not row, because selectRow may have moved the row back to
                // the end of the list.
                pickedRow = currentRow;
                CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + pickedRow)];
                if (cell != nullptr && (pickMarker = clsItemFinger(Vec2(0, 0))) != nullptr) {
                    pickMarker->setColor(kClsItemGrey);
                    cell->addChild(pickMarker);
                }
            } else if (row == pickedRow) {
                selectRow(pickedRow);
                // The pick is kept here, so one more decide on the same cell activates it again.
                activateRow(pickedRow);
            } else {
                swapRows(pickedRow, row);
                selectRow(row);
                // The cursor may already stand on this row, in which case selectRow returns early
                // and the text of the item that was there before would remain.
                showDescription(currentRow);
                cancelPick();
            }
            return;
        }
        playMenuSound(kMenuCursorSound);
        cancelPick();
        if (id >= kFirstIcon) {
            showDescription(-1);
            if (focused) {
                enterGrid();
            } else {
                changeCategory(id - kFirstIcon);
                // Comes after the category change, because the rebuild can move the focus into the
                // grid.
                manager->setFocus(id);
            }
        } else if (focused && id == kCommandUse) {
            showDescription(-1);
            enterGrid();
        } else if (focused) {
            // Sorting changes the stored items, so the list is read again and the cells rewritten,
            // while the category, scroll height and cell positions stay.
            nsItemList::sortItemCategory(clsItemCommon(), category);
            buildItemList(false);
            refresh(false);
        } else {
            showDescription(-1);
            manager->setFocus(id);
        }
        return;
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        if (id >= kFirstCell) {
            // An impossible row makes selectRow take the new one as changed and write its
            // description. The pick is left alone here, as the cursor has to travel to the swap
            // partner.
            currentRow = -1;
            selectRow(id - kFirstCell);
            if (CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + currentRow)]) {
                scrollIntoView(scrollView, cell, 0.0f);
            }
            return;
        }
        if (id >= kFirstIcon) changeCategory(id - kFirstIcon);
        cancelPick();
        showDescription(-1);
        return;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        // Cancel backs out in steps: it drops a pick first, then goes from the grid or icons to
        // the first command, and only from a command leaves the page.
        if (id >= kFirstCell && pickedRow >= 0) {
            cancelPick();
        } else if (id >= kFirstIcon) {
            manager->setFocus(kCommandUse);
            showDescription(-1);
        } else {
            report(0);
        }
        return;
    case EventType::OtherKey: {
        if (id != static_cast<int>(KeyEvent::L) && id != static_cast<int>(KeyEvent::R)) return;
        playMenuSound(kMenuCursorSound);
        const int step = id == static_cast<int>(KeyEvent::L) ? -1 : 1;
        // Adding the count before the remainder keeps the value from going negative: L from
        // category 0 gives (0 - 1 + 6) % 6 = 5, R from 5 gives 0.
        category = (category + step + nsItemList::kCategoryCount) % nsItemList::kCategoryCount;
        buildItemList(true);
        refresh(true);
        const int focus = manager->getFocus();
        if (focus >= kFirstCell) {
            // If row 0 was already selected with its text shown, selectRow(0) in the rebuild did
            // nothing, so the new category's text is set here.
            showDescription(focus - kFirstCell);
        } else if (focus >= kFirstIcon) {
            manager->setFocus(kFirstIcon + category);
        }
        return;
    }
    }
}

void ClassicMenuNodeItem::onScrollEvent(int event) {
    if (event != static_cast<int>(cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED)) return;
    // Follows the container only while the focus is in the grid, and does nothing while
    // padNavigationActive is set.
    if (manager == nullptr || padNavigationActive != 0 || manager->getFocus() < kFirstCell) return;
    const int length = static_cast<int>(list.size());
    const int start = manager->getFocus() - kFirstCell;
    int r = start;
    // Each step moves one grid line; the grid has no more lines than this.
    for (int steps = 0; steps < kCellCount / 2 && r >= 0 && r < kCellCount; ++steps) {
        CustomButton* cell = buttons[static_cast<size_t>(kFirstCell + r)];
        const float offset = cell != nullptr ? computeScrollIntoView(scrollView, cell, 0.0f).y : 0.0f;
        // Goes up or down a line by the sign of the offset until the cell needs no scrolling. Down
        // needs a cell directly below: with 7 items, row 4 can go to 6, but row 5 stops. A null
        // cell counts as in view and ends the walk.
        if (offset < 0.0f && r >= 2) {
            r -= 2;
        } else if (offset > 0.0f && r < length - 2) {
            r += 2;
        } else {
            break;
        }
    }
    if (r == start) return;
    playMenuSound(kMenuCursorSound);
    manager->setFocus(kFirstCell + r);
    selectRow(r);
}

void ClassicMenuNodeItem::activateRow(int row) {
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    const ItemSlot& entry = list[static_cast<size_t>(row)];
    const bool held = entry.count > 0;
    // Equipment is tested first, so it opens the information window and never reaches the usable
    // test. Empty slots and items that can't be used from the menu end at the refusal sound.
    if (held && itemKind(entry.id) <= kClsItemLastEquipKind) {
        playMenuSound(kMenuCursorSound);
        openEquipInfo(row);
        return;
    }
    if (held && nsItemList::isItemUsableFromMenu(clsItemCommon(), entry.id)) {
        playMenuSound(kMenuCursorSound);
        openTargetWindow(row);
        return;
    }
    playMenuSound(kMenuRefuseSound);
}

void ClassicMenuNodeItem::swapRows(int a, int b) {
    // If the exchange is refused nothing is redrawn. Otherwise two cells are enough, since the
    // length and the other rows stay the same.
    if (!nsItemList::swapItemCategoryEntries(clsItemCommon(), category, list, a, b)) return;
    updateCell(a);
    updateCell(b);
}

}  // namespace nsMenu
