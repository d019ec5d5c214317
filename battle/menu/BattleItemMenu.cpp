/*
 * Builds and runs the battle's item list on top of the shared two-column list. open() delays
 * build(), which clears the old list, refills entries, has the base lay out the rows, then adds
 * labels, header and return button and paints the cursor. The order matters: the row count comes
 * from entries, and labels need rows to hang on. L and R reach changePage(), which works from the
 * top row in view rather than from the cursor.
 */
#include "battle/menu/BattleItemMenu.h"

#include <cmath>
#include <new>

#include "battle/menu/BattleMenuText.h"
#include "battle/menu/BattleTechMenu.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsBattleListMenu {

namespace {

const cocos2d::Vec2 kItemNamePosition(16.0f, 19.0f);
// Used with a right-middle anchor, so the number ends at x 219 and grows to the left as it gains
// digits.
const cocos2d::Vec2 kItemCountPosition(219.0f, 19.0f);
constexpr float kItemFontSize = 12.0f;
// The header frame: two half frames, the second mirrored, with the header
// line of the battle message file on them.
const cocos2d::Vec2 kHalfFrameLeft(188.5f, -184.0f);
const cocos2d::Vec2 kHalfFrameRight(234.0f, -184.0f);
const cocos2d::Vec2 kHeaderPosition(234.0f, -196.5f);
constexpr int kBattleTextKind = 6;
constexpr int kItemHeaderLine = 3;

// Rows of unusable items have no labels and an out-of-range index has no row; the null tests cover
// both, since dynamic_cast of null gives null.
void paintItemLabel(cocos2d::Node* row, int tag, const cocos2d::Color3B& colour) {
    if (row == nullptr) return;
    auto* label = dynamic_cast<cocos2d::Label*>(row->getChildByTag(tag));
    if (label == nullptr) return;
    label->setColor(colour);
    applyListLabelShadow(label);
}

}  // namespace

BattleItemMenu* BattleItemMenu::create() {
    auto* menu = new (std::nothrow) BattleItemMenu();
    if (menu != nullptr && menu->init()) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void BattleItemMenu::open(int cursorArgument) {
    openFlag = 1;
    // openFlag is read again when the delayed call runs, so changing it in between cancels the
    // build.
    runLater([this, cursorArgument] {
        if (openFlag == 1) build(cursorArgument);
    });
}

void BattleItemMenu::buildEntries() {
    if (gameWork == nullptr) {
        entries.clear();
        return;
    }
    buildBattleItemEntries(*gameWork, entries);
}

bool BattleItemMenu::isSelectable(int index) const {
    return index >= 0 && index < itemCount() && entries[static_cast<size_t>(index)].usable == 1;
}

void BattleItemMenu::build(int cursorArgument) {
    close();
    buildEntries();
    buildList(cursorArgument);
    for (int i = 0; i < itemCount(); ++i) {
        const BattleItemEntry& entry = entries[static_cast<size_t>(i)];
        nsMenu::CustomButton* row = rowButton(i);
        if (row == nullptr || entry.usable != 1) continue;
        cocos2d::Label* name = createShadowLabel(kItemNamePosition, itemEntryText(ownerMenu, entry.itemId),
                                                 cocos2d::Vec2(0.0f, 0.5f), kItemFontSize);
        row->addChild(name, 0, kNameTag);
        cocos2d::Label* count =
            createShadowLabel(kItemCountPosition, intToString(entry.count), cocos2d::Vec2(1.0f, 0.5f), kItemFontSize);
        row->addChild(count, 0, kCountTag);
    }
    buildDecorations();
    moveCursor(cursorArgument);
}

void BattleItemMenu::buildDecorations() {
    for (const cocos2d::Vec2& at : {kHalfFrameLeft, kHalfFrameRight}) {
        cocos2d::Sprite* half = createFrameSprite("battle/SectionHalfFrame");
        if (half == nullptr) continue;
        half->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
        half->setPosition(at);
        half->setFlippedX(at == kHalfFrameRight);
        listNode->addChild(half);
    }
    listNode->addChild(createShadowLabel(kHeaderPosition, battleMessageText(kBattleTextKind, kItemHeaderLine),
                                         cocos2d::Vec2(0.5f, 0.5f), kItemFontSize));
    returnButton = createListReturnButton(this);
}

void BattleItemMenu::moveCursor(int index) {
    for (int tag : {kNameTag, kCountTag}) {
        // The old row is painted before the new one, so a move onto the same index ends black. The
        // base call must come last, because it overwrites cursor, which still names the old row
        // here.
        paintItemLabel(rowButton(cursor), tag, cocos2d::Color3B::WHITE);
        paintItemLabel(rowButton(index), tag, cocos2d::Color3B::BLACK);
    }
    BattleListMenuBase::moveCursor(index);
}

int BattleItemMenu::topShownEntry() const {
    // From the last row up, the first row that sticks out above the view
    // has the top shown row below it; row 0 is tested like the others.
    const int n = itemCount();
    // (n - 1) & ~1 is the left entry of the last row: 6 for both 7 and 8 entries. With 10 entries
    // and the second row on top, 8, 6, 4 and 2 pass, 0 sticks out, and the result is 2. An empty
    // list skips the loop.
    for (int s = n > 1 ? (n - 1) & ~1 : 0; s >= 0 && s < n; s -= 2) {
        cocos2d::Node* row = rowButton(s);
        // trunc drops offsets below one point, so a row cut by a mere fraction still counts as
        // shown.
        if (row != nullptr && std::trunc(computeScrollIntoView(scrollView, row, 0.0f).y) > 0.0f) return s + 2;
    }
    return 0;
}

void BattleItemMenu::changePage(int keyEvent) {
    int delta = 0;
    if (keyEvent == static_cast<int>(nsMenu::nsInput::KeyEvent::L)) delta = -kPageStep;
    if (keyEvent == static_cast<int>(nsMenu::nsInput::KeyEvent::R)) delta = kPageStep;
    if (delta == 0 || inputManager == nullptr) return;
    // With 10 entries and entry 0 on top, R aims at 6 but is held at the last full page: cursor 4,
    // shown 8. Scrolling entry 8 into view brings up the page that starts at 4.
    const BattleItemPage page = battleItemPageStep(itemCount(), topShownEntry(), delta);
    inputManager->setFocus(page.cursor);
    playCursorSound();
    if (page.shown >= 0) {
        if (cocos2d::Node* row = rowButton(page.shown)) scrollIntoView(scrollView, row, 0.0f);
    }
    moveCursor(page.cursor);
    report(EventType::cursorMoved, page.cursor);
}

void BattleItemMenu::setButtonsEnabled(bool enabled) {
    BattleListMenuBase::setButtonsEnabled(enabled);
    if (returnButton != nullptr) returnButton->setEnabled(enabled);
}

void BattleItemMenu::close() {
    // The button is a child of the list node, which the base empties next; clearing the pointer
    // first keeps setButtonsEnabled() from using a removed button.
    returnButton = nullptr;
    BattleListMenuBase::close();
}

}  // namespace nsBattleListMenu
