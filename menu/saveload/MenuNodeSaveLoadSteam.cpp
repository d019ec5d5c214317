/*
 * Draws the save and load page with a finger as cursor and windows that slide, keeping the list
 * alive while a slot is confirmed. onRowAccepted stops the list's input, openConfirm builds the
 * question, and slideConfirm moves row, message and party into place. The way back runs from
 * onConfirmDismissed or finishSlotSave through slideConfirm(false) to finishSlideOut, which hands
 * input back to the list. Input is held paused during a slide, and the animating flag drops a
 * second request. Autosave modes start with the confirm already open, and dismissing it reports a
 * result instead of sliding.
 */
#include "menu/saveload/MenuNodeSaveLoadSteam.h"

#include <memory>

#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/MoveTo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menu/pages/MenuStatusTexts.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/ScrollBar.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelParts.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;

constexpr float kClsStatusBarY = 284.0f;
// The slot list: a view of 512 x 132 over a container of 20 rows of 44.
const Vec2 kClsListPosition(0, -198);
// Three pitches of 44 make 132, so the view holds three rows at a time.
const Size kClsListViewSize(512, 132);
// 20 pitches of 44 make 880. The rows themselves are 48 high, so neighbours overlap by 4.
const Size kClsListInnerSize(480, 880);
// Level with the view's top edge: -198 + 132 = -66.
const Vec2 kClsListScrollBarTopLeft(470, -66);
const Size kClsListScrollBarSize(10, 132);
constexpr float kClsListRowPitch = 44.0f;
constexpr float kClsListScrollMargin = 0.2f;
// A row: 470 wide in the list, 480 outside it, 48 high; rows outside the
// list stand 50 apart from y -62.
constexpr float kClsRowWidthInList = 470.0f;
constexpr float kClsRowWidthOutside = 480.0f;
constexpr float kClsRowHeight = 48.0f;
constexpr float kClsRowPitchOutside = 50.0f;
constexpr float kClsRowTopOutside = -62.0f;
const Vec2 kClsRowFingerPosition(30, 18);
// The number box and the summary box of a row.
constexpr float kClsNumberBoxWidth = 27.0f;
constexpr float kClsSummaryBoxX = 30.0f;
constexpr float kClsChapterDrop = 8.0f;
constexpr float kClsIconDrop = 26.0f;
constexpr float kClsIconPitch = 20.0f;
constexpr float kClsEmptyTextDrop = 18.0f;
// The open confirm: the row above the question, party and panel moved up.
constexpr float kClsSlideHiddenY = -200.0f;
constexpr float kClsOpenRowY = -30.0f;
constexpr float kClsOpenPartyY = 132.0f;
constexpr float kClsOpenMessageY = 32.0f;
// Where the message stands when an autosave mode opens the page; a slide ends at 32 instead.
constexpr float kClsStartOpenMessageY = 36.0f;
// Party frames: three windows 44 apart from (180, -212).
constexpr float kClsPartyX = 180.0f;
constexpr float kClsPartyTop = -212.0f;
constexpr float kClsPartyPitch = 44.0f;
// The message window and its lines.
constexpr float kClsMessageLineX = 240.0f;
constexpr float kClsMessageFirstLineY = -10.0f;
constexpr float kClsMessageLineStep = 16.0f;
// The confirm's buttons under the question's n lines.
const Size kClsConfirmButtonSize(100, 18);
constexpr float kClsConfirmFirstButtonY = -260.0f;
constexpr float kClsConfirmSecondButtonY = -284.0f;
const Vec2 kClsConfirmFingerPosition(20, 7);

const Vec2 kClsTopLeft(0, 1);
const Vec2 kClsTopRight(1, 1);
const Vec2 kClsMiddle(0.5f, 0.5f);
const Vec2 kClsMiddleTop(0.5f, 1);

cocos2d::ui::Layout* clearSteamLayout(const Size& size) {
    auto* layout = cocos2d::ui::Layout::create();
    if (layout != nullptr) layout->setContentSize(size);
    return layout;
}

// Works through the finger's opacity and leaves the row's focus as it is. A missing row or finger
// is ignored.
void setFingerVisible(CustomButton* row, bool visible) {
    if (row != nullptr && row->focusHighlight != nullptr) row->focusHighlight->setOpacity(visible ? 255 : 0);
}

// The x of party icon j of n centred on a row of width w.
float steamIconX(float w, int n, int j) {
    // n / 2 is an integer division, and an even n is then shifted by half a pitch. On a width of
    // 470, three icons land at 215, 235 and 255, four at 205, 225, 245 and 265.
    int x = static_cast<int>(w / 2 - static_cast<float>(n / 2) * kClsIconPitch + kClsIconPitch * static_cast<float>(j));
    if (n % 2 == 0) x += static_cast<int>(kClsIconPitch / 2);
    return static_cast<float>(x);
}

}  // namespace

StatusBar* MenuNodeSaveLoadSteam::createStatusBar(const std::string& title, bool withClose) {
    StatusBar::Callback onClosePressed;
    if (withClose) onClosePressed = [this](cocos2d::Node*) { onClose(); };
    // The return callback is null on this page; only the close callback can be set.
    StatusBar* bar = StatusBar::create(title, false, nullptr, onClosePressed, true);
    if (bar != nullptr) bar->setPositionY(kClsStatusBarY);
    return bar;
}

void MenuNodeSaveLoadSteam::buildInitialLayout() {
    animating = false;
    // Comes first, since the steps below work on its row and pause its manager.
    buildSlotList();
    if (isAutosaveMode(mode)) {
        // openConfirm moves nothing and leaves its manager paused. No slide runs here to finish
        // the job, so the open positions are set directly and the manager on top of the stack is
        // released by hand. The message window exists only after this call.
        openConfirm(0);
        if (statusBar != nullptr) statusBar->setVisible(false);
        if (!rows.empty() && rows[0] != nullptr) rows[0]->setPositionY(kClsOpenRowY);
        partyNode->setPositionY(kClsOpenPartyY);
        if (messageWindow != nullptr) messageWindow->setPositionY(kClsStartOpenMessageY);
        if (nsInput::Manager* top = getManagerStack().top()) top->paused = false;
        if (listManager != nullptr) listManager->paused = true;
    }
    showParty(cursorSlot);
}

// Draws a slot's boxes, texts and icons into look and nowhere else, so refreshRow can empty the
// look and draw it again. An empty or damaged slot gets one line of text and no icons.
void MenuNodeSaveLoadSteam::drawRow(cocos2d::Node* look, int index, bool inList) {
    const float w = inList ? kClsRowWidthInList : kClsRowWidthOutside;
    const float h = kClsRowHeight;
    cocos2d::Node* numberBox =
        addThreePieceWindow(look, {"menu/Win4", Rect(0, h, kClsNumberBoxWidth, 16), 8, 36, -6, 0.78f, -47});
    if (numberBox != nullptr && !isAutosaveMode(mode)) {
        addPageText(numberBox, Vec2(kClsNumberBoxWidth / 2, -1.9f * 16), intToString(index + 1), kClsMiddle);
    }
    const float summaryWidth = w - kClsSummaryBoxX;  // 440 in the list, 450 outside
    addThreePieceWindow(look, {"menu/Win4", Rect(kClsSummaryBoxX, h, summaryWidth, 36), 36, 36, -10, 0.79f, -47});
    const SaveSlotSummary& summary = summaries[static_cast<size_t>(index)];
    if (!summary.valid) {
        addPageText(look, Vec2(w / 2, h - kClsEmptyTextDrop), summary.damaged ? damagedSlotText(summary.keptAs) : emptySlotText(),
                    kClsMiddleTop);
        return;
    }
    // A fresh clear result is named as the new game it is, not by its chapter.
    const std::string heading =
        summary.isFreshClearResult() ? clearResultSlotText() : chapterTitle(chapterIndexOf(summary.storyProgress));
    addPageText(look, Vec2(w / 2, h - kClsChapterDrop), heading, kClsMiddleTop);
    const std::vector<int> members = summary.partyMembers();
    const int n = static_cast<int>(members.size());
    for (int j = 0; j < n; ++j) {
        nsStatusPanel::addFrameSprite(look, "menu/chricon" + std::to_string(members[static_cast<size_t>(j)]), kClsTopLeft,
                                      Vec2(steamIconX(w, n, j), h - kClsIconDrop));
    }
}

// rowPosition gives the place outside the list: 0 stands at y -62, 1 at -112. Callers that need
// another place set it afterwards. With a null parent the row is returned unattached.
CustomButton* MenuNodeSaveLoadSteam::createSlotRow(cocos2d::Node* parent, int index, int rowPosition, bool inList) {
    const Size size(inList ? kClsRowWidthInList : kClsRowWidthOutside, kClsRowHeight);
    cocos2d::ui::Layout* look = clearSteamLayout(size);
    if (look == nullptr) return nullptr;
    drawRow(look, index, inList);
    // The pressed look is an empty layout, so a press shows no highlight.
    CustomButton* row = CustomButton::create(look, clearSteamLayout(size), nullptr);
    if (row == nullptr) return nullptr;
    row->setContentSize(size);
    row->setAnchorPoint(kClsTopLeft);
    row->setPosition(Vec2(0, -kClsRowPitchOutside * static_cast<float>(rowPosition) + kClsRowTopOutside));
    if (cocos2d::Sprite* finger = nsStatusPanel::createFrameSprite("menu/finger", Vec2(0.5f, 0.5f), kClsRowFingerPosition)) {
        row->setFocusHighlight(finger);
    }
    if (parent != nullptr) parent->addChild(row);
    return row;
}

void MenuNodeSaveLoadSteam::buildSlotList() {
    // Cleared before anything can fail, so no buttons of an earlier list stay behind if the view
    // cannot be created.
    rows.clear();
    listView = cocos2d::ui::ScrollView::create();
    if (listView == nullptr) return;
    listView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    listView->setContentSize(kClsListViewSize);
    listView->setInnerContainerSize(kClsListInnerSize);
    listView->setPosition(kClsListPosition);
    listNode->addChild(listView);
    listScrollBar = attachScrollBar(listView, listNode, kClsListScrollBarTopLeft, kClsListScrollBarSize, nullptr);

    if (isAutosaveMode(mode)) {
        // One slot shown above its question, open from the start: no list
        // to scroll, nothing of it showing through the party's windows.
        setListShown(false);
        // The row goes under listNode, because inside the hidden view it would be hidden too.
        CustomButton* row = createSlotRow(listNode, 0, 0, false);
        if (row != nullptr) {
            // The lone row counts as focused but cannot be pressed, and its finger is hidden
            // because the choice is made at the buttons.
            row->setEnabled(false);
            row->focused = true;
            row->updateVisual();
            setFingerVisible(row, false);
        }
        rows.push_back(row);
    } else {
        for (int i = 0; i < static_cast<int>(summaries.size()); ++i) {
            CustomButton* row = createSlotRow(listView->getInnerContainer(), i, i, true);
            // Replaces the position from createSlotRow, which is for rows outside the list: row 0
            // goes to y 880, row 1 to 836 and row 19 to 44.
            if (row != nullptr) row->setPosition(Vec2(0, kClsListInnerSize.height - kClsListRowPitch * static_cast<float>(i)));
            // A null row is kept too, so that the index in rows stays the slot number.
            rows.push_back(row);
        }
    }
    attachListManager(rows, listView, kClsListScrollMargin, false);
}

// Redraws a row's contents in place, so the button keeps its position, its focus and its link to
// the list manager. An index outside rows or a row that could not be made is ignored.
void MenuNodeSaveLoadSteam::refreshRow(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(index)] == nullptr) return;
    cocos2d::Node* look = rows[static_cast<size_t>(index)]->normalNode;
    if (look == nullptr) return;
    look->removeAllChildren();
    // The width has to match the one buildSlotList used: 470 for rows in the list, 480 for the
    // single autosave row.
    drawRow(look, index, !isAutosaveMode(mode));
}

void MenuNodeSaveLoadSteam::showParty(int index) {
    partyNode->removeAllChildren();
    // The panel was a child of partyNode and has just been removed with the rest; drawSummaryPanel
    // would otherwise call the old pointer.
    summaryPanel = nullptr;
    if (!hasSummary(index)) return;
    const SaveSlotSummary& summary = summaries[static_cast<size_t>(index)];
    for (int i = 0; i < SaveSlotSummary::kActiveSlots; ++i) {
        cocos2d::Node* frame = cocos2d::Node::create();
        if (frame == nullptr) continue;
        // The three frames stand at y -212, -256 and -300, to the right of the summary panel,
        // which is 180 wide.
        frame->setPosition(Vec2(kClsPartyX, -kClsPartyPitch * static_cast<float>(i) + kClsPartyTop));
        partyNode->addChild(frame);
        addThreePieceWindow(frame, {"menu/Win4", Rect(0, 0, 300, 16), 20, 36, -8, 0.68f, -40});
        const int c = summary.memberAt(i);
        // A fresh clear result has no game played yet to show the state of.
        if (summary.valid && c >= 0 && !summary.isFreshClearResult()) {
            addIconStatus(frame, c, summary.charas[c], summaryName(summary, c));
        }
    }
    drawSummaryPanel(index);
}

// The panel hangs under partyNode and so slides along with the party. A slot without a valid save
// leaves the window without text.
void MenuNodeSaveLoadSteam::drawSummaryPanel(int index) {
    if (summaryPanel != nullptr) summaryPanel->removeFromParent();
    summaryPanel = addThreePieceWindow(partyNode, {"menu/Win3", Rect(0, -212, 180, 16), 20, 36, 2, 1.4f, -126});
    if (summaryPanel == nullptr || !hasSummary(index)) return;
    const SaveSlotSummary& summary = summaries[static_cast<size_t>(index)];
    if (!summary.valid) return;
    if (summary.isFreshClearResult()) {
        addPageText(summaryPanel, Vec2(10, -10), clearResultSlotText(), kClsTopLeft);
        addPageText(summaryPanel, Vec2(10, -26), clearCountText(summary.names.clearCount()), kClsTopLeft);
        return;
    }
    addPageText(summaryPanel, Vec2(10, -10), eraName(summaryEra(summary)), kClsTopLeft);
    // Time and caption share one line: the caption starts at x 10, and the time is aligned to end
    // at x 80.
    addPageText(summaryPanel, Vec2(80, -26), summaryPlayTime(summary), kClsTopRight);
    addPageText(summaryPanel, Vec2(10, -26), playTimeCaption(), kClsTopLeft);
    addPageText(summaryPanel, Vec2(10, -42), summaryGold(summary), kClsTopLeft);
}

// Returns the number of lines, by which openConfirm places its buttons below the text, or 0 if the
// nodes could not be made. The text has a node of its own, messageWindows, so replacing it leaves
// the buttons and the manager under messageWindow in place.
int MenuNodeSaveLoadSteam::showMessageLines(const std::string& text) {
    if (messageWindow == nullptr) {
        messageWindow = cocos2d::Node::create();
        messageWindows = cocos2d::Node::create();
        if (messageWindow == nullptr || messageWindows == nullptr) return 0;
        messageWindow->addChild(messageWindows);
        content->addChild(messageWindow);
    }
    // The new window covers the earlier ones completely; only it is kept.
    messageWindows->removeAllChildren();
    cocos2d::Node* window =
        addThreePieceWindow(messageWindows, {"menu/Win3", Rect(0, -244, 480, 16), 20, 36, 2, 1.4f, -122});
    const std::vector<std::string> lines = splitAtBackslash(text);
    for (size_t k = 0; k < lines.size(); ++k) {
        // The lines hang from y -10, -26, -42 and so on.
        addPageText(window, Vec2(kClsMessageLineX, kClsMessageFirstLineY - kClsMessageLineStep * static_cast<float>(k)),
                    lines[k], kClsMiddleTop);
    }
    return static_cast<int>(lines.size());
}

void MenuNodeSaveLoadSteam::showMessage(const std::string& text) { showMessageLines(text); }

// Builds the question and its buttons but moves nothing and leaves input paused. The caller has to
// bring the windows into place and release the manager, as slideConfirm and buildInitialLayout do.
void MenuNodeSaveLoadSteam::openConfirm(int index) {
    confirmOpen = true;
    cursorSlot = index;
    const int n = showMessageLines(confirmQuestionText(mode, summaries[static_cast<size_t>(index)].valid));
    // messageWindow is kept from one confirm to the next, so buttons still in it have to go before
    // new ones are added.
    if (confirmButtons != nullptr) confirmButtons->removeFromParent();
    confirmButtons = cocos2d::Node::create();
    messageWindow->addChild(confirmButtons);
    const float ys[2] = {kClsConfirmFirstButtonY, kClsConfirmSecondButtonY};
    std::vector<CustomButton*> buttons;
    for (int b = 0; b < 2; ++b) {
        cocos2d::ui::Layout* look = clearSteamLayout(kClsConfirmButtonSize);
        addPageText(look, Vec2(kClsConfirmButtonSize.width / 2, kClsConfirmButtonSize.height / 2), confirmButtonText(b),
                    kClsMiddle);
        CustomButton* button = CustomButton::create(look, clearSteamLayout(kClsConfirmButtonSize), nullptr);
        if (button != nullptr) {
            button->setContentSize(kClsConfirmButtonSize);
            button->setAnchorPoint(kClsMiddleTop);
            // Each line of the question pushes the buttons down by 16: with two lines they stand
            // at y -292 and -316.
            button->setPosition(Vec2(kClsMessageLineX, ys[b] - kClsMessageLineStep * static_cast<float>(n)));
            if (cocos2d::Node* finger =
                    nsStatusPanel::createFrameSprite("menu/finger", Vec2(0.5f, 0.5f), kClsConfirmFingerPosition)) {
                button->setFocusHighlight(finger);
            }
            confirmButtons->addChild(button);
        }
        buttons.push_back(button);
    }
    // Shows the second button as focused from the start, in step with setFocus(1) below.
    if (buttons[1] != nullptr) {
        buttons[1]->focused = true;
        buttons[1]->updateVisual();
    }
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, buttons, 0, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, false);
    confirmManager = nsInput::Manager::create();
    if (confirmManager == nullptr) return;
    confirmManager->setStates(std::move(states));
    confirmManager->setFocus(1);
    confirmManager->setCallback([this](nsInput::EventType type, int id) { onConfirmEvent(type, id); });
    confirmManager->paused = true;
    getManagerStack().push(confirmManager);
    // Set again after the push, so the manager ends up paused whatever the push does to the flag.
    confirmManager->paused = true;
    messageWindow->addChild(confirmManager);
}

void MenuNodeSaveLoadSteam::onRowAccepted(int index) {
    // The list stops at once, so no second row can be accepted in the frame before the confirm
    // opens. openConfirm then has to run before slideConfirm, which moves the message window it
    // fills.
    if (listManager != nullptr) listManager->paused = true;
    runNextFrame(this, [this, index]() {
        openConfirm(index);
        slideConfirm(true);
    });
}

void MenuNodeSaveLoadSteam::onRowShown(int index, bool scroll) {
    SaveLoadPage::onRowShown(index, scroll);
    // A place in rows can be null if its button could not be made.
    if (scroll && listView != nullptr && index < static_cast<int>(rows.size()) && rows[static_cast<size_t>(index)]) {
        scrollIntoView(listView, rows[static_cast<size_t>(index)], 0.0f);
    }
}

void MenuNodeSaveLoadSteam::onConfirmDismissed(bool fromButton) {
    // Paused first, so the buttons take no more input while the page waits for the next frame or
    // slides.
    if (confirmManager != nullptr) confirmManager->paused = true;
    if (fromButton) {
        // After a button press the page reacts a frame later, otherwise at once. Both ways end
        // alike: autosave modes report back, the others slide back to the list.
        runNextFrame(this, [this]() {
            if (isAutosaveMode(mode)) report(kResultBack);
            else slideConfirm(false);
        });
    } else if (isAutosaveMode(mode)) {
        report(kResultBack);
    } else {
        slideConfirm(false);
    }
}

void MenuNodeSaveLoadSteam::slideConfirm(bool open) {
    // A request during a running slide is dropped, not queued.
    if (animating) return;
    using cocos2d::CallFunc;
    using cocos2d::MoveTo;
    using cocos2d::Sequence;
    CustomButton* chosen = cursorSlot >= 0 && cursorSlot < static_cast<int>(rows.size())
                               ? rows[static_cast<size_t>(cursorSlot)]
                               : nullptr;
    if (listManager != nullptr) listManager->paused = true;
    animating = true;
    if (open) {
        // Message and row both start at y -200 and rise to 32 and -30, while the party moves up to
        // 132.
        if (messageWindow != nullptr) messageWindow->setPositionY(kClsSlideHiddenY);
        if (chosen != nullptr) {
            // The row in the list is switched off, and a copy outside the list does the sliding.
            // finishSlideOut switches the original on again.
            chosen->setEnabled(false);
            setFingerVisible(chosen, false);
        }
        partyNode->runAction(MoveTo::create(kSlideSeconds, Vec2(0, kClsOpenPartyY)));
        // The position worked out from cursorSlot does not last; the start of the slide replaces
        // it below.
        slideRow = createSlotRow(listNode, cursorSlot, cursorSlot, false);
        if (slideRow != nullptr) {
            slideRow->setPosition(Vec2(0, kClsSlideHiddenY));
            slideRow->runAction(MoveTo::create(kSlideSeconds, Vec2(0, kClsOpenRowY)));
        }
        if (messageWindow != nullptr) {
            messageWindow->runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(0, kClsOpenMessageY)),
                                                      CallFunc::create([this]() {
                                                          // The confirm's windows now lie over the list.
                                                          setListShown(false);
                                                          // Input is released when the windows have arrived,
                                                          // so the question cannot be answered during the
                                                          // slide.
                                                          if (nsInput::Manager* top = getManagerStack().top()) {
                                                              top->paused = false;
                                                          }
                                                          animating = false;
                                                      }),
                                                      nullptr));
        } else {
            setListShown(false);
            animating = false;
        }
        // Takes effect as the slide begins, since the sequence above has only been started at this
        // point.
        if (statusBar != nullptr) statusBar->setVisible(false);
        return;
    }
    // The list is seen again as the confirm's windows slide off it.
    setListShown(true);
    partyNode->runAction(MoveTo::create(kSlideSeconds, Vec2(0, 0)));
    if (slideRow != nullptr) {
        slideRow->runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(0, kClsSlideHiddenY)),
                                             cocos2d::RemoveSelf::create(), nullptr));
        // The copy removes itself when its move ends, so the pointer is given up now and cannot
        // refer to a removed node later.
        slideRow = nullptr;
    }
    if (messageWindow != nullptr) {
        // The cleanup waits for the end of the move, so the buttons stay in the window while it
        // slides away.
        messageWindow->runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(0, kClsSlideHiddenY)),
                                                  CallFunc::create([this]() { finishSlideOut(); }), nullptr));
    } else {
        finishSlideOut();
    }
}

// Undoes what opening the confirm changed and hands input back to the list. The message window is
// not removed; it stays at y -200 for the next question.
void MenuNodeSaveLoadSteam::finishSlideOut() {
    animating = false;
    if (statusBar != nullptr) statusBar->setVisible(true);
    CustomButton* chosen = cursorSlot >= 0 && cursorSlot < static_cast<int>(rows.size())
                               ? rows[static_cast<size_t>(cursorSlot)]
                               : nullptr;
    if (chosen != nullptr) {
        chosen->setEnabled(true);
        setFingerVisible(chosen, true);
    }
    confirmOpen = false;
    // Compared before the pointer is reset, and popped only if it is on top, so that another
    // manager is not taken off by mistake.
    if (getManagerStack().top() == confirmManager && confirmManager != nullptr) getManagerStack().pop();
    confirmManager = nullptr;
    if (confirmButtons != nullptr) confirmButtons->removeFromParent();
    confirmButtons = nullptr;
    // Comes last, when the confirm's manager and buttons are gone.
    if (listManager != nullptr) listManager->paused = false;
}

// The scroll bar is switched separately because it was attached to listNode and not to the view.
void MenuNodeSaveLoadSteam::setListShown(bool shown) {
    if (listView != nullptr) listView->setVisible(shown);
    if (listScrollBar != nullptr) listScrollBar->setVisible(shown);
}

// Pauses the manager but leaves it on the stack; if it is the confirm's, finishSlideOut pops it
// later.
void MenuNodeSaveLoadSteam::releaseBusyManager(nsInput::Manager* manager) {
    if (manager != nullptr) manager->paused = true;
}

// Closing the confirm does not rebuild the list here, so the saved row is redrawn while the list
// is still hidden. Both redraws read summaries, which must already hold the new save. The slide
// back starts after finish has run.
void MenuNodeSaveLoadSteam::finishSlotSave(int index, const std::function<void()>& finish) {
    showParty(index);
    refreshRow(index);
    finish();
    slideConfirm(false);
}

}  // namespace nsMenu
