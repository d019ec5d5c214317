/*
 * Shows one inventory category at a time as a scrolling list and turns input events into focus
 * moves, item use, row exchanges, sorting and category changes. The rows are drawn from list, the
 * page's own copy of the category's slots, so after a change to the shared game data the copy must
 * be rebuilt before a new page is built from it. A page or window pushes its own input manager on
 * a stack, and closing it pops that manager again; windows therefore have to close before the page
 * beneath them is replaced. Leaving the page is only reported through resultCallback.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/standard/MenuNodeItem.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/pages/CapsulePreview.h"
#include "menu/pages/ItemCategoryList.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIconPager.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaStatusPanel.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;


constexpr int kItemPageTitleLine = 33;
constexpr int kItemPageEmptyLine = 72;  // + category: "no items of this kind"
constexpr int kItemPageKeyItems = 5;    // the category whose rows never act

// One tab: sprite frame, x position and the menu text line of its label. The y is the same for the
// three tabs, so it is a constant of its own.
struct ItemPageTab {
    const char* frame;
    float x;
    int labelLine;
};
// The use, arrange and sort tabs, left to right.
constexpr ItemPageTab kItemPageTabs[3] = {{"menu/BWin2", 164, 81}, {"menu/BWin1", 262, 82}, {"menu/GWin3", 368, 70}};
constexpr float kItemPageTabTop = -44.0f;
const Vec2 kItemPageTabLabel(49, 17);
// A tab without its picture keeps this size.
const Size kItemPageTabFallback(98, 34);

// The list ends at x 176 + 278 = 454 and the scroll bar starts at 462, which leaves a gap of 8.
const Rect kItemPageListArea(176, -92, 278, 186);
const Rect kItemPageScrollBar(462, -92, 10, 186);
// The category pages are clipped to this area and slide by its width + 16.
const Rect kItemPageClip(156, -279, 321, 187);
constexpr float kItemPageSlide = 337.0f;
const Vec2 kItemPageEmptyLabel(314, -109);
// Both x values are measured on the row's button. The name is anchored at its left end and the
// count at its right end, so counts of 5 and 50 both end at 264.
constexpr float kItemPageNameX = 8.0f;
constexpr float kItemPageCountX = 264.0f;
constexpr float kItemPageFontSize = 12.0f;
// Seconds the page ignores input after a category change.
constexpr float kItemPageChangeLock = 0.375f;

constexpr int kItemPageStatusZ = 50;
// Orders the pager within its holder, above the clipped pages. The status column's z counts among
// the children of content instead, so the two numbers don't compete.
constexpr int kItemPagePagerZ = 99;

const cocos2d::Color3B kItemPageWhite(255, 255, 255);
const cocos2d::Color3B kItemPageGrey(128, 128, 128);

CommonData& itemPageCommon() { return gameWork->commonData; }

}  // namespace


// The order matters: list is filled before the page and the description read it, and the tabs and
// the page holder exist before buildPage, because the list's focus graph links the tabs. Fails
// without gameWork, since rebuildList dereferences it.
bool MenuNodeItem::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    category = 0;
    rebuildList();
    createModeTabs();
    createCategoryPager();
    statusColumn = createPartyStatusColumn();
    if (statusColumn != nullptr) content->addChild(statusColumn, kItemPageStatusZ);
    statusBar = StatusBar::create(
        menuLine(kItemPageTitleLine), false, [this](cocos2d::Node*) { onReturn(); },
        [this](cocos2d::Node*) {
            // Result 1 comes from this action alone; return and cancel report 0.
            playMenuSound(kMenuCursorSound);
            report(1);
        },
        false);
    if (statusBar != nullptr) content->addChild(statusBar);
    pageNode = buildPage(category);
    if (pageNode != nullptr && pageHolder != nullptr) pageHolder->addChild(pageNode);
    // The first page is built here and not by the pager's factory, so the pager has to be told
    // which node is showing.
    if (pager != nullptr) pager->currentPage = pageNode;
    showDescription(0);
    refreshModeTabs();
    return true;
}

void MenuNodeItem::report(int result) {
    if (resultCallback) resultCallback(result);
}

// Goes back one step at a time: an open window is closed first, and only a page without windows
// reports 0 to its owner.
void MenuNodeItem::onReturn() {
    playMenuSound(kMenuCursorSound);
    if (equipInfo != nullptr) {
        closeEquipInfo();
    } else if (isTargetWindowOpen()) {
        closeTargetWindow();
    } else {
        report(0);
    }
}

// Replaces the whole copy, so references into list and row numbers taken earlier no longer hold
// afterwards.
void MenuNodeItem::rebuildList() { list = nsItemList::buildItemCategoryList(itemPageCommon(), category, false); }

// Fills tabs so that index + kTabUse is the tab's focus id: index 0 is 10001, index 2 is 10003.
// refreshModeTabs and the focus graph count on this order.
void MenuNodeItem::createModeTabs() {
    tabNode = cocos2d::Node::create();
    content->addChild(tabNode);
    tabs.clear();
    for (const ItemPageTab& spec : kItemPageTabs) {
        cocos2d::Node* normal = cocos2d::Sprite::createWithSpriteFrameName(spec.frame);
        if (normal == nullptr) {
            normal = cocos2d::ui::Layout::create();
            normal->setContentSize(kItemPageTabFallback);
        }
        normal->setAnchorPoint(Vec2(0, 0));
        // Lets the grey of an inactive mode tab reach the label, which is a child of the picture.
        normal->setCascadeColorEnabled(true);
        if (cocos2d::Label* label = createShadowLabel(kItemPageTabLabel, menuLine(spec.labelLine), Vec2(0.5f, 0.5f),
                                                      kItemPageFontSize)) {
            normal->addChild(label);
        }
        CustomButton* tab = createWindowButton(normal);
        if (tab == nullptr) {
            // A null entry keeps the later tabs at their index, and so at their focus id.
            tabs.push_back(nullptr);
            continue;
        }
        tab->setPosition(Vec2(spec.x, kItemPageTabTop));
        tabNode->addChild(tab);
        tabs.push_back(tab);
    }
}

// The pager is a sibling of the clipping node and not its child, so its icons aren't cut off at
// the page area. Category changes come back through pageFactory, which calls onCategoryChanged and
// hands its page to the pager.
void MenuNodeItem::createCategoryPager() {
    cocos2d::Node* holder = cocos2d::Node::create();
    content->addChild(holder);
    pageHolder = cocos2d::ClippingRectangleNode::create(kItemPageClip);
    holder->addChild(pageHolder);
    // Without the category icons the page shows category 0 alone.
    pager = cocos2d::createWithInit<ItemIconPager>(holder, false);
    if (pager == nullptr) return;
    pager->pageHost = pageHolder;
    pager->pageWidth = kItemPageSlide;
    pager->pageFactory = [this](int index) { return onCategoryChanged(index); };
    holder->addChild(pager, kItemPagePagerZ);
}

// The mode's value doubles as its index in tabs. The tab of the current mode is white and
// disabled, since pressing it would change nothing; the other is grey and enabled. The sort tab
// stands for no mode and is left alone.
void MenuNodeItem::refreshModeTabs() {
    for (int m : {kModeUse, kModeArrange}) {
        CustomButton* tab = tabs.size() > static_cast<size_t>(m) ? tabs[static_cast<size_t>(m)] : nullptr;
        if (tab == nullptr) continue;
        tab->setEnabled(m != mode);
        if (tab->normalNode != nullptr) tab->normalNode->setColor(m == mode ? kItemPageWhite : kItemPageGrey);
    }
}

// Builds from list as it stands, so rebuildList must have run for the current category. The
// pointers to the former page's view and manager are dropped first; whichever builder runs sets
// its own.
cocos2d::Node* MenuNodeItem::buildPage(int forCategory) {
    cancelPick();
    listView = nullptr;
    emptyManager = nullptr;
    (void)forCategory;
    // Slots with a count of 0 don't make a list: three slots with counts 0, 0, 0 give the empty
    // page, while 0, 2, 0 give a list of three rows, two of them blank.
    const bool anyHeld = std::any_of(list.begin(), list.end(), [](const ItemSlot& e) { return e.count > 0; });
    return anyHeld ? buildListPage() : buildEmptyPage();
}

cocos2d::Node* MenuNodeItem::buildEmptyPage() {
    cocos2d::Node* node = cocos2d::Node::create();
    if (cocos2d::Label* label = createShadowLabel(kItemPageEmptyLabel, menuLine(kItemPageEmptyLine + category),
                                                  Vec2(0.5f, 0.5f), kItemPageFontSize)) {
        node->addChild(label);
    }
    // Without rows there is nothing to decide on, so cancel leaves the page and other input goes
    // to the pager, which keeps the category icons working.
    emptyManager = pushPlainManager(*this, node, [this](EventType type, int id) {
        if (type == EventType::Cancel) {
            playMenuSound(kMenuCursorSound);
            report(0);
            return;
        }
        passToPager(type, id);
    });
    return node;
}

// Creates one button per entry of list, so row numbers and list indices are the same. The labels
// start out empty and get their text from refreshRows.
cocos2d::Node* MenuNodeItem::buildListPage() {
    cocos2d::Node* node = cocos2d::Node::create();
    MenuListView* view = MenuListView::create();
    if (view == nullptr) return node;
    view->onFocusChanged = [this](int row) { onRowFocused(row); };
    view->initList(static_cast<int>(list.size()), kItemPageListArea,
                   [this](nsStateMachine::StateContainer& states) { extendFocusGraph(states); });
    view->addScrollBar(kItemPageScrollBar);
    for (int i = 0; i < view->itemCount; ++i) {
        CustomButton* button = view->getButton(i);
        if (button == nullptr) continue;
        const float middle = button->getContentSize().height / 2;
        if (cocos2d::Label* name = createShadowLabel(Vec2(kItemPageNameX, middle), "", Vec2(0, 0.5f), kItemPageFontSize)) {
            // updateItemRow finds the labels again by these tags, so no separate pointers are
            // kept.
            name->setTag(kRowNameTag);
            button->addChild(name);
        }
        if (cocos2d::Label* count =
                createShadowLabel(Vec2(kItemPageCountX, middle), "", Vec2(1, 0.5f), kItemPageFontSize)) {
            count->setTag(kRowCountTag);
            button->addChild(count);
        }
    }
    node->addChild(view);
    // Must be set before refreshRows, because updateItemRow does nothing while listView is null.
    listView = view;
    refreshRows(category == nsItemList::kCategoryItems);
    getManagerStack().push(view->manager);
    view->manager->setCallback([this](EventType type, int id) { onListInput(type, id); });
    return node;
}

// Adds the tabs to the list's own focus states: left and right move between tabs, down goes from a
// tab to row 0, and up from row 0 goes to a tab.
void MenuNodeItem::extendFocusGraph(nsStateMachine::StateContainer& states) {
    linkFocusStates(states, tabs, kTabUse, KeyEvent::Left, KeyEvent::Right, false);
    for (int id = kTabUse; id <= kTabSort; ++id) {
        auto it = states.find(id);
        if (it == states.end()) continue;
        it->second->focusable = false;
        it->second->addTransition(std::make_unique<nsStateMachine::Trans>(nsInput::keyOf(KeyEvent::Down), 0));
    }
    auto row0 = states.find(0);
    if (row0 != states.end()) {
        // The target is worked out by the lambda and not fixed here, because mode can change while
        // the list stays: in the arrange mode it gives 10001 + 1 = 10002.
        row0->second->addTransition(std::make_unique<nsStateMachine::TransBranch>(
            nsInput::keyOf(KeyEvent::Up), [this]() { return kTabUse + mode; }));
    }
}

// The manager on top of the stack must be the old page's, as it is popped unseen; windows have to
// be closed by then. A pick must be cancelled beforehand too, since its marker hangs on a row of
// the page removed here.
void MenuNodeItem::replacePage(int focusRow) {
    getManagerStack().pop();
    if (pageNode != nullptr) pageNode->removeFromParent();
    pageNode = buildPage(category);
    if (pageNode != nullptr && pageHolder != nullptr) pageHolder->addChild(pageNode);
    if (pager != nullptr) pager->currentPage = pageNode;
    // Covers the empty page, and keeps an empty list from the clamp below, whose upper bound would
    // be -1.
    if (listView == nullptr || list.empty()) return;
    // If a list has shrunk to 4 rows and the focus was on row 8, it lands on row 3.
    const int row = std::clamp(focusRow, 0, static_cast<int>(list.size()) - 1);
    listView->manager->setFocus(row);
    listView->scrollToItem(row);
}

// Redraws one row from its entry in list. A slot with a count of 0 keeps its button but shows no
// text and a grey background, so the positions of the other rows don't shift.
void MenuNodeItem::updateItemRow(int row, bool highlight) {
    if (listView == nullptr || row < 0 || row >= static_cast<int>(list.size())) return;
    CustomButton* button = listView->getButton(row);
    if (button == nullptr) return;
    const ItemSlot& entry = list[static_cast<size_t>(row)];
    const bool held = entry.count > 0;
    // Callers ask for the highlight only in the items category; the text is white in the others.
    const cocos2d::Color3B colour =
        highlight ? nsItemList::itemRowColor(itemPageCommon(), entry, nsItemList::kCategoryItems, false) : kItemPageWhite;
    if (auto* name = dynamic_cast<cocos2d::Label*>(button->getChildByTag(kRowNameTag))) {
        name->setString(held ? itemNameOf(entry.id) : std::string());
        name->setColor(colour);
    }
    if (auto* count = dynamic_cast<cocos2d::Label*>(button->getChildByTag(kRowCountTag))) {
        count->setString(held ? std::to_string(entry.count) : std::string());
        count->setColor(colour);
    }
    if (button->normalNode == nullptr) return;
    if (!held) forEachNodeRecursive(button->normalNode, [](cocos2d::Node* n) { n->setCascadeColorEnabled(true); });
    button->normalNode->setColor(held ? kItemPageWhite : kItemPageGrey);
}

void MenuNodeItem::refreshRows(bool highlight) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) updateItemRow(i, highlight);
}

// Tints whole buttons around targetRow, so targetRow must be set before dimming. Slots without a
// count are skipped, as updateItemRow has already made them grey.
void MenuNodeItem::dimOtherRows(bool dim) {
    if (listView == nullptr) return;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<size_t>(i)].count <= 0) continue;
        CustomButton* button = listView->getButton(i);
        if (button == nullptr) continue;
        // With cascading on, the button's colour multiplies those of its children without
        // overwriting them, so setting it back to white brings the labels' own colours back.
        forEachNodeRecursive(button, [](cocos2d::Node* n) { n->setCascadeColorEnabled(true); });
        button->setColor(dim && i != targetRow ? kItemPageGrey : kItemPageWhite);
    }
}

// A row outside the list is shown as item id 0, so this can be called with row 0 on an empty list.
void MenuNodeItem::showDescription(int row) {
    if (statusBar == nullptr) return;
    const int32_t id = row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)].id : 0;
    statusBar->setMessage(getItemMesText(itemTextLine(id)), false);
}

void MenuNodeItem::showRowInfo(int row) {
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    showDescription(row);
    nsItemUse::showCapsulePreview(statusColumn, itemPageCommon(), list[static_cast<size_t>(row)].id, false);
}

// Clears marker and row together, since a pickedRow left behind would make the next decide in the
// arrange mode an exchange.
void MenuNodeItem::cancelPick() {
    if (pickMarker != nullptr) pickMarker->removeFromParent();
    pickMarker = nullptr;
    pickedRow = -1;
}

void MenuNodeItem::passToPager(EventType type, int id) {
    if (pager != nullptr) pager->onKey(type, id);
}

// Moving to another row while the target window is open closes that window, because it belongs to
// the row left behind. Tab ids start at 10001 and have no row to describe.
void MenuNodeItem::onRowFocused(int id) {
    playMenuSound(kMenuCursorSound);
    if (isTargetWindowOpen()) closeTargetWindow();
    if (id < kTabUse) showRowInfo(id);
}

// Sorts the shared data first and then takes the copy again; in the other order the page would
// show the old arrangement.
void MenuNodeItem::sortCategory() {
    cancelPick();
    nsItemList::sortItemCategory(itemPageCommon(), category);
    rebuildList();
    // The sort can shorten the list: a new list view, so no row past the
    // list's end keeps a button or the focus.
    const int focus = listView != nullptr ? listView->manager->getFocus() : 0;
    // Pressing the sort tab can leave the focus on the tab itself, whose id is no row, so row 0
    // takes it.
    const int row = focus >= kTabUse ? 0 : focus;
    replacePage(row);
    if (listView != nullptr) showRowInfo(listView->manager->getFocus());
}

// Handles the list page's events, whose id is a row or a tab's focus id. What isn't returned from
// early also goes on to the pager, after this page has reacted.
void MenuNodeItem::onListInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        if (id == kTabSort) {
            playMenuSound(kMenuCursorSound);
            if (isTargetWindowOpen()) {
                closeTargetWindow();
            } else {
                sortCategory();
                return;  // the list and its manager are new
            }
        } else if (id == kTabUse || id == kTabArrange) {
            playMenuSound(kMenuCursorSound);
            if (isTargetWindowOpen()) {
                closeTargetWindow();
            } else {
                // A row picked for an exchange doesn't outlive a change of mode.
                cancelPick();
                // Moves the focus from the tabs to the first row, ready for the new mode; a focus
                // already on a row stays there.
                if (listView != nullptr && listView->manager->getFocus() >= kTabUse) {
                    listView->manager->setFocus(0);
                    listView->scrollToItem(0);
                }
                mode = id - kTabUse;
                refreshModeTabs();
            }
        } else if (id >= 0 && id < static_cast<int>(list.size()) && listView != nullptr) {
            // Remembered before closing, as it decides the outcome: on the focused row a decide
            // only closes an open target window, and acts if none was open. On another row it just
            // moves the focus there.
            const bool wasOpen = isTargetWindowOpen();
            if (wasOpen) closeTargetWindow();
            const bool focused = id == listView->manager->getFocus();
            if (focused && wasOpen) {
                playMenuSound(kMenuCursorSound);
            } else if (focused) {
                activateRow(id);
            } else {
                playMenuSound(kMenuCursorSound);
                showRowInfo(id);
                listView->manager->setFocus(id);
                listView->scrollToItem(id);
            }
        }
        break;
    case EventType::FocusMoved:
        if (id >= kTabUse) {
            playMenuSound(kMenuCursorSound);
        } else if (listView != nullptr && listView->scrollToItem(id)) {
            onRowFocused(id);
        }
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        report(0);
        break;
    default: break;
    }
    passToPager(type, id);
}

// In the arrange mode the first decide picks a row and the second exchanges: rows 2 and then 5 end
// in swapRows(2, 5), while 2 and 2 again drops the pick. In the use mode the row opens a window or
// is refused.
void MenuNodeItem::activateRow(int row) {
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    if (mode == kModeArrange) {
        playMenuSound(kMenuCursorSound);
        if (pickedRow < 0) {
            pickedRow = row;
            cocos2d::Node* item = listView != nullptr ? listView->getItem(row) : nullptr;
            if (item == nullptr) return;
            const Size size = item->getContentSize();
            if (cocos2d::ui::Scale9Sprite* marker = createFocusCursor(Size(size.width - 1, size.height - 1))) {
                marker->setAnchorPoint(Vec2(0, 0));
                marker->setPosition(Vec2(0, 1));
                marker->setColor(kItemPageGrey);
                item->addChild(marker);
                pickMarker = marker;
            }
        } else if (pickedRow == row) {
            cancelPick();
        } else {
            // The pick is cancelled last, because the exchange still needs pickedRow.
            swapRows(pickedRow, row);
            showRowInfo(row);
            cancelPick();
        }
        return;
    }
    const ItemSlot& entry = list[static_cast<size_t>(row)];
    // Only the items category asks the item rules. Other categories pass here, and the check below
    // still refuses key items and slots with a count of 0.
    const bool usable = category != nsItemList::kCategoryItems || nsItemList::isItemUsableFromMenu(itemPageCommon(), entry.id);
    if (entry.count > 0 && usable && category != kItemPageKeyItems) {
        playMenuSound(kMenuCursorSound);
        if (category == nsItemList::kCategoryItems) {
            openTargetWindow(row);
        } else {
            openEquipInfo(content, row);
        }
        return;
    }
    playMenuSound(kMenuRefuseSound);
}

// Redraws just the two rows, from list, so this relies on the exchange having been made in list as
// well as in the shared data. A refused exchange leaves the rows as they are.
void MenuNodeItem::swapRows(int a, int b) {
    if (!nsItemList::swapItemCategoryEntries(itemPageCommon(), category, list, a, b)) return;
    updateItemRow(a, category == nsItemList::kCategoryItems);
    updateItemRow(b, category == nsItemList::kCategoryItems);
}

// Neither removes the old page nor adds the new one; that is left to the pager, which receives the
// returned node.
cocos2d::Node* MenuNodeItem::onCategoryChanged(int newCategory) {
    playMenuSound(kMenuCursorSound);
    closeEquipInfo();
    closeTargetWindow();
    // Both windows have popped their own managers by now, so this takes the old page's. Popping
    // earlier would remove a window's manager and leave the page's behind.
    getManagerStack().pop();
    // The old list can still be on screen during the change, so its scrolling is stopped. This has
    // to come before buildPage, which clears listView.
    if (listView != nullptr && listView->listView != nullptr) {
        listView->listView->setInertiaScrollEnabled(false);
        listView->listView->setEnabled(false);
    }
    category = newCategory;
    rebuildList();
    showDescription(0);
    pageNode = buildPage(category);
    lockInput(statusBar, kItemPageChangeLock);
    return pageNode;
}

}  // namespace nsMenu
