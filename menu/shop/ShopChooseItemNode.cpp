/*
 * Shows the shop's entries page by page, for buying or selling, and reports a decided row or back
 * through resultCallback. setup makes the info node and the pager, then the first view; a view is
 * a standard list, a classic list or an empty-page message, with an input manager of its own. On a
 * page change onPageChanged pops the old manager before buildPageView pushes the next, so the
 * order matters. selectEntry brings the info node, the party strip and the description in line
 * with a row. The lists and the strip are borrowed, while info is retained.
 */
#include "menu/shop/ShopChooseItemNode.h"

#include <algorithm>
#include <string>

#include "core/state/ItemSlot.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/ClippingRectangleNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/label/Label.h"
#include "engine/ui/ListView.h"
#include "menu/pages/AttrIconTags.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/shop/ShopCharaStatusManager.h"
#include "menu/shop/ShopInfoNode.h"
#include "menu/shop/ShopPageKit.h"
#include "menu/shop/ShopTradingRules.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/widgets/ShopIconPager.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsShop {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsMenu::nsInput::EventType;
using nsMenu::nsInput::KeyEvent;

// The pager's page holders and lists.
const Rect kShopStdClip(296, -240, 181, 162);
const Rect kShopClassicClip(156, -200, 340, 170);
constexpr float kShopSlideExtra = 16.0f;
constexpr int kShopPagerZ = 99;
const Rect kShopStdList(300, -78, 155, 162);
const Rect kShopStdScrollBar(462, -78, 10, 161);
const Rect kShopClassicList(160, -38, 300, 162);
const Rect kShopClassicScrollBar(460, -40, 10, 160);
// Row contents: standard name at x 10; classic icon at (2, h - 2), name at
// x 20, price ending at x 200.
constexpr float kShopStdNameX = 10.0f;
const float kShopClassicIconX = 2.0f;
constexpr float kShopClassicNameX = 20.0f;
constexpr float kShopClassicPriceX = 200.0f;
// The empty-page message: lines 18 apart from (384, -90) or (284, -50).
const Vec2 kShopStdEmptyAt(384, -90);
const Vec2 kShopClassicEmptyAt(284, -50);
constexpr float kShopEmptyPitch = 18.0f;
// The classic description over the host's description window.
const Vec2 kShopDescriptionAt(8, -220);
// The finger beside the focused classic row.
constexpr float kShopFingerX = 150.0f;
constexpr float kShopFingerRowDrop = 162.0f;
constexpr float kShopFingerLift = 30.0f;
// A page change locks the page's input for this long.
constexpr float kShopPageLockSeconds = 0.375f;

std::vector<std::string> splitAtBackslashes(const std::string& text) {
    // Starts with one empty part, so an empty text still gives one line. "a\b" gives "a" and "b",
    // and a backslash at the end adds an empty last line.
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

}  // namespace

// Only the pointer is kept, so the lists must outlive the page, and changes made to them are seen
// at the next lookup.
ChooseItemNode::ChooseItemNode(ShopPageLists* shopLists, bool isSell) : lists(shopLists), sell(isSell) {}

ChooseItemNode::~ChooseItemNode() {
    if (info != nullptr) {
        // info was added to the parent given to setup, not to this page, so it would stay on
        // screen if it were not removed here. The release balances the retain in setup.
        info->removeFromParent();
        info->release();
    }
}

void ChooseItemNode::report(int result) {
    if (resultCallback) resultCallback(result);
}

int ChooseItemNode::entryCount(int p) const {
    // Missing lists and page numbers out of range count as empty, so entryAt and buildPageView
    // need no checks of their own.
    if (lists == nullptr || p < 0 || p >= kShopPageCount) return 0;
    return static_cast<int>((*lists)[static_cast<size_t>(p)].size());
}

const ShopEntry* ChooseItemNode::entryAt(int index) const {
    if (index < 0 || index >= entryCount(page)) return nullptr;
    // The pointer leads into the shared lists, so do not hold it across a change to them.
    return &(*lists)[static_cast<size_t>(page)][static_cast<size_t>(index)];
}

bool ChooseItemNode::setup(cocos2d::Node* parent, CharaStatusManager* strip, bool isClassic) {
    if (!MenuNodeBase::init()) return false;
    classic = isClassic;
    statusStrip = strip;
    info = InfoNode::create(classic);
    if (info != nullptr) {
        // Keeps info alive whether or not it has a parent; the destructor gives this reference
        // back.
        info->retain();
        if (parent != nullptr) parent->addChild(info);
    }
    createPager();
    page = 0;
    // Opens on the first page that has entries; if all are empty it stays on page 0. The classic
    // branch below sets page 0 again whatever this finds.
    for (int p = 0; p < kShopPageCount; ++p) {
        if (entryCount(p) > 0) {
            page = p;
            break;
        }
    }
    if (classic) {
        if (info != nullptr) info->setPriceRowVisible(false);
        listView = nullptr;
        descriptionLabel = nullptr;
        selected = 0;
        page = 0;
    } else {
        statusBar = nsMenu::StatusBar::create(
            nsMenu::menuLine(kShopTitleLine), false,
            [this](cocos2d::Node*) {
                playMenuSound(kShopCursorSound);
                report(kShopItemBack);
            },
            nullptr, false);
        if (statusBar != nullptr) content->addChild(statusBar);
    }
    // Comes after info and the status bar are made, because an empty page hides the one and clears
    // the message of the other.
    cocos2d::Node* view = buildPageView(page);
    if (pageHolder != nullptr) pageHolder->addChild(view);
    if (pager != nullptr) {
        pager->currentPage = view;
        pager->setCurrent(page);
    }
    // On an empty page entryAt returns null and this does nothing, so info stays hidden.
    selectEntry(0);
    return true;
}

void ChooseItemNode::createPager() {
    cocos2d::Node* holder = cocos2d::Node::create();
    content->addChild(holder);
    const Rect& clip = classic ? kShopClassicClip : kShopStdClip;
    pageHolder = cocos2d::ClippingRectangleNode::create(clip);
    holder->addChild(pageHolder);
    // The classic form has no icons, so no page to change to.
    pager = cocos2d::createWithInit<nsMenu::ShopIconPager>(holder, classic);
    if (pager == nullptr) return;
    pager->pageHost = pageHolder;
    // A page is a little wider than its clip: 181 + 16 = 197 in the standard form and 340 + 16 =
    // 356 in the classic one.
    pager->pageWidth = clip.size.width + kShopSlideExtra;
    // The pager gets its views from onPageChanged, so a page change also swaps the input manager
    // and the selected entry.
    pager->pageFactory = [this](int index) { return onPageChanged(index); };
    holder->addChild(pager, kShopPagerZ);
}

cocos2d::Node* ChooseItemNode::buildPageView(int p) {
    cocos2d::Node* node = cocos2d::Node::create();
    // Cleared first, since an empty page or a list that could not be made must leave it null; the
    // input handlers and setInputLocked rely on that.
    listView = nullptr;
    if (entryCount(p) == 0) {
        buildEmptyPage(node);
    } else if (classic) {
        buildClassicList(node, p);
    } else {
        buildStandardList(node, p);
    }
    return node;
}

cocos2d::Node* ChooseItemNode::onPageChanged(int newPage) {
    playMenuSound(kShopCursorSound);
    // Takes off the old view's manager before buildPageView pushes the new one. Popping later
    // would remove the new view's manager instead.
    getManagerStack().pop();
    // The old list is not removed here, so its scrolling is stopped and it is disabled to keep it
    // from reacting while the new view is in use.
    if (listView != nullptr && listView->listView != nullptr) {
        listView->listView->stopAutoScroll();
        listView->listView->setEnabled(false);
    }
    if (statusStrip != nullptr) statusStrip->reset();
    // Must be set before selectEntry and buildPageView, because entryAt and buildEmptyPage read
    // page and are not given a number.
    page = std::clamp(newPage, 0, kShopPageCount - 1);
    // Also makes info visible again after an empty page; for an empty page buildEmptyPage hides it
    // instead.
    if (entryCount(page) > 0) selectEntry(0);
    cocos2d::Node* node = buildPageView(page);
    lockInput(statusBar, kShopPageLockSeconds);
    return node;
}

void ChooseItemNode::buildStandardList(cocos2d::Node* node, int p) {
    nsMenu::MenuListView* view = nsMenu::MenuListView::create();
    if (view == nullptr) return;
    // Row changes that the view itself reports come in here; onStandardListInput hands the
    // manager's FocusMoved events to the view.
    view->onFocusChanged = [this](int row) {
        playMenuSound(kShopCursorSound);
        selectEntry(row);
    };
    view->initList(entryCount(p), kShopStdList, nullptr);
    view->addScrollBar(kShopStdScrollBar);
    for (int i = 0; i < view->itemCount; ++i) {
        nsMenu::CustomButton* button = view->getButton(i);
        if (button == nullptr) continue;
        const int32_t id = (*lists)[static_cast<size_t>(p)][static_cast<size_t>(i)].itemId;
        addShopLabel(button, Vec2(kShopStdNameX, button->getContentSize().height / 2), nsMenu::itemNameOf(id), Vec2(0, 0.5f));
    }
    node->addChild(view);
    listView = view;
    getManagerStack().push(view->manager);
    // The manager now calls this page and not the view, which is why onStandardListInput has to
    // forward focus events.
    view->manager->setCallback([this](EventType type, int id) { onStandardListInput(type, id); });
}

void ChooseItemNode::buildClassicList(cocos2d::Node* node, int p) {
    nsMenu::MenuListView* view = nsMenu::MenuListView::create();
    if (view == nullptr) return;
    view->initCompactList(entryCount(p), kShopClassicList, nullptr);
    view->addScrollBar(kShopClassicScrollBar);
    for (int i = 0; i < view->itemCount; ++i) {
        nsMenu::CustomButton* button = view->getButton(i);
        if (button == nullptr) continue;
        const ShopEntry& e = (*lists)[static_cast<size_t>(p)][static_cast<size_t>(i)];
        const float h = button->getContentSize().height;
        addItemIcon(button, Vec2(kShopClassicIconX, h - 2), shopItemIcon(e.itemId));
        addShopLabel(button, Vec2(kShopClassicNameX, h / 2), nsMenu::itemNameOf(e.itemId), Vec2(0, 0.5f));
        addShopLabel(button, Vec2(kShopClassicPriceX, h / 2), std::to_string(e.price), Vec2(1, 0.5f));
    }
    node->addChild(view);
    // Set before focusRow below, which works on the listView member and would do nothing while it
    // is null.
    listView = view;
    getManagerStack().push(view->manager);
    view->manager->setCallback([this](EventType type, int id) { onClassicListInput(type, id); });
    // Brings back a row that is past the end: selected 5 in a list of five rows becomes 4. The
    // clamp needs at least one row, so callers send an empty page to buildEmptyPage.
    selected = std::clamp(selected, 0, view->itemCount - 1);
    focusRow(selected);
    selectEntry(selected);
}

void ChooseItemNode::buildEmptyPage(cocos2d::Node* node) {
    // Each page has its own message, found by adding the page number to the first line for selling
    // or buying.
    const int line = (sell ? kShopEmptySellLine : kShopEmptyBuyLine) + page;
    const Vec2 at = classic ? kShopClassicEmptyAt : kShopStdEmptyAt;
    const std::vector<std::string> parts = splitAtBackslashes(nsMenu::menuText(line));
    for (size_t k = 0; k < parts.size(); ++k) {
        // Further lines go down by 18: in the standard form the first is at y -90 and the second
        // at -108.
        addShopLabel(node, Vec2(at.x, at.y - kShopEmptyPitch * static_cast<float>(k)), parts[k], Vec2(0.5f, 0.5f));
    }
    // A page without rows still needs a manager, both for Cancel and the pager's keys and so that
    // the next pop has one to take off.
    nsMenu::pushPlainManager(*this, node, [this](EventType type, int id) { onEmptyPageInput(type, id); });
    if (info != nullptr) info->setVisible(false);
    if (statusBar != nullptr) statusBar->clearMessage();
}

void ChooseItemNode::focusRow(int row) {
    // The range test also absorbs a row of -1, which rebuildAfterRemoval can reach when no entries
    // are left.
    if (listView == nullptr || listView->manager == nullptr || row < 0 || row >= listView->itemCount) return;
    listView->manager->setFocus(row);
    listView->scrollToItem(row);
}

void ChooseItemNode::passToPager(EventType type, int id) {
    if (pager != nullptr) pager->onKey(type, id);
}

void ChooseItemNode::onStandardListInput(EventType type, int id) {
    switch (type) {
    case EventType::Decide:
        // A press on the focused row decides; on another row it only moves the focus and the shown
        // entry there, so a second press is needed to decide.
        if (listView != nullptr && listView->manager->getFocus() == id) {
            // Stored before the report, so that the host can read the chosen row from within the
            // callback.
            selected = id;
            report(kShopItemDecide);
            return;
        }
        playMenuSound(kShopCursorSound);
        selectEntry(id);
        focusRow(id);
        return;
    case EventType::FocusMoved:
        // The view gets the event first and can raise onFocusChanged, which plays the sound and
        // selects the entry; the pager sees the event afterwards.
        if (listView != nullptr) listView->onManagerEvent(static_cast<int>(type), id);
        break;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopItemBack);
        return;
    default: break;
    }
    passToPager(type, id);
}

void ChooseItemNode::onClassicListInput(EventType type, int id) {
    if (locked || listView == nullptr) return;
    const int count = listView->itemCount;
    switch (type) {
    case EventType::Decide:
        if (listView->manager->getFocus() == id) {
            selected = id;
            report(kShopItemDecide);
            return;
        }
        playMenuSound(kShopCursorSound);
        selected = id;
        selectEntry(id);
        focusRow(id);
        break;
    case EventType::FocusMoved:
        listView->scrollToItem(id);
        // placeFinger may already have taken over this focus; the test then avoids a second
        // selectEntry and a needless sound.
        if (id != selected) {
            playMenuSound(kShopCursorSound);
            selected = id;
            selectEntry(id);
        }
        break;
    case EventType::Cancel:
        playMenuSound(kShopCursorSound);
        report(kShopItemBack);
        return;
    case EventType::OtherKey:
        // L and R jump by kClassicJumpRows and stop at the first or last row. This case returns
        // before passToPager, so the pager gets no OtherKey events from a classic list.
        if (id == static_cast<int>(KeyEvent::L)) {
            playMenuSound(kShopCursorSound);
            selected = std::max(selected - kClassicJumpRows, 0);
        } else if (id == static_cast<int>(KeyEvent::R)) {
            playMenuSound(kShopCursorSound);
            selected = std::min(selected + kClassicJumpRows, count - 1);
        }
        // Runs for other keys too, where selected has not changed and the same row is focused and
        // shown again.
        focusRow(selected);
        selectEntry(selected);
        return;
    default: break;
    }
    passToPager(type, id);
}

void ChooseItemNode::onEmptyPageInput(EventType type, int id) {
    if (type == EventType::Cancel) {
        playMenuSound(kShopCursorSound);
        report(kShopItemBack);
        return;
    }
    passToPager(type, id);
}

// Shows the entry at index of the current page but does not change selected; callers that keep a
// selection set it themselves.
void ChooseItemNode::selectEntry(int index) {
    const ShopEntry* e = entryAt(index);
    if (e == nullptr || info == nullptr) return;
    info->setPriceValue(e->price);
    // Clears the former row's preview first, since items and accessories start no new one and
    // would otherwise leave the old values showing.
    if (statusStrip != nullptr) statusStrip->reset();
    int statType = kShopNoStat;
    const int kind = itemKind(e->itemId);
    if (kind == kShopKindWeapon || kind == kShopKindArmour || kind == kShopKindHelmet) {
        // The count is kept from going below 0, so a negative result is shown as 0.
        info->setEquippedCount(std::max(countMembersEquipping(e->itemId, nullptr), 0));
        statType = kind == kShopKindWeapon ? kShopAttackStat : kShopDefenceStat;
        if (statusStrip != nullptr) statusStrip->previewItem(e->itemId);
        if (classic) info->setRowVisible(true);
    } else if (kind == kShopKindItem) {
        if (classic) {
            // The two forms treat plain items differently: classic hides the row, standard writes
            // a text where the count would be. The other branches therefore show the classic row
            // again.
            info->setRowVisible(false);
        } else {
            info->setEquippedText(nsMenu::menuLine(kShopNotEquipmentLine));
        }
    } else {
        // Accessories (only a classic buy list holds them) show how many
        // members wear them, never the previous row's count.
        info->setEquippedCount(std::max(countMembersEquipping(e->itemId, nullptr), 0));
        if (classic) info->setRowVisible(true);
    }
    // The number comes from the entry, not from the inventory, so the host has to update the entry
    // after a trade before this runs again.
    info->setOwnedCount(e->owned);
    info->setStatCaption(statType);
    // Only weapons, armour and helmets have a value here; for the rest the caption call with
    // kShopNoStat stands alone.
    if (statType != kShopNoStat) info->setStatValue(shopItemPower(e->itemId));
    info->setVisible(true);
    showDescription(e->itemId);
}

void ChooseItemNode::showDescription(int32_t itemId) {
    const std::string text = getItemMesText(nsMenu::itemTextLine(itemId));
    if (classic) {
        // The label is made on first use and then reused, so moving through the rows only changes
        // its string.
        if (descriptionLabel == nullptr) {
            descriptionLabel = addShopLabel(content, kShopDescriptionAt, "", Vec2(0, 1));
        }
        if (descriptionLabel != nullptr) {
            // The classic label gets the text with its attribute tags replaced, while the status
            // bar is given the text as it was read.
            descriptionLabel->setString(text.empty() ? std::string() : nsItemList::replaceAttrIconTags(text).text);
        }
    } else if (statusBar != nullptr) {
        statusBar->setMessage(text, false);
    }
}

void ChooseItemNode::resetInfo() {
    if (info != nullptr) {
        info->setPriceValue(0);
        info->setEquippedCount(0);
        info->setOwnedCount(0);
        // The party strip is not touched here; a preview still showing has to be cleared by its
        // own reset.
        info->setStatCaption(kShopNoStat);
    }
    if (descriptionLabel != nullptr) descriptionLabel->setString("");
    if (statusBar != nullptr) statusBar->clearMessage();
}

void ChooseItemNode::setInputLocked(bool flag) {
    locked = flag;
    // Input comes in by four ways: the manager, the list view, the pager and the status bar. Each
    // is switched on its own, so a new one has to be added here as well.
    if (nsMenu::nsInput::Manager* top = getManagerStack().top()) top->paused = flag;
    if (listView != nullptr && listView->listView != nullptr) listView->listView->setEnabled(!flag);
    if (pager != nullptr) pager->locked = flag;
    if (statusBar != nullptr) statusBar->setButtonsEnabled(!flag);
    if (flag) return;
    if (listView != nullptr && selected >= 0) {
        // Unlocking shows the entry again, so that a price or owned count the host changed in the
        // meantime appears.
        selectEntry(selected);
    } else if (statusStrip != nullptr) {
        statusStrip->reset();
    }
}

// Call this after the entry has been taken out of the lists but while the old view still holds its
// row: selected must still be the removed row's index, because its height is read from that view.
void ChooseItemNode::rebuildAfterRemoval() {
    if (listView == nullptr) return;
    getManagerStack().pop();
    cocos2d::Node* parent = listView->getParent();
    // Scroll position and row height have to be read before the view is removed below.
    const Vec2 oldInner = listView->listView != nullptr ? listView->listView->getInnerContainerPosition() : Vec2(0, 0);
    cocos2d::Node* removedRow = listView->getItem(selected);
    const float removedHeight = removedRow != nullptr ? removedRow->getContentSize().height : 0.0f;
    listView->removeFromParent();
    listView = nullptr;
    const int count = entryCount(page);
    // Removing the last row moves the selection up: selected 4 with four entries left becomes 3.
    // With none left it becomes -1.
    if (selected >= count) selected = count - 1;
    if (parent == nullptr) return;
    if (count == 0) {
        // The message and its manager are in place before the report, so the host's callback finds
        // a complete page.
        buildEmptyPage(parent);
        report(kShopItemBack);
        return;
    }
    if (classic) {
        buildClassicList(parent, page);
    } else {
        buildStandardList(parent, page);
    }
    // focusRow may scroll, so the old position is restored only after it.
    focusRow(selected);
    // The rows stay where they were: the list is one row shorter, so its
    // inner container moves up by the removed row, never above its top.
    if (listView != nullptr && listView->listView != nullptr) {
        // The layout must be up to date first, so that the container already has the size of the
        // shorter list when it is moved.
        listView->listView->doLayout();
        // With a row height of 18, an old y of -100 becomes -82, while -10 would give 8 and is
        // held at 0.
        listView->listView->setInnerContainerPosition(Vec2(oldInner.x, std::min(oldInner.y + removedHeight, 0.0f)));
    }
}

void ChooseItemNode::placeFinger(cocos2d::Sprite* finger) {
    if (finger == nullptr) return;
    if (listView == nullptr || listView->itemCount == 0) {
        finger->setVisible(false);
        return;
    }
    // A hidden finger is only made visible in this call and gets its position in the next one, so
    // the host has to call this repeatedly.
    if (!finger->isVisible()) {
        finger->setVisible(true);
        return;
    }
    const int focus = listView->manager != nullptr ? listView->manager->getFocus() : selected;
    // Catches up with a focus that moved before selected was updated, so the finger and the shown
    // entry belong to the same row.
    if (focus != selected && focus >= 0 && focus < listView->itemCount) {
        selected = focus;
        selectEntry(selected);
    }
    cocos2d::Node* row = listView->getItem(selected);
    if (row == nullptr || listView->listView == nullptr) return;
    const float containerY = listView->listView->getInnerContainerPosition().y;
    // The cast drops the fraction of the row's offset. A row at y 144.6 gives -17.4, cut to -17;
    // with the container at -20 the finger goes to -17 - 20 - 30 = -67.
    finger->setPosition(Vec2(kShopFingerX, static_cast<float>(static_cast<int>(row->getPositionY() - kShopFingerRowDrop)) +
                                               containerY - kShopFingerLift));
}

}  // namespace nsShop
