// The classic equipment editor's input: the slot list, the candidate list
// with its commit, the finger, the comparison and the help texts.
#include "menu/MenuSoundKinds.h"
#include "menu/pages/classic/CharaEquipManager.h"

#include <cmath>
#include <string>

#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "core/state/EquippedItem.h"
#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/ListView.h"
#include "menu/pages/ItemPageKit.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/ItemIcon.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/ParameterLabel.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;
using nsInput::KeyEvent;

// Font size shared by the comparison captions and the names and counts of the candidate rows.
constexpr float kCeiFontSize = 12.0f;
constexpr int kCeiCandidateTitleLine = 65;  // + slot: the right window's title
constexpr int kCeiWeaponPowerLine = 123;    // "attack" before a weapon's power
constexpr int kCeiArmourPowerLine = 124;    // "defence" before a helmet's or armour's power
constexpr int kCeiWeaponSlot = 0;
constexpr int kCeiAccessorySlot = 3;

// The candidate list in the group, its scroll bar, its rows.
const Rect kCeiCandidateArea(260, -154, 175, 144);
const Rect kCeiCandidateScrollBar(460, -156, 10, 144);
constexpr float kCeiCandidateIconX = 12.0f;
constexpr float kCeiCandidateIconRise = 8.0f;
constexpr float kCeiCandidateNameX = 30.0f;
constexpr float kCeiCandidateCountX = 160.0f;

// Finger places: x, and the drop from a row's place in its list.
constexpr float kCeiFingerSlotX = 20.0f;
// Subtracted from a row's y after the list's scroll offset is added, so the finger, which is
// placed outside the list, stays level with a scrolled row.
constexpr float kCeiFingerSlotDrop = 292.0f;
constexpr float kCeiFingerCandidateX = 258.0f;
constexpr float kCeiFingerCandidateDrop = 290.0f;
const Vec2 kCeiFingerCandidateStart(258, -164);

// Comparison captions ("menu" lines) and the separators beside them.
struct CeiCaption {
    int line;
    Vec2 position;
};
// The x of a caption also decides its separator: addComparisonCaptions gives those at 10 the left
// one and those at 132 the right one.
const CeiCaption kCeiCaptions[7] = {{51, Vec2(10, -22)},  {52, Vec2(132, -22)}, {53, Vec2(10, -36)},
                                    {54, Vec2(132, -36)}, {55, Vec2(10, -50)},  {56, Vec2(132, -50)},
                                    {57, Vec2(10, -64)}};
constexpr float kCeiLeftSeparatorX = 86.0f;
constexpr float kCeiRightSeparatorX = 196.0f;
constexpr float kCeiRightColumnX = 132.0f;
constexpr float kCeiPowerRowY = -8.0f;  // attack and defence: icons and separators
const Vec2 kCeiAttackIcon(10, -8);
const Vec2 kCeiDefenceIcon(130, -8);
constexpr int kCeiAttackIconNumber = 19;
constexpr int kCeiDefenceIconNumber = 20;

// The compared values: place (in the parameter window, or in the frames
// container over the status frame's max HP), cap (0 none), the record's
// status value now (-1: max HP) and the status block value after the change.
struct CeiParameter {
    Vec2 position;
    bool overFrame;
    int cap;
    int statusNow;
    int blockAfter;
};
// A marker, not an index: refreshComparison tests for it before it reads the status values, since
// -1 must not reach that lookup.
constexpr int kCeiMaxHp = -1;
// Row i here belongs to parameterLabels[i]: createComparisonLabels fills the labels in this order,
// and refreshComparison and showComparison read the table by the same index, so rows can move only
// as whole entries. The status block holds max HP at 0 and the rest one place later than the
// record does, which is why blockAfter is statusNow + 1 in each row, max HP included (-1 and 0).
const CeiParameter kCeiParameters[CharaEquipManager::kParameterCount] = {
    {Vec2(116, -22), false, 99, 0, 1}, {Vec2(226, -22), false, 99, 4, 5}, {Vec2(116, -36), false, 16, 2, 3},
    {Vec2(226, -36), false, 99, 3, 4}, {Vec2(116, -50), false, 99, 5, 6}, {Vec2(226, -50), false, 99, 1, 2},
    {Vec2(116, -64), false, 99, 6, 7}, {Vec2(116, -8), false, 0, 7, 8},   {Vec2(226, -8), false, 0, 8, 9},
    {Vec2(201, -25), true, 0, kCeiMaxHp, 0},
};
// The classic comparison colours: green for higher, grey for lower.
constexpr bool kCeiClassicColours = true;

CommonData& ceiCommon() { return gameWork->commonData; }

// A row's y within the list plus the inner container's scroll offset, so a row at 200 in a
// container moved by -60 gives 140. A missing list or row gives 0, which callers can't tell from a
// real height.
float ceiRowTop(MenuListView* view, int i) {
    cocos2d::Node* item = view != nullptr ? view->getItem(i) : nullptr;
    if (item == nullptr) return 0;
    return item->getPositionY() + view->listView->getInnerContainerPosition().y;
}

}  // namespace

// Slots 0 to 2 get the power in front of the description; the accessory slot and out of range
// slots get the description alone. The power is looked up by an id rebuilt from the slot's kind,
// shifted up by 12 bits, and the item's index: kind 2 with index 5 gives 8192 + 5 = 8197.
std::string equipSummaryText(const CommonData& common, int s, int32_t id) {
    const std::string description = getItemMesText(nsEquip::slotTextLine(s, id));
    if (s < 0 || s >= kCeiAccessorySlot) return description;
    // The power of the slot's kind at the item's index: an empty slot reads
    // the first record of its own kind.
    const int32_t inKind = (nsEquip::itemKindOfScreenSlot(s) << 12) | itemIndex(id);
    const int line = s == kCeiWeaponSlot ? kCeiWeaponPowerLine : kCeiArmourPowerLine;
    return menuLine(line) + std::to_string(nsEquip::equipPower(common, inKind)) + "  " + description;
}

void CharaEquipManager::addComparisonCaptions(cocos2d::Node* window) {
    const std::string separator = captionSeparator();
    auto add = [window](const Vec2& at, const std::string& text) {
        if (cocos2d::Label* label = createShadowLabel(at, text, Vec2(0, 1), kCeiFontSize)) window->addChild(label);
    };
    for (const CeiCaption& caption : kCeiCaptions) {
        add(caption.position, menuLine(caption.line));
        // The test is strict, so a caption exactly at the right column's x of 132 counts as right
        // and takes the separator at 196.
        const float x = caption.position.x < kCeiRightColumnX ? kCeiLeftSeparatorX : kCeiRightSeparatorX;
        add(Vec2(x, caption.position.y), separator);
    }
    // The power row has icons instead of captions, drawn by createComparisonLabels, so the loop
    // above does not reach it and its two separators are added by hand.
    add(Vec2(kCeiLeftSeparatorX, kCeiPowerRowY), separator);
    add(Vec2(kCeiRightSeparatorX, kCeiPowerRowY), separator);
}

// Builds the labels in table order and then fills them through refreshComparison. If one can't be
// created, the list stays shorter than kParameterCount, and refreshComparison refuses to work on
// it.
void CharaEquipManager::createComparisonLabels(cocos2d::Node* window) {
    addItemIcon(window, kCeiAttackIcon, kCeiAttackIconNumber);
    addItemIcon(window, kCeiDefenceIcon, kCeiDefenceIconNumber);
    // These are plain pointers to labels owned by the nodes they are added to, so entries from an
    // earlier build must go before new ones are stored.
    parameterLabels.clear();
    for (const CeiParameter& spec : kCeiParameters) {
        ParameterLabel* label = ParameterLabel::create(spec.cap);
        if (label == nullptr) return;  // all ten or the comparison stays empty
        label->setPosition(spec.position);
        (spec.overFrame ? framesContainer : window)->addChild(label);
        parameterLabels.push_back(label);
    }
    refreshComparison();
}

// Puts the comparison back to its neutral state: each label gets the character's present value
// both as reference and as compared value. This also wipes a preview left by showComparison, which
// the cancel path relies on.
void CharaEquipManager::refreshComparison() {
    const int c = character();
    if (c < 0 || parameterLabels.size() != static_cast<size_t>(kParameterCount)) return;
    CharaData& chara = ceiCommon().characters[c];
    for (int i = 0; i < kParameterCount; ++i) {
        const CeiParameter& spec = kCeiParameters[i];
        const int value = spec.statusNow == kCeiMaxHp ? chara.maxHp() : chara.status()[spec.statusNow];
        ParameterLabel* label = parameterLabels[static_cast<size_t>(i)];
        label->setReference(value);
        label->setCompared(value, kCeiClassicColours);
    }
}

// Previews candidate r, an index into candidates and not an item id. Only the compared values
// change; the references stay as refreshComparison last set them. The help text at the end follows
// focusedCandidate rather than r, so callers set that field to r first.
void CharaEquipManager::showComparison(int r) {
    const int c = character();
    if (c < 0 || r < 0 || r >= static_cast<int>(candidates.size())) return;
    StatusBlock block;
    ceiCommon().calcEquipStatus(c, candidates[static_cast<size_t>(r)].id, block, false);
    for (size_t i = 0; i < parameterLabels.size(); ++i) {
        parameterLabels[i]->setCompared(block.v[kCeiParameters[i].blockAfter], kCeiClassicColours);
    }
    showCandidateSummary();
}

// Reads the item id cached in slots, so after a change of equipment refreshSlotRow has to run
// before this or the old piece is described.
void CharaEquipManager::showSlotSummary(int s) {
    if (statusBar == nullptr || s < 0 || s >= nsEquip::kScreenSlots) return;
    statusBar->setMessage(equipSummaryText(ceiCommon(), s, slots[s].itemId), false);
}

// An index outside the candidates, as with an empty list, leaves the bar's last message standing.
void CharaEquipManager::showCandidateSummary() {
    if (statusBar == nullptr || focusedCandidate < 0 || focusedCandidate >= static_cast<int>(candidates.size())) return;
    statusBar->setMessage(
        equipSummaryText(ceiCommon(), candidateSlot, candidates[static_cast<size_t>(focusedCandidate)].id), false);
}

// Brings one slot row in line with the record, then resets the comparison, so it serves after a
// commit as well as after a cancelled preview.
void CharaEquipManager::refreshSlotRow(int s) {
    const int c = character();
    if (c < 0 || s < 0 || s >= nsEquip::kScreenSlots) return;
    // The screen's slot order differs from the record's (armour before
    // helmet): ask by item kind.
    slots[s].itemId = getEquippedItemId(c, nsEquip::itemKindOfScreenSlot(s));
    // The id above is stored even when the row has no label, because showSlotSummary works from
    // the id alone.
    if (slots[s].nameLabel != nullptr) slots[s].nameLabel->setString(itemNameOf(slots[s].itemId));
    refreshComparison();
}

// Replaces the candidate list for slot s. It returns false with candidateList null when there is
// nothing to offer or the view can't be made; by then the title and candidates already belong to
// the new slot. A new list starts paused, as a mere preview beside the slot list, until
// onSlotListInput hands it the input.
bool CharaEquipManager::buildCandidateList(int s) {
    candidateSlot = s;
    candidates = nsEquip::makeEquipCandidates(ceiCommon(), character(), s);
    if (candidateTitle != nullptr) candidateTitle->setString(menuLine(kCeiCandidateTitleLine + s));
    if (candidateList != nullptr) {
        candidateList->removeFromParent();
        // Cleared at once because the early returns below would otherwise leave a pointer to a
        // removed view; the handlers and updateFinger test it for null.
        candidateList = nullptr;
    }
    if (candidates.empty()) return false;
    MenuListView* view = MenuListView::create();
    if (view == nullptr) return false;
    view->initList(static_cast<int>(candidates.size()), kCeiCandidateArea, nullptr);
    view->addScrollBar(kCeiCandidateScrollBar);
    const int c = character();
    for (int i = 0; i < view->itemCount; ++i) {
        CustomButton* button = view->getButton(i);
        // A row without a button is left undrawn but still counts, so row i keeps matching
        // candidates[i].
        if (button == nullptr) continue;
        const ItemSlot& entry = candidates[static_cast<size_t>(i)];
        const float middle = button->getContentSize().height / 2;
        // The icon depends on the slot and the character, not on the entry, so the rows of one
        // list share it.
        addItemIcon(button, Vec2(kCeiCandidateIconX, middle + kCeiCandidateIconRise), nsEquip::slotIcon(s, c));
        if (cocos2d::Label* name =
                createShadowLabel(Vec2(kCeiCandidateNameX, middle), itemNameOf(entry.id), Vec2(0, 0.5f), kCeiFontSize)) {
            button->addChild(name);
        }
        // Anchored at its right edge, so counts of one and two digits both end at x 160.
        if (cocos2d::Label* count = createShadowLabel(Vec2(kCeiCandidateCountX, middle), std::to_string(entry.count),
                                                      Vec2(1, 0.5f), kCeiFontSize)) {
            button->addChild(count);
        }
    }
    view->manager->paused = true;
    view->manager->setCallback([this](EventType type, int id) { onCandidateListInput(type, id); });
    group->addChild(view);
    candidateList = view;
    return true;
}

// Common way out for cancel and the two shoulder keys. The selection goes back to the first slot
// before the owner is told.
void CharaEquipManager::leaveFor(int result) {
    playMenuSound(kMenuCursorSound);
    selectedSlot = 0;
    report(result);
}

// Handles the slot list while busy is false. A decide on the focused row passes control to the
// candidate list; a decide on another row only selects it and previews its candidates.
void CharaEquipManager::onSlotListInput(EventType type, int id) {
    if (busy || slotList == nullptr) return;
    nsInput::Manager* manager = slotList->manager;
    switch (type) {
    case EventType::Decide:
        if (id == manager->getFocus()) {
            playMenuSound(kMenuCursorSound);
            selectedSlot = id;
            // With no candidates the slot list keeps the input: busy and the pause flags are still
            // untouched here.
            if (!buildCandidateList(id)) return;
            // From here until a cancel or finishCandidateChoice the candidate list has the input.
            // Pausing one manager and releasing the other keeps a key from reaching both, and busy
            // makes each handler ignore events meant for the other phase.
            busy = true;
            manager->paused = true;
            candidateList->manager->setFocus(0);
            candidateList->manager->paused = false;
            focusedCandidate = 0;
            if (finger != nullptr) {
                finger->setPosition(kCeiFingerCandidateStart);
                // Hidden on purpose: the next updateFinger call in this phase only makes it
                // visible at the start place, and later calls move it to the row.
                finger->setVisible(false);
            }
            showCandidateSummary();
            showComparison(0);
            return;
        }
        playMenuSound(kMenuCursorSound);
        selectedSlot = id;
        buildCandidateList(id);
        showSlotSummary(id);
        break;
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        selectedSlot = id;
        buildCandidateList(id);
        showSlotSummary(id);
        // The list's own listener is told only when scrollToItem returns true.
        if (slotList->scrollToItem(id) && slotList->onFocusChanged) slotList->onFocusChanged(id);
        break;
    case EventType::Cancel:
        leaveFor(kResultBack);
        break;
    case EventType::OtherKey:
        if (id == static_cast<int>(KeyEvent::L)) {
            leaveFor(kResultPrevious);
            return;
        }
        if (id == static_cast<int>(KeyEvent::R)) {
            leaveFor(kResultNext);
            return;
        }
        break;
    }
    updateFinger();
}

// Handles the candidate list while busy is true. Deciding on the focused row commits it, deciding
// on another row moves the focus there, and cancel returns to the slot list with the comparison
// restored.
void CharaEquipManager::onCandidateListInput(EventType type, int id) {
    if (!busy || candidateList == nullptr) return;
    MenuListView* view = candidateList;
    switch (type) {
    case EventType::Decide:
        if (id == view->manager->getFocus()) {
            // The id indexes candidates in the commit below, so it is checked before anything
            // changes.
            if (id < 0 || id >= static_cast<int>(candidates.size())) return;
            playMenuSound(kMenuCursorSound);
            focusedCandidate = id;
            // The piece taken off must find room in the inventory; when it
            // cannot, nothing changes and the list keeps the input.
            if (!nsEquip::commitEquip(ceiCommon(), character(), candidateSlot, candidates[static_cast<size_t>(id)].id)) {
                return;
            }
            // Has to follow the commit, since it reads the worn item back from the record and
            // makes it the new reference of the comparison.
            refreshSlotRow(candidateSlot);
            view->manager->paused = true;
            // finishCandidateChoice removes this very list, whose manager is still inside this
            // callback, so the rebuild waits for the next frame. Until then busy stays true and
            // both managers are paused, so a second decide can't commit again.
            runNextFrame(this, [this]() { finishCandidateChoice(); });
            return;
        }
        playMenuSound(kMenuCursorSound);
        focusedCandidate = id;
        showComparison(id);
        // Without this, updateFinger below would find the manager on the old row and set
        // focusedCandidate back to it.
        view->manager->setFocus(id);
        view->scrollToItem(id);
        break;
    case EventType::FocusMoved:
        playMenuSound(kMenuCursorSound);
        focusedCandidate = id;
        showComparison(id);
        if (view->scrollToItem(id) && view->onFocusChanged) view->onFocusChanged(id);
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        // Cleared before updateFinger runs, so that the finger goes back to the slot list's row.
        busy = false;
        if (slotList != nullptr) slotList->manager->paused = false;
        view->manager->paused = true;
        focusedCandidate = 0;
        showSlotSummary(candidateSlot);
        updateFinger();
        // Nothing was equipped; the call is made for the comparison, which still shows the
        // candidate last previewed.
        refreshSlotRow(candidateSlot);
        return;
    case EventType::OtherKey: break;
    }
    updateFinger();
}

// Second half of a commit, one frame later. The slot's cached id is already fresh from
// refreshSlotRow, so the help text names the new piece. The result of the rebuild doesn't matter,
// as the input returns to the slot list even when no candidates remain.
void CharaEquipManager::finishCandidateChoice() {
    showSlotSummary(candidateSlot);
    // The inventory has changed: the piece just put on leaves the list, the
    // one taken off joins it.
    buildCandidateList(selectedSlot);
    busy = false;
    if (slotList != nullptr) slotList->manager->paused = false;
    focusedCandidate = 0;
    updateFinger();
}

// Places the finger by phase: on the candidate list while busy, else on the slot list.
void CharaEquipManager::updateFinger() {
    if (finger == nullptr) return;
    if (busy) {
        if (!finger->isVisible()) {
            finger->setVisible(true);
            return;
        }
        if (candidateList == nullptr) return;
        const int focus = candidateList->manager->getFocus();
        // Catches a focus that moved without passing through onCandidateListInput, so the preview
        // and the finger follow the same row.
        if (focus != focusedCandidate && focus >= 0 && focus < static_cast<int>(candidates.size())) {
            focusedCandidate = focus;
            showComparison(focus);
        }
        // trunc cuts toward zero: a row top of 126.5 gives -163.5 and the finger lands at -163.
        finger->setPosition(Vec2(kCeiFingerCandidateX,
                                 std::trunc(ceiRowTop(candidateList, focusedCandidate) - kCeiFingerCandidateDrop)));
        return;
    }
    if (slotList == nullptr) return;
    cocos2d::Node* item = slotList->getItem(selectedSlot);
    // A row whose y is below 1 is not used for placing; the finger stays where it was.
    if (item == nullptr || item->getPositionY() < 1) return;
    finger->setPosition(Vec2(kCeiFingerSlotX, std::trunc(ceiRowTop(slotList, selectedSlot) - kCeiFingerSlotDrop)));
}

}  // namespace nsMenu
