/*
 * Lists the party as rows of status frames and runs the equipment editor on top of them. A decide
 * on the focused row creates the editor, slides it in from that row and blocks the list; the
 * editor's results come back through a short delay and either step to a neighbouring member, start
 * the slide out or, once that has ended, give the list its input back. The current row ties the
 * parts together: it indexes the members, picks whom the editor shows and names the hidden row.
 * The cursor and scroll hints are brought up to date in each update.
 */
#include "menu/MenuSoundKinds.h"
#include "menu/pages/classic/ClassicMenuNodeEquip.h"

#include <cmath>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/ListView.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/classic/CharaEquipManager.h"
#include "ui/menu/MenuListView.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/party/CharaStatusFrame.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using nsInput::EventType;

constexpr int kCleqTitleLine = 32;
constexpr int kCleqHelpText = 134;
const Rect kCleqListArea(0, -30, 480, 286);
// The y of -999 and the empty size keep the bar out of sight.
const Rect kCleqOffScreenBar(0, -999, 0, 0);  // a scroll bar kept only for its scroll events
// Scroll hints: stretched sideways, at the list's top and bottom right.
constexpr float kCleqHintScaleX = 1.8f;
const Vec2 kCleqUpHint(460, -36);
const Vec2 kCleqDownHint(460, -300);
constexpr float kCleqDownRotation = 180.0f;
// More members than this make the list scroll, and show the hints.
constexpr int kCleqRowsInView = 3;
const Vec2 kCleqFingerStart(10, -70);
constexpr float kCleqFingerX = 10.0f;
constexpr float kCleqFingerDrop = 20.0f;
// A row's y in the list less this is its top in the view's terms.
constexpr float kCleqViewDepth = 252.0f;
// The editor's frame copy starts (and ends) at the row's status frame.
constexpr float kCleqEditorX = 14.0f;
// Lowers the editor's start and end place below the row's place.
constexpr float kCleqEditorDrop = 10.0f;
constexpr float kCleqSlideOutLift = 8.0f;
// The pause before the page acts on an editor's result.
constexpr float kCleqEditorRelay = 1.0f / 120.0f;
constexpr const char* kCleqFrameName = "CharaFrame";

}  // namespace

ClassicMenuNodeEquip* ClassicMenuNodeEquip::create() { return cocos2d::createWithInit<ClassicMenuNodeEquip>(); }

// Order matters: members must be filled before renewFrame reads them, and the list must exist
// before the hints, frames and finger are attached to it. A missing status bar or finger is
// tolerated; a missing list is not.
bool ClassicMenuNodeEquip::init() {
    if (!MenuNodeBase::init() || gameWork == nullptr) return false;
    members.clear();
    const int count = getActivePartyCount() + getReservePartyCount();
    // Row r of the list stands for members[r], active members and reserves counted together.
    for (int i = 0; i < count; ++i) members.push_back(getPartyMemberAt(i));
    list = MenuListView::create();
    if (list == nullptr) return false;
    list->initListWithRowSize(count, kCleqListArea, Rect(0, 0, kRowWidth, kRowHeight), nullptr);
    list->addScrollBar(kCleqOffScreenBar);
    content->addChild(list);
    upArrow = addScrollHint(kCleqUpHint, 0.0f);
    // The same arrow sprite as above, turned by half a circle to point down.
    downArrow = addScrollHint(kCleqDownHint, kCleqDownRotation);
    for (int i = 0; i < count; ++i) renewFrame(i);
    currentRow = 0;
    busy = false;
    // With members present the list's own manager goes on the stack and reports to
    // onMemberListInput.
    if (count > 0) {
        getManagerStack().push(list->manager);
        list->manager->setCallback([this](EventType type, int id) { onMemberListInput(type, id); });
    } else {
        // With nobody in the party there are no rows; cancel still leaves.
        pushPlainManager(*this, content, [this](EventType type, int id) {
            if (type == EventType::Cancel) onMemberListInput(type, id);
        });
    }
    // The plain bar without callbacks: its Y shortcut does nothing, so the
    // page is left only with cancel, never closed from under the editor.
    statusBar = StatusBar::create(menuLine(kCleqTitleLine), false, {}, {}, true);
    if (statusBar != nullptr) {
        content->addChild(statusBar);
        statusBar->setMessage(menuText(kCleqHelpText), false);
    }
    finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger != nullptr) {
        finger->setPosition(kCleqFingerStart);
        // A child of the list view, not of a row, so scrolling doesn't carry it along;
        // updateMemberCursor adds the scroll offset itself.
        list->addChild(finger);
    }
    scheduleUpdate();
    return true;
}

void ClassicMenuNodeEquip::update(float) { updateMemberCursor(); }

// The callback is optional; without one the result is dropped.
void ClassicMenuNodeEquip::report(int result) {
    if (resultCallback) resultCallback(result);
}

cocos2d::Sprite* ClassicMenuNodeEquip::addScrollHint(const Vec2& position, float rotation) {
    cocos2d::Sprite* hint = cocos2d::Sprite::createWithSpriteFrameName("menu/ArrowUp");
    if (hint == nullptr) return nullptr;
    if (hint->getTexture() != nullptr) hint->getTexture()->setAntiAliasTexParameters();
    hint->setScaleX(kCleqHintScaleX);
    hint->setPosition(position);
    hint->setRotation(rotation);
    list->addChild(hint);
    return hint;
}

// Rebuilds one row's status frame from the member's present data. The old frame is found by its
// name on the button and removed first, so frames don't pile up when a row is renewed after
// editing.
void ClassicMenuNodeEquip::renewFrame(int r) {
    CustomButton* button = list->getButton(r);
    if (button == nullptr || r < 0 || r >= static_cast<int>(members.size())) return;
    if (cocos2d::Node* old = button->getChildByName(kCleqFrameName)) old->removeFromParent();
    cocos2d::Node* frame = createCharaStatusFrame(members[static_cast<size_t>(r)], true);
    if (frame == nullptr) return;
    // Set at the button's full height, as the frame hangs down from its top.
    frame->setPositionY(button->getContentSize().height);
    button->addChild(frame);
}

void ClassicMenuNodeEquip::setRowVisible(int r, bool visible) {
    if (cocos2d::Node* item = list->getItem(r)) item->setVisible(visible);
}

// For example a row at y 294.5 with no lift gives 42.5, cut to 42, and a container offset of -84
// makes it -42. The offset is added after the cut, so only the row's part is whole. A missing row
// counts as y 0.
float ClassicMenuNodeEquip::rowPlace(int r, float lift) const {
    cocos2d::Node* item = list->getItem(r);
    const float rowY = item != nullptr ? item->getPositionY() : 0.0f;
    return std::trunc(rowY - kCleqViewDepth + lift) + list->listView->getInnerContainerPosition().y;
}

// The list's listener hears of the new row only when scrollToItem returns true.
void ClassicMenuNodeEquip::focusRow(int r) {
    if (list->scrollToItem(r) && list->onFocusChanged) list->onFocusChanged(r);
}

// Ignores input while the editor is open. A decide on a row without the focus only moves the focus
// there; a second one opens the editor.
void ClassicMenuNodeEquip::onMemberListInput(EventType type, int id) {
    if (busy) return;
    switch (type) {
    case EventType::Decide:
        if (id == list->manager->getFocus()) {
            currentRow = id;
            playMenuSound(kMenuCursorSound);
            openEditor();
            // When no editor could be made, the page is still as it was: the row is visible, busy
            // is false and the list has the input.
            if (editor == nullptr) return;
            slideEditorIn();
            busy = true;
            list->manager->paused = true;
            // Pausing the manager stops the list's input but not dragging in the view, which would
            // move the row away from the place the editor slides from.
            list->listView->setTouchEnabled(false);
            if (finger != nullptr) finger->setVisible(false);
            return;
        }
        currentRow = id;
        playMenuSound(kMenuCursorSound);
        list->manager->setFocus(id);
        focusRow(id);
        break;
    case EventType::FocusMoved:
        // No sound when the focus is reported on the row that is already current.
        if (id != currentRow) {
            playMenuSound(kMenuCursorSound);
            currentRow = id;
        }
        focusRow(id);
        break;
    case EventType::Cancel:
        playMenuSound(kMenuCursorSound);
        report(0);
        break;
    case EventType::OtherKey: break;
    }
    updateMemberCursor();
}

// Takes the current row from the manager, so the manager's focus wins over an older currentRow.
// With five members the up hint is hidden on row 0 and the down hint on row 4; with three or fewer
// both stay hidden.
void ClassicMenuNodeEquip::updateMemberCursor() {
    const int count = static_cast<int>(members.size());
    if (count > 0) {
        currentRow = list->manager->getFocus();
        cocos2d::Node* item = list->getItem(currentRow);
        // The first row is skipped while its y is not above 0, which leaves the finger at its
        // start place.
        if (finger != nullptr && item != nullptr && (item->getPositionY() > 0 || currentRow != 0)) {
            finger->setPosition(Vec2(kCleqFingerX, rowPlace(currentRow, 0) - kCleqFingerDrop));
        }
    }
    const bool scrolls = count > kCleqRowsInView;
    if (upArrow != nullptr) upArrow->setVisible(scrolls && currentRow != 0);
    if (downArrow != nullptr) downArrow->setVisible(scrolls && currentRow != count - 1);
}

// Replaces whatever editor is there with one for currentRow, so the row must be set before the
// call. On failure editor is null and callers have to check it.
void ClassicMenuNodeEquip::openEditor() {
    if (editor != nullptr) editor->removeFromParent();
    editor = CharaEquipManager::create(currentRow);
    if (editor == nullptr) return;
    addChild(editor);
    editor->resultCallback = [this](int result) {
        // Run as an action of the page, not of the editor, because onEditorResult may remove the
        // editor that is still inside its own report.
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kCleqEditorRelay),
                                            cocos2d::CallFunc::create([this, result]() { onEditorResult(result); }),
                                            nullptr));
    };
}

// The real row is hidden so that only the editor's copy of the frame is seen moving.
void ClassicMenuNodeEquip::slideEditorIn() {
    setRowVisible(currentRow, false);
    if (statusBar != nullptr) statusBar->setVisible(false);
    if (editor != nullptr) editor->slideIn(Vec2(kCleqEditorX, rowPlace(currentRow, 0) - kCleqEditorDrop));
}

void ClassicMenuNodeEquip::onEditorResult(int result) {
    const int count = static_cast<int>(members.size());
    switch (result) {
    // Leaving takes two steps: this one starts the slide out and the input stays blocked until
    // kResultSlidOut. The focus and scroll are settled first, since rowPlace depends on the scroll
    // offset for the target.
    case CharaEquipManager::kResultBack:
        list->manager->setFocus(currentRow);
        list->scrollToItem(currentRow);
        updateMemberCursor();
        setRowVisible(currentRow, false);
        if (statusBar != nullptr) statusBar->setVisible(false);
        if (editor != nullptr) {
            editor->slideOut(Vec2(kCleqEditorX, rowPlace(currentRow, kCleqSlideOutLift) - kCleqEditorDrop));
        }
        // The equipment may have changed, so the frame is renewed while its row is still hidden
        // and is right when it reappears.
        renewFrame(currentRow);
        break;
    case CharaEquipManager::kResultNext:
    case CharaEquipManager::kResultPrevious:
        // Guards the remainder below against a division by zero.
        if (count == 0) return;
        setRowVisible(currentRow, true);
        renewFrame(currentRow);
        // Adding count keeps the value from going negative: with four members, previous from row 0
        // gives (0 - 1 + 4) % 4 = 3 and next from row 3 gives (3 + 1 + 4) % 4 = 0.
        currentRow = (currentRow + (result == CharaEquipManager::kResultNext ? 1 : -1) + count) % count;
        setRowVisible(currentRow, false);
        // The new editor replaces the old one without a slide, and busy stays set, so the list
        // remains blocked.
        openEditor();
        list->manager->setFocus(currentRow);
        list->scrollToItem(currentRow);
        break;
    case CharaEquipManager::kResultSlidOut:
        // The end of the slide out undoes what the decide in onMemberListInput set up: rows and
        // bar are shown, input and dragging allowed again. Clearing the pointer keeps openEditor
        // from removing a dead editor later.
        if (editor != nullptr) editor->removeFromParent();
        editor = nullptr;
        for (int r = 0; r < count; ++r) setRowVisible(r, true);
        if (statusBar != nullptr) statusBar->setVisible(true);
        busy = false;
        list->manager->paused = false;
        list->listView->setTouchEnabled(true);
        if (finger != nullptr) finger->setVisible(true);
        break;
    default: break;
    }
}

}  // namespace nsMenu
