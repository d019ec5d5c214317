/*
 * Draws the save and load page as either a scrolling list of slots or one slot with a question and
 * two buttons. Both views live under listNode and replace one another: openConfirm clears the node
 * and builds the question, closeConfirm clears it again and has buildSlotList make a new list from
 * summaries. Input follows the same switch, as the outgoing view's manager leaves the manager
 * stack before its nodes are removed. Autosave modes skip the list and open the confirm for slot 0
 * at once. The party frames hang under partyNode and are redrawn separately by showParty.
 */
#include "menu/saveload/MenuNodeSaveLoad.h"

#include <memory>

#include "core/state/CharaData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menu/pages/MenuStatusTexts.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/Cursors.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;

// The slot list: a view of 512 x 252 whose container holds 20 rows of 74.
const Vec2 kStdListPosition(0, -286);
const Size kStdListViewSize(512, 252);
// The height is 19 pitches plus one row, 19 * 74 + 65 = 1471, so the last row ends exactly at the
// container's bottom. A new pitch, row height or number of slots needs a new height here.
const Size kStdListInnerSize(480, 1471);
// The bar starts level with the view's top edge: -286 + 252 = -34.
const Vec2 kStdListScrollBarTopLeft(470, -34);
const Size kStdListScrollBarSize(10, 252);
constexpr float kStdRowX = 158.0f;
constexpr float kStdRowPitch = 74.0f;
constexpr float kStdRowTopOutsideList = -54.0f;
// How far the cursor's row is pulled in from the view's edge.
constexpr float kStdListScrollMargin = 0.3f;
// The width is the sum of the parts: 27 for the number box, a gap of 7 and 268 for the summary box
// make 302.
const Size kStdRowSize(302, 65);
const Size kStdRowCursorSize(301, 64);
// The row's two windows: the slot number box and the summary box.
const Rect kStdNumberBox(0, 65, 27, 65);
const Rect kStdSummaryBox(34, 65, 268, 65);
constexpr float kStdNumberBoxCapTexels = 12.0f;
constexpr float kStdSummaryBoxCapTexels = 36.0f;
// The middle of the summary box, not of the whole row: 34 + 268 / 2 = 168.
const Vec2 kStdEmptyTextPosition(168, 32.5f);
// The summary in a row.
const Vec2 kStdChapterPosition(45, 55);
const Vec2 kStdEraPosition(292, 35);
constexpr float kStdIconX = 45.0f;
constexpr float kStdIconPitch = 16.0f;
constexpr float kStdIconY = 23.0f;
const Vec2 kStdPlayTimePosition(292, 19);
const Vec2 kStdPlayTimeCaptionPosition(246, 19);
// The confirm: two 120 x 34 buttons side by side under the question.
const Size kStdConfirmButtonSize(120, 34);
constexpr float kStdConfirmButtonCapTexels = 36.0f;
const Vec2 kStdConfirmButtonPositions[2] = {Vec2(182, -205), Vec2(328, -205)};
// The question's lines, centred around y -162, 14 points apart.
constexpr float kStdMessageX = 314.0f;
constexpr float kStdMessageCentreY = -162.0f;
constexpr float kStdMessageLineStep = 14.0f;
const cocos2d::Color3B kStdConfirmRowGrey(128, 128, 128);

const Vec2 kStdTopLeft(0, 1);
const Vec2 kStdTopRight(1, 1);
const Vec2 kStdMiddle(0.5f, 0.5f);

cocos2d::ui::Layout* sizedSaveLayout(const Size& size) {
    auto* layout = cocos2d::ui::Layout::create();
    if (layout != nullptr) layout->setContentSize(size);
    return layout;
}

cocos2d::ui::Layout* pressedSaveLook(const Size& size) {
    cocos2d::ui::Layout* look = createColorLayout(pressedHighlightColor);
    if (look != nullptr) look->setContentSize(size);
    return look;
}

// Expects a valid summary; createSlotRow handles empty and damaged slots itself.
void drawSlotSummary(cocos2d::Node* row, const SaveSlotSummary& summary) {
    // A fresh clear result is named as the new game it is, with the clears
    // it keeps, and has no era or play time yet.
    const bool fresh = summary.isFreshClearResult();
    addPageText(row, kStdChapterPosition,
                fresh ? clearResultSlotText() : chapterTitle(chapterIndexOf(summary.storyProgress)), kStdTopLeft);
    addPageText(row, kStdEraPosition, fresh ? clearCountText(summary.names.clearCount()) : eraName(summaryEra(summary)),
                kStdTopRight);
    const std::vector<int> members = summary.partyMembers();
    for (size_t j = 0; j < members.size(); ++j) {
        // The icons run from left to right at x 45, 61, 77 and so on, in the order partyMembers
        // gives.
        nsStatusPanel::addFrameSprite(row, "menu/chricon" + std::to_string(members[j]), kStdTopLeft,
                                      Vec2(kStdIconX + kStdIconPitch * static_cast<float>(j), kStdIconY));
    }
    if (fresh) return;
    addPageText(row, kStdPlayTimePosition, summaryPlayTime(summary), kStdTopRight);
    addPageText(row, kStdPlayTimeCaptionPosition, playTimeCaption(), kStdTopRight);
}

}  // namespace

// The close callback stays empty unless withClose is set. Both callbacks capture this, so the bar
// must not outlive the page.
StatusBar* MenuNodeSaveLoad::createStatusBar(const std::string& title, bool withClose) {
    StatusBar::Callback onClosePressed;
    if (withClose) onClosePressed = [this](cocos2d::Node*) { onClose(); };
    return StatusBar::create(title, false, [this](cocos2d::Node*) { onReturn(); }, onClosePressed, false);
}

void MenuNodeSaveLoad::buildInitialLayout() {
    if (isAutosaveMode(mode)) openConfirm(0);
    else buildSlotList();
    // Comes last because openConfirm sets cursorSlot to the slot it opens, and the party shown has
    // to belong to that slot.
    showParty(cursorSlot);
}

// Builds the button for one slot, both for the list and for the single row above the question. The
// caller positions it and adds it to a parent, and must expect null if the look or the button
// could not be made. The index must lie within summaries.
CustomButton* MenuNodeSaveLoad::createSlotRow(int index) {
    cocos2d::ui::Layout* look = sizedSaveLayout(kStdRowSize);
    if (look == nullptr) return nullptr;
    cocos2d::Layer* numberBox = addFrameBar(look, "menu/Win4", kStdNumberBox, kStdNumberBoxCapTexels, kStdNumberBoxCapTexels);
    // An autosave has no slot number, so its box stays blank.
    if (numberBox != nullptr && !isAutosaveMode(mode)) {
        addPageText(look, Vec2(kStdNumberBox.origin.x + kStdNumberBox.size.width / 2, kStdNumberBox.size.height / 2),
                    intToString(index + 1), kStdMiddle);
    }
    addFrameBar(look, "menu/Win4", kStdSummaryBox, kStdSummaryBoxCapTexels, kStdSummaryBoxCapTexels);
    const SaveSlotSummary& summary = summaries[static_cast<size_t>(index)];
    if (summary.valid) drawSlotSummary(look, summary);
    else
        addPageText(look, kStdEmptyTextPosition, summary.damaged ? damagedSlotText(summary.keptAs) : emptySlotText(),
                    kStdMiddle);

    CustomButton* row = CustomButton::create(look, pressedSaveLook(kStdRowSize), nullptr);
    if (row == nullptr) return nullptr;
    row->setContentSize(kStdRowSize);
    row->setAnchorPoint(kStdTopLeft);
    if (cocos2d::ui::Scale9Sprite* cursor = createFocusCursor(kStdRowCursorSize)) {
        cursor->setAnchorPoint(Vec2(0, 0));
        // The cursor is 301 x 64 on a row of 302 x 65; raised by 1 it covers y 1 to 65 and lines
        // up with the row's top and left edges.
        cursor->setPosition(Vec2(0, 1));
        row->setFocusHighlight(cursor);
    }
    return row;
}

// Builds the list from the current summaries, so a change to them shows once this has run again.
// It adds to listNode without clearing it; closeConfirm does that first.
void MenuNodeSaveLoad::buildSlotList() {
    listView = cocos2d::ui::ScrollView::create();
    if (listView == nullptr) return;
    listView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    listView->setContentSize(kStdListViewSize);
    listView->setInnerContainerSize(kStdListInnerSize);
    listView->setPosition(kStdListPosition);
    listNode->addChild(listView);
    attachScrollBar(listView, listNode, kStdListScrollBarTopLeft, kStdListScrollBarSize, nullptr);

    std::vector<CustomButton*> rows;
    for (int i = 0; i < static_cast<int>(summaries.size()); ++i) {
        CustomButton* row = createSlotRow(i);
        if (row != nullptr) {
            // Rows hang from their top left corner: row 0 at y 1471, row 1 at 1397 and row 19 at
            // 65, which puts its bottom at 0.
            row->setPosition(Vec2(kStdRowX, kStdListInnerSize.height - kStdRowPitch * static_cast<float>(i)));
            listView->getInnerContainer()->addChild(row);
        }
        // A row that could not be made still takes its place as null, so positions in the vector
        // stay equal to slot numbers.
        rows.push_back(row);
    }
    attachListManager(rows, listView, kStdListScrollMargin, true);
}

// After the base class, the row is looked up through the list manager's states, as this page keeps
// no list of its rows. While a confirm is open there is no list and nothing scrolls.
void MenuNodeSaveLoad::onRowShown(int index, bool scroll) {
    SaveLoadPage::onRowShown(index, scroll);
    if (!scroll || listView == nullptr || listManager == nullptr) return;
    if (nsStateMachine::State* state = listManager->getState(index)) {
        if (CustomButton* row = state->getWidget()) scrollIntoView(listView, row, 0.0f);
    }
}

void MenuNodeSaveLoad::openConfirm(int index) {
    // The stack may be empty here, since an autosave mode opens the confirm without building a
    // list first.
    if (getManagerStack().size() > 0) getManagerStack().pop();
    listManager = nullptr;
    listView = nullptr;
    listNode->removeAllChildren();
    // The old node went with the children of listNode, so showMessage has to make a new one
    // instead of reusing it.
    messageNode = nullptr;
    confirmOpen = true;
    cursorSlot = index;

    if (CustomButton* row = createSlotRow(index)) {
        row->setPosition(Vec2(kStdRowX, kStdRowTopOutsideList));
        // The row cannot be pressed but is still drawn as the focused one.
        row->setEnabled(false);
        row->focused = true;
        row->updateVisual();
        // Without cascading, the colour and opacity set below would stop at the button and not
        // reach its boxes, texts and icons.
        row->setCascadeColorEnabled(true);
        row->setCascadeOpacityEnabled(true);
        // Save and Quit shows the game being saved as it is; resuming hides
        // the row; a numbered slot's row is greyed under its question.
        if (mode == kModeResume) row->setOpacity(0);
        else if (mode != kModeSaveAndQuit) row->setColor(kStdConfirmRowGrey);
        listNode->addChild(row);
    }
    showMessage(confirmQuestionText(mode, summaries[static_cast<size_t>(index)].valid));

    confirmButtons = cocos2d::Node::create();
    listNode->addChild(confirmButtons);
    std::vector<CustomButton*> buttons;
    for (int b = 0; b < 2; ++b) {
        cocos2d::ui::Layout* look = sizedSaveLayout(kStdConfirmButtonSize);
        addFrameBar(look, "menu/GWin3", Rect(0, kStdConfirmButtonSize.height, kStdConfirmButtonSize.width,
                                             kStdConfirmButtonSize.height),
                    kStdConfirmButtonCapTexels, kStdConfirmButtonCapTexels);
        addPageText(look, Vec2(kStdConfirmButtonSize.width / 2, kStdConfirmButtonSize.height / 2), confirmButtonText(b),
                    kStdMiddle);
        CustomButton* button = CustomButton::create(look, pressedSaveLook(kStdConfirmButtonSize), nullptr);
        if (button != nullptr) {
            button->setContentSize(kStdConfirmButtonSize);
            button->setAnchorPoint(kStdTopLeft);
            button->setPosition(kStdConfirmButtonPositions[b]);
            if (cocos2d::ui::Scale9Sprite* cursor =
                    createFocusCursor(Size(kStdConfirmButtonSize.width - 1, kStdConfirmButtonSize.height - 1))) {
                cursor->setAnchorPoint(Vec2(0, 0));
                cursor->setPosition(Vec2(0, 1));
                button->setFocusHighlight(cursor);
            }
            confirmButtons->addChild(button);
        }
        buttons.push_back(button);
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, buttons, 0, nsInput::KeyEvent::Left, nsInput::KeyEvent::Right, false);
    confirmManager = nsInput::Manager::create();
    if (confirmManager == nullptr) return;
    confirmManager->setStates(std::move(states));
    // The question opens on the second button, so an accept straight away does not pick the first.
    confirmManager->setFocus(1);
    confirmManager->setCallback([this](nsInput::EventType type, int id) { onConfirmEvent(type, id); });
    getManagerStack().push(confirmManager);
    listNode->addChild(confirmManager);
}

void MenuNodeSaveLoad::closeConfirm() {
    confirmOpen = false;
    messageNode = nullptr;
    // The comparison has to come before confirmManager is reset. If another manager is on top, it
    // is left alone.
    if (getManagerStack().top() == confirmManager && confirmManager != nullptr) getManagerStack().pop();
    confirmManager = nullptr;
    confirmButtons = nullptr;
    listNode->removeAllChildren();
    buildSlotList();
}

// Replaces the text of a message that is already up; the buttons sit in another node and are not
// touched.
void MenuNodeSaveLoad::showMessage(const std::string& text) {
    if (messageNode == nullptr) {
        messageNode = cocos2d::Node::create();
        listNode->addChild(messageNode);
    } else {
        messageNode->removeAllChildren();
    }
    const std::vector<std::string> lines = splitAtBackslash(text);
    const float n = static_cast<float>(lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        // The first line is raised by 7 for each further line, which keeps the block centred: one
        // line sits at -162, three at -148, -162 and -176.
        const float y = kStdMessageCentreY + kStdMessageLineStep / 2 * (n - 1) - kStdMessageLineStep * static_cast<float>(k);
        addPageText(messageNode, Vec2(kStdMessageX, y), lines[k], kStdMiddle);
    }
}

// The old frames go even if the index has no summary, which leaves the area empty. A place without
// a member still gets its bare frame.
void MenuNodeSaveLoad::showParty(int index) {
    partyNode->removeAllChildren();
    if (!hasSummary(index)) return;
    const SaveSlotSummary& summary = summaries[static_cast<size_t>(index)];
    for (int i = 0; i < SaveSlotSummary::kActiveSlots; ++i) {
        cocos2d::Node* frame = createStatusRowFrame(i);
        if (frame == nullptr) continue;
        partyNode->addChild(frame);
        const int c = summary.memberAt(i);
        // A fresh clear result has no game played yet to show the state of.
        if (summary.valid && c >= 0 && !summary.isFreshClearResult()) {
            addFaceStatus(frame, c, summary.charas[c], summaryName(summary, c));
        }
    }
}

// The row needs no refresh of its own, because closeConfirm rebuilds the list from summaries,
// which must hold the new save by then. finish runs before that, while the confirm's nodes are
// still there.
void MenuNodeSaveLoad::finishSlotSave(int index, const std::function<void()>& finish) {
    showParty(index);
    finish();
    closeConfirm();
}

}  // namespace nsMenu
