/*
 * Builds a scrolling list of rows with a back tile when the node enters, and takes it down when
 * the node leaves. A derived page supplies the rows, the style and the reaction to a choice. Key
 * and tap events come in through onInput, list movement through onListScrolled; both refresh the
 * arrows and may move the focus held by the manager. An index into rowButtons is also the focus id
 * of that row, and the id one past the last row is the back tile. Results leave the page through
 * report.
 */
#include "menu/gallery/GalleryListPage.h"

#include <memory>

#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Layout.h"
#include "menu/gallery/GalleryPageKit.h"
#include "menu/gallery/GalleryTouchFollow.h"
#include "shell/GalleryPageParts.h"
#include "ui/input/VirtualController.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"

namespace {

// Geometry of the list, in content-node points.
const cocos2d::Vec2 kGalleryListOrigin(0, -58);
// With rows 30 points high the view holds 210 / 30 = 7 of them.
const cocos2d::Size kGalleryListSize(480, 210);
constexpr float kGalleryRowHeight = 30.0f;
constexpr float kGalleryRowWidth = 480.0f;
// The two boxes fill the row: 60 + 420 = 480.
constexpr float kGalleryNumberBoxWidth = 60.0f;
constexpr float kGalleryTitleBoxWidth = 420.0f;
constexpr float kGalleryTitleInset = 10.0f;
// The arrows sit 10 points inside the list's top and bottom edges.
constexpr float kGalleryArrowX = 470.0f;
constexpr float kGalleryArrowInset = 10.0f;
// The back tile under the list.
const cocos2d::Size kGalleryBackSize(160, 40);
// The list ends at -58 - 210 = -268, so the tile starts 2 points below it.
const cocos2d::Vec2 kGalleryBackTop(240, -270);
// Where attachScrollBar puts the bar nobody sees: the call only installs the
// list's scroll listener.
const cocos2d::Vec2 kGalleryHiddenBarPosition(0, -999);

}  // namespace

// No nodes are made here: the derived page's listStyle and listRows are first asked in onEnter.
bool GalleryListPage::init(int first) {
    if (!MenuNodeBase::init()) return false;
    selection = first;
    return true;
}

void GalleryListPage::onEnter() {
    MenuNodeBase::onEnter();
    buildPage();
}

// The pointers refer to children of content, which are removed here, so they are cleared with
// them. A later onEnter builds the page afresh; until then the null manager and listView make the
// handlers return early.
void GalleryListPage::onExit() {
    MenuNodeBase::onExit();
    manager = nullptr;
    statusBar = nullptr;
    listView = nullptr;
    upArrow = nullptr;
    downArrow = nullptr;
    backButton = nullptr;
    rowButtons.clear();
    if (content != nullptr) content->removeAllChildren();
}

std::string GalleryListPage::helpText() const { return galleryText(kGalleryExtraSlot, listStyle().helpLine); }

void GalleryListPage::buildPage() {
    statusBar = addGalleryStatusBar(content);
    if (statusBar != nullptr) statusBar->setMessage(helpText(), false);
    // The back tile has to exist before buildList, which appends it to the focus chain.
    backButton = createBackButton();
    buildList();
}

nsMenu::CustomButton* GalleryListPage::createBackButton() {
    nsMenu::CustomButton* button = createGalleryButton(kGalleryBackSize, kGalleryBackSize.height / 2);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
    button->setPosition(kGalleryBackTop);
    // The tile's top-left corner in the button's own coordinates. The label offset from it gives
    // (80, 40 - 20) = (80, 20), the middle of the tile.
    const cocos2d::Vec2 origin(0, kGalleryBackSize.height);
    if (cocos2d::Node* window = createSoftKeyWindow(kGalleryBackSize, cocos2d::Color3B::WHITE)) {
        window->setPosition(origin);
        button->normalNode->addChild(window);
    }
    if (cocos2d::Label* label = createGalleryLabel(
            galleryText(kGalleryCommonSlot, kGalleryBackLine),
            origin + cocos2d::Vec2(kGalleryBackSize.width / 2, -kGalleryBackSize.height / 2), cocos2d::Vec2(0.5f, 0.5f))) {
        button->normalNode->addChild(label);
    }
    content->addChild(button);
    return button;
}

namespace {

// One framed box of a row with its label: origin x along the row, width,
// label position from the box's origin and anchor. The label hangs from the
// row itself, so it shows even where the data lacks the window's pictures.
void addGalleryRowBox(nsMenu::CustomButton* row, float x, float width, const std::string& text,
                      cocos2d::Vec2 labelAt, cocos2d::Vec2 anchor) {
    // Offsets count down from the row's top edge at y = 30. The number label lands at (30, 15),
    // the title at (60 + 10, 15) = (70, 15), both on the row's middle line.
    const cocos2d::Vec2 origin(x, kGalleryRowHeight);
    if (cocos2d::Node* window = createSoftKeyWindow(cocos2d::Size(width, kGalleryRowHeight), cocos2d::Color3B::WHITE)) {
        window->setPosition(origin);
        row->normalNode->addChild(window);
    }
    if (cocos2d::Label* label = createGalleryLabel(text, origin + labelAt, anchor)) row->normalNode->addChild(label);
}

}  // namespace

void GalleryListPage::buildList() {
    const ListStyle style = listStyle();
    const std::vector<Row> rows = listRows();
    const int count = static_cast<int>(rows.size());
    // Height of the whole list, not of the view: 19 rows give 570 points.
    const float innerHeight = kGalleryRowHeight * static_cast<float>(count);

    listView = cocos2d::ui::ScrollView::create();
    if (listView == nullptr) return;
    listView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    // Anchored at its top-left corner, the view reaches down from y = -58 to -268.
    listView->setAnchorPoint(cocos2d::Vec2(0, 1));
    listView->setPosition(kGalleryListOrigin);
    listView->setContentSize(kGalleryListSize);
    listView->setInnerContainerSize(cocos2d::Size(kGalleryRowWidth, innerHeight));
    listView->setScrollBarEnabled(false);
    content->addChild(listView);

    rowButtons.clear();
    for (int i = 0; i < count; ++i) {
        nsMenu::CustomButton* row = createGalleryButton(cocos2d::Size(kGalleryRowWidth, kGalleryRowHeight),
                                                        kGalleryRowHeight / 2);
        // A button that could not be made is stored as null too, so that index, row number and
        // focus id stay the same; code that reads rowButtons has to check for null.
        rowButtons.push_back(row);
        if (row == nullptr) continue;
        row->setAnchorPoint(cocos2d::Vec2(0.5f, 1.0f));
        // y grows upwards, so row 0 starts at the full inner height. With 19 rows its top is at
        // 570, and row 18 has its top at 570 - 540 = 30 and its bottom at 0.
        row->setPosition(cocos2d::Vec2(kGalleryRowWidth / 2, innerHeight - kGalleryRowHeight * static_cast<float>(i)));
        addGalleryRowBox(row, 0, kGalleryNumberBoxWidth, rows[i].left,
                         cocos2d::Vec2(kGalleryNumberBoxWidth / 2, -kGalleryRowHeight / 2), cocos2d::Vec2(0.5f, 0.5f));
        addGalleryRowBox(row, kGalleryNumberBoxWidth, kGalleryTitleBoxWidth, rows[i].title,
                         cocos2d::Vec2(kGalleryTitleInset, -kGalleryRowHeight / 2), cocos2d::Vec2(0, 0.5f));
        listView->addChild(row);
    }

    const float listTop = kGalleryListOrigin.y;
    upArrow = cocos2d::Sprite::createWithSpriteFrameName("menu/ArrowUp");
    // The same picture as the up arrow, turned by 180 degrees below.
    downArrow = cocos2d::Sprite::createWithSpriteFrameName("menu/ArrowUp");
    if (upArrow != nullptr) {
        upArrow->setPosition(cocos2d::Vec2(kGalleryArrowX, listTop - kGalleryArrowInset));
        if (upArrow->getTexture() != nullptr) upArrow->getTexture()->setAntiAliasTexParameters();
        content->addChild(upArrow);
    }
    if (downArrow != nullptr) {
        // -58 - 10 - (210 - 20) = -258, which is 10 points above the list's bottom edge at -268.
        downArrow->setPosition(cocos2d::Vec2(
            kGalleryArrowX, listTop - kGalleryArrowInset - (kGalleryListSize.height - 2 * kGalleryArrowInset)));
        downArrow->setRotation(180.0f);
        if (downArrow->getTexture() != nullptr) downArrow->getTexture()->setAntiAliasTexParameters();
        content->addChild(downArrow);
    }
    updateArrows();

    // The order of the chain sets the ids: rows 0 to count - 1, then the back tile as count.
    std::vector<nsMenu::CustomButton*> chain = rowButtons;
    chain.push_back(backButton);
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    nsMenu::linkVerticalFocusStates(*states, chain, 0, false);

    manager = nsMenu::nsInput::Manager::create();
    if (manager == nullptr) return;
    manager->setStates(std::move(states));
    const int focus = initialFocus();
    manager->setFocus(focus);
    // An initial focus outside the chain shows no finger.
    if (focus >= 0 && focus < static_cast<int>(chain.size())) showGalleryFocus(chain[focus]);
    // The back tile lies outside the list, so just a row can be scrolled to. The scroll listener
    // is not installed yet, which is why the arrows are refreshed by hand.
    if (style.scrollToInitialFocus && focus >= 0 && focus < count && rowButtons[focus] != nullptr) {
        scrollIntoView(listView, rowButtons[focus], 0.0f);
        updateArrows();
    }
    manager->setCallback([this](nsMenu::nsInput::EventType type, int id) { onInput(type, id); });
    content->addChild(manager);
    // A page that asks for this can push another manager above the list's one, as the illustration
    // viewer does.
    if (style.managerOnStack) managerStack->push(manager);

    // Installed last, so that the scrolling done while building does not reach onListScrolled and
    // pull the focus away from its initial entry.
    attachScrollBar(listView, content, kGalleryHiddenBarPosition, cocos2d::Size(0, 0),
                    [this](cocos2d::Ref* sender, cocos2d::ui::ScrollView::EventType type) {
                        onListScrolled(sender, type);
                    });
}

// A row counts as hidden when bringing it fully into view would take a scroll other than zero. A
// missing button counts as visible, so its arrow goes off. With no rows the arrows keep their
// state.
void GalleryListPage::updateArrows() {
    if (listView == nullptr || rowButtons.empty()) return;
    auto hidden = [this](nsMenu::CustomButton* row) {
        return row != nullptr && computeScrollIntoView(listView, row, 0.0f) != cocos2d::Vec2::ZERO;
    };
    if (upArrow != nullptr) upArrow->setVisible(hidden(rowButtons.front()));
    if (downArrow != nullptr) downArrow->setVisible(hidden(rowButtons.back()));
}

// Ids from the row count upwards lead to the back tile. The id must not be negative, since it
// indexes rowButtons directly; onInput checks this before it calls.
void GalleryListPage::moveFocusTo(int id) {
    if (manager == nullptr) return;
    manager->setFocus(id);
    nsMenu::CustomButton* button = id < getRowCount() ? rowButtons[id] : backButton;
    showGalleryFocus(button);
}

void GalleryListPage::onInput(nsMenu::nsInput::EventType type, int id) {
    using nsMenu::nsInput::EventType;
    if (manager == nullptr) return;
    switch (type) {
    case EventType::FocusMoved:
        playGalleryCursorSound();
        // The back tile fails the row test, so moving onto it leaves the list where it is.
        if (id >= 0 && id < getRowCount() && rowButtons[id] != nullptr) scrollIntoView(listView, rowButtons[id], 0.0f);
        updateArrows();
        break;
    case EventType::Cancel:
        playGalleryCursorSound();
        report(kBackResult);
        break;
    case EventType::Decide:
        // The row count itself is allowed, being the back tile: with 10 rows, ids 0 to 10 pass and
        // 11 is dropped.
        if (id < 0 || id > getRowCount()) return;
        if (id != manager->getFocus()) {
            // A tap on an entry without the focus only moves the focus.
            playGalleryCursorSound();
            moveFocusTo(id);
            return;
        }
        playGalleryCursorSound();
        if (id >= getRowCount()) {
            report(kBackResult);
            return;
        }
        onRowChosen(id);
        break;
    default:
        break;
    }
}

// Decides whether the focus follows a scroll. It stays put if the style forbids following, if
// nothing is focused or while the pad is navigating; otherwise galleryTouchFollowFocus names the
// entry to focus.
void GalleryListPage::onListScrolled(cocos2d::Ref*, cocos2d::ui::ScrollView::EventType type) {
    if (type != cocos2d::ui::ScrollView::EventType::CONTAINER_MOVED) return;
    if (!listStyle().dragMovesFocus) {
        updateArrows();
        return;
    }
    if (manager == nullptr) return;
    const int focus = manager->getFocus();
    if (focus < 0) return;
    if (padNavigationActive != 0) {
        // The pad moves the focus itself; the list only follows it.
        updateArrows();
        return;
    }
    // The function handed over tells how far the list would have to scroll vertically to show row
    // n in full; 0 means that the row is in view or has no button.
    const int target = galleryTouchFollowFocus(focus, getRowCount(), [this](int n) {
        return rowButtons[n] != nullptr ? computeScrollIntoView(listView, rowButtons[n], 0.0f).y : 0.0f;
    });
    // Sound and focus change happen just when the target differs, so the many move events of one
    // drag do not repeat them.
    if (target != focus) {
        playGalleryCursorSound();
        moveFocusTo(target);
    }
    updateArrows();
}

int GalleryListPage::getFocusedItem() const { return manager != nullptr ? manager->getFocus() : -1; }

void GalleryListPage::report(int result) {
    if (resultCallback) resultCallback(result);
}
