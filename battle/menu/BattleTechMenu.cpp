/*
 * Builds the tech list of one member and keeps its rows, cursor and page tabs in step with the
 * battle state. Opening only notes the member and defers the build, which fills the entries first
 * and then hangs names, costs and tabs on the rows made from them. An entry's index is also its
 * row number and its focus number, while the page arrays are indexed by page, 0 to 2. Tab clicks
 * and the L and R keys meet in one jump routine, and a per-frame update repaints rows whose
 * usability changed.
 */
#include "battle/menu/BattleTechMenu.h"

#include <cstdio>
#include <new>

#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattlePanelRules.h"
#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "ui/widgets/ButtonGlyph.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace nsBattleListMenu {

namespace {

const cocos2d::Vec2 kTechNamePosition(16.0f, 26.0f);
constexpr float kTechFontSize = 12.0f;
// With the step of 36 the cost columns end at x 48, 84 and 120, and their icons start 32 points
// earlier, at 16, 52 and 88.
constexpr float kFirstCostX = 48.0f;   // right edge of the first cost label
constexpr float kCostColumnStep = 36.0f;
constexpr float kIconOffsetX = -32.0f;  // the icon's top-left, from the cost's x
constexpr float kIconTop = -16.0f;
constexpr float kCostLabelY = -24.0f;
const cocos2d::Vec2 kCostGroupPosition(0.0f, 36.0f);
// Page tabs in the list node: 68 points apart, their tops at -184.
constexpr float kTabStep = 68.0f;
constexpr float kTabTop = -184.0f;
// Words of a tech record the rows read.
constexpr int kRowCostWord = 3;
constexpr int kRowMembersWord = 7;
// Tested as a bit, so a cost word of 128 to 255 counts as a member who takes no part, not as a
// cost.
constexpr int kRowCostNotTaking = 0x80;
// The cost columns: the listed member first, the others in rising order.
constexpr int kMemberOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};

// Pages count from 0 but the frames from 1: page 0 with "On" gives "battle/Ninzuu1On".
std::string tabFrameName(int page, const char* look) {
    char name[40];
    std::snprintf(name, sizeof(name), "battle/Ninzuu%d%s", page + 1, look);
    return name;
}

}  // namespace

BattleTechMenu* BattleTechMenu::create() {
    auto* menu = new (std::nothrow) BattleTechMenu();
    if (menu != nullptr && menu->init()) {
        // The menu is autoreleased, so the caller has to add it to a parent or retain it to keep
        // it.
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void BattleTechMenu::open(int listedMember, int cursorArgument) {
    member = listedMember;
    openFlag = 1;
    runLater([this, cursorArgument] {
        // The cursor argument is captured by value, but the member is read from the field when the
        // build runs.
        if (openFlag == 1) build(cursorArgument);
    });
}

void BattleTechMenu::buildEntries() {
    if (gameWork == nullptr) {
        entries.clear();
        return;
    }
    buildBattleTechEntries(*gameWork, member, entries, pageFirst);
}

bool BattleTechMenu::isSelectable(int index) const {
    return index >= 0 && index < itemCount() && entries[static_cast<size_t>(index)].usable == 1;
}

// Reads the page from the live tech record, where a count of 3 members means page 2. The upper end
// is not checked here because buildBattleTechEntries only admits entries whose page is 0 to 2;
// callers take a negative result as "no page" and do nothing.
int BattleTechMenu::pageOf(int index) const {
    if (gameWork == nullptr || index < 0 || index >= itemCount() || member < 0 || member > 2) return -1;
    const int slot = entries[static_cast<size_t>(index)].slot;
    if (slot < 0 || slot >= BattleData::kTechEntries) return -1;
    return gameWork->battleData.techEntry(member, slot)[kRowMembersWord] - 1;
}

// The order matters: the old list is closed before its pointers are replaced, the entries are
// filled before anything asks itemCount(), and the cursor moves last because that repaints rows
// and tabs, which must exist by then.
void BattleTechMenu::build(int cursorArgument) {
    close();
    buildEntries();
    buildList(cursorArgument);
    const BattleWorkRecord* work = gameWork != nullptr ? &gameWork->battleData.work : nullptr;
    for (int i = 0; i < itemCount(); ++i) {
        nsMenu::CustomButton* row = rowButton(i);
        if (row == nullptr) continue;
        const BattleTechEntry& entry = entries[static_cast<size_t>(i)];
        const cocos2d::Color3B colour = entry.usable == 1 ? cocos2d::Color3B::WHITE : cocos2d::Color3B::GRAY;
        cocos2d::Label* name = createShadowLabel(kTechNamePosition, techEntryText(ownerMenu, entry.techId),
                                                 cocos2d::Vec2(0.0f, 0.5f), kTechFontSize);
        name->setColor(colour);
        row->addChild(name, 0, kNameTag);
        // The member indexes kMemberOrder below, so outside 0 to 2, or without a battle state, the
        // row keeps its name alone.
        if (work == nullptr || member < 0 || member > 2) continue;
        float x = kFirstCostX;
        for (int j = 0; j < kPages; ++j) {
            const int u = kMemberOrder[member][j];
            const int32_t cost = gameWork->battleData.techEntry(member, entry.slot)[kRowCostWord + u];
            // Skipping leaves x where it is, so the costs close up without gaps. For member 1 with
            // position 0 taking no part, position 1 stands at x 48 and position 2 at 84, yet their
            // group tags are 1003 and 1005 because the tag follows j.
            if ((cost & kRowCostNotTaking) != 0) continue;
            cocos2d::Node* group = cocos2d::Node::create();
            group->setPosition(kCostGroupPosition);
            char iconName[24];
            // The icon goes by the character id in the unit's record, not by the party position u.
            std::snprintf(iconName, sizeof(iconName), "menu/chricon%d", battlepanel::memberCharacter(*work, u));
            // A character without an icon frame shows its cost alone.
            if (cocos2d::Sprite* icon = createFrameSprite(iconName)) {
                icon->setAnchorPoint(cocos2d::Vec2(0.0f, 1.0f));
                icon->setPosition(x + kIconOffsetX, kIconTop);
                group->addChild(icon, 0, kMemberIconTag);
            }
            cocos2d::Label* label =
                createShadowLabel(cocos2d::Vec2(x, kCostLabelY), intToString(cost), cocos2d::Vec2(1.0f, 0.5f), kTechFontSize);
            label->setColor(colour);
            group->addChild(label, 0, kCostLabelTag);
            row->addChild(group, 0, kCostGroupTag + j);
            x += kCostColumnStep;
        }
    }
    buildTabs();
    returnButton = createListReturnButton(this);
    moveCursor(cursorArgument);
    scheduleUpdate();
}

// A page without entries gets the "Disable" frame and no pressed look. Its click listener is
// attached all the same, and onTabClicked turns the click away because pageFirst is negative.
void BattleTechMenu::buildTabs() {
    for (int n = 0; n < kPages; ++n) {
        const bool filled = pageFirst[n] >= 0;
        nsMenu::CustomButton* tab = filled ? createFrameButton(tabFrameName(n, "Off"), tabFrameName(n, "On"))
                                           : createFrameButton(tabFrameName(n, "Disable"), "");
        if (tab == nullptr) continue;
        tab->setPosition(cocos2d::Vec2(kTabStep * static_cast<float>(n), kTabTop));
        tab->addClickEventListener([this, n](cocos2d::Ref*) { onTabClicked(n); });
        listNode->addChild(tab);
        pageTabs[n] = tab;
    }
}

// Grey wins over the focus colour, so an unusable row stays grey even under the cursor.
void BattleTechMenu::refreshRow(int index) {
    nsMenu::CustomButton* row = rowButton(index);
    if (row == nullptr || index < 0 || index >= itemCount()) return;
    cocos2d::Color3B colour = cocos2d::Color3B::WHITE;
    if (entries[static_cast<size_t>(index)].usable != 1) {
        colour = cocos2d::Color3B::GRAY;
    } else if (inputManager != nullptr && inputManager->getFocus() == index) {
        colour = cocos2d::Color3B::BLACK;
    }
    // A missing node gives a null cast and is passed over, which covers the cost columns that were
    // skipped. The colour has to be set before the shadow, which is chosen from it.
    auto paint = [&colour](cocos2d::Node* node) {
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (label == nullptr) return;
        label->setColor(colour);
        applyListLabelShadow(label);
    };
    paint(row->getChildByTag(kNameTag));
    for (int j = 0; j < kPages; ++j) {
        if (cocos2d::Node* group = row->getChildByTag(kCostGroupTag + j)) paint(group->getChildByTag(kCostLabelTag));
    }
}

// The old row only loses its black if the input focus has already left it, since refreshRow
// compares with the focus and not with the cursor field; jumpToEntry therefore sets the focus
// first.
void BattleTechMenu::moveCursor(int index) {
    const int old = cursor;
    refreshRow(old);
    refreshRow(index);
    BattleListMenuBase::moveCursor(index);
    updateTabs(index);
}

void BattleTechMenu::updateTabs(int index) {
    const int page = pageOf(index);
    if (page < 0) return;
    for (int n = 0; n < kPages; ++n) {
        // Tabs of empty pages are left out so that they keep their disabled frame.
        if (pageFirst[n] < 0 || pageTabs[n] == nullptr) continue;
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(pageTabs[n]->normalNode);
        cocos2d::SpriteFrame* frame =
            cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(tabFrameName(n, n == page ? "On" : "Off"));
        if (sprite != nullptr && frame != nullptr) sprite->setSpriteFrame(frame);
    }
}

// Uses inputManager unchecked; both callers have returned already if it is null.
void BattleTechMenu::jumpToEntry(int t) {
    inputManager->setFocus(t);
    playCursorSound();
    scrollToRow(t);
    moveCursor(t);
    report(EventType::cursorMoved, t);
}

void BattleTechMenu::changePage(int keyEvent) {
    int direction = 0;
    if (keyEvent == static_cast<int>(nsMenu::nsInput::KeyEvent::L)) direction = -1;
    if (keyEvent == static_cast<int>(nsMenu::nsInput::KeyEvent::R)) direction = 1;
    if (direction == 0 || inputManager == nullptr) return;
    const int page = pageOf(inputManager->getFocus());
    if (page < 0) return;
    int q = page;
    for (int step = 0; step < kPages; ++step) {
        // Adding kPages keeps the sum from going negative: L on page 0 gives (0 - 1 + 3) % 3 = 2.
        // Empty pages are stepped over, and with no other filled page the third step is back at
        // the start, where nothing happens.
        q = (q + direction + kPages) % kPages;
        if (pageFirst[q] >= 0) break;
    }
    if (q == page) return;
    jumpToEntry(pageFirst[q]);
}

void BattleTechMenu::onTabClicked(int page) {
    if (inputManager == nullptr || page < 0 || page >= kPages || pageFirst[page] < 0) return;
    if (pageOf(inputManager->getFocus()) < 0) return;
    const int t = pageFirst[page];
    // Only the page's first entry is refused as already reached; from further down the same page,
    // its tab goes back to the top.
    if (t == inputManager->getFocus()) return;
    jumpToEntry(t);
}

void BattleTechMenu::update(float) {
    if (gameWork == nullptr) return;
    // The usability test reads battle state that the logic thread changes, so with an owner it
    // runs only while the logic is parked.
    if (ownerMenu != nullptr && !ownerMenu->logicParked()) return;
    for (int i = 0; i < itemCount(); ++i) {
        BattleTechEntry& entry = entries[static_cast<size_t>(i)];
        const uint8_t usable = isBattleTechEntryUsable(*gameWork, entry.techId, entry.slot) ? 1 : 0;
        if (usable == entry.usable) continue;
        entry.usable = usable;
        refreshRow(i);
    }
}

void BattleTechMenu::setButtonsEnabled(bool enabled) {
    BattleListMenuBase::setButtonsEnabled(enabled);
    for (nsMenu::CustomButton* tab : pageTabs) {
        if (tab != nullptr) tab->setEnabled(enabled);
    }
    if (returnButton != nullptr) returnButton->setEnabled(enabled);
}

void BattleTechMenu::close() {
    // These are plain pointers to nodes that this class never releases; nulling them makes
    // setButtonsEnabled and updateTabs skip them once the list is closed.
    for (nsMenu::CustomButton*& tab : pageTabs) tab = nullptr;
    returnButton = nullptr;
    BattleListMenuBase::close();
}

}  // namespace nsBattleListMenu

void applyListLabelShadow(cocos2d::Label* label) {
    if (label == nullptr) return;
    // The choice rests on the label's present colour, so this must be called again after each
    // recolouring; a row that loses the focus gets its shadow back that way.
    const cocos2d::Color3B colour = label->getColor();
    if (colour == cocos2d::Color3B::BLACK) {
        label->disableEffect();
    } else {
        label->enableShadow(cocos2d::Color4B::BLACK, cocos2d::Size(1.0f, -1.0f), 0);
    }
}
