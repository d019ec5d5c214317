/*
 * Runs a save and load page from its opening to the result it reports. init reads the slot
 * summaries and lets the derived page lay itself out; list events then lead from a row to the
 * confirm, and confirm events to startSave or startLoad. Both put up a busy dialog and hand their
 * action a finish callback that takes it down again, directly or after the delayed texts. Slots
 * travel as indexes into summaries, and slotOf turns one into a file slot just before a file is
 * written or read.
 */
#include "menu/saveload/SaveLoadPage.h"
#include "menu/MenuSoundKinds.h"

#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "menu/saveload/SaveLoadRules.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "ui/widgets/CustomButton.h"
#include "ui/menu/FocusLink.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/menu/MenuSound.h"
#include "ui/menu/StatusBar.h"
#include "ui/widgets/UiHelpers.h"

namespace nsMenu {

namespace {

// The decide sound (the refusal is kMenuRefuseSound).
constexpr int kSaveLoadDecideSound = 0;

// What the page says of the slots whose files it kept aside as it opened:
// the one slot's notice, or how many there were (each row says where its
// file went).
std::string keptAsideText(const std::vector<SaveSlotSummary>& summaries, bool autosaveOnly) {
    std::string first;
    int count = 0;
    for (size_t i = 0; i < summaries.size(); ++i) {
        if (!summaries[i].damaged) continue;
        if (count++ == 0) {
            first = keptAsideNotice(autosaveOnly ? kAutoSaveSlot : static_cast<int>(i), summaries[i].keptAs);
        }
    }
    // With no damaged slot the text is empty, which init takes as nothing to tell. With indexes 2
    // and 5 damaged, count is 2 and the notice made for index 2 gives way to the counted sentence.
    if (count <= 1) return first;
    return std::to_string(count) + " saves could not be read and were kept aside; their rows say where.";
}

}  // namespace

bool SaveLoadPage::init(int pageMode, bool withClose) {
    if (pageMode < kModeSlotSave || pageMode > kModeClearResult) return false;
    if (!MenuNodeBase::init()) return false;
    mode = pageMode;
    isClearResult = mode == kModeClearResult;
    summaries = loadSlotSummaries(isAutosaveMode(mode));
    // Save and Quit asks about the game it is about to write, not about the
    // autosave it replaces.
    if (mode == kModeSaveAndQuit) showRunningGameIn(0);
    // The autosave modes map every index to the autosave slot, so their cursor simply stays at 0.
    cursorSlot = isAutosaveMode(mode) || gameWork == nullptr ? 0 : initialCursorSlot(mode, gameWork->commonData);

    listNode = cocos2d::Node::create();
    partyNode = cocos2d::Node::create();
    content->addChild(listNode);
    content->addChild(partyNode);

    statusBar = createStatusBar(statusTitleText(mode), withClose);
    if (statusBar != nullptr) {
        content->addChild(statusBar);
        statusBar->setMessage(openingHelpText(mode, isClassic(), canSaveToSlots()), false);
        // A slot whose file was just kept aside is told before the help.
        const std::string kept = keptAsideText(summaries, isAutosaveMode(mode));
        if (!kept.empty()) statusBar->setMessage(kept, false);
    }
    // Comes last so that the derived layout finds the mode, summaries, cursor, nodes and status
    // bar in place.
    buildInitialLayout();
    return true;
}

void SaveLoadPage::attachListManager(const std::vector<CustomButton*>& rows, cocos2d::ui::ScrollView* view,
                                     float margin, bool pushOnStack) {
    auto states = std::make_unique<nsStateMachine::StateContainer>();
    linkFocusStates(*states, rows, 0, nsInput::KeyEvent::Up, nsInput::KeyEvent::Down, false);
    // A cursor on row 0 asks for no scrolling; the range and null checks guard the row lookup
    // below.
    if (view != nullptr && cursorSlot > 0 && cursorSlot < static_cast<int>(rows.size()) &&
        rows[static_cast<size_t>(cursorSlot)] != nullptr) {
        scrollIntoView(view, rows[static_cast<size_t>(cursorSlot)], margin);
    }
    listManager = nsInput::Manager::create();
    if (listManager == nullptr) return;
    listManager->alwaysShowFocus = true;
    listManager->setStates(std::move(states));
    listManager->setFocus(cursorSlot);
    // Set after setFocus, so that a move reported while the first focus is placed would not reach
    // onListEvent and play a sound.
    listManager->setCallback([this](nsInput::EventType type, int id) { onListEvent(type, id); });
    if (pushOnStack) getManagerStack().push(listManager);
    listNode->addChild(listManager);
}

int SaveLoadPage::slotOf(int index) const { return isAutosaveMode(mode) ? kAutoSaveSlot : index; }

void SaveLoadPage::report(int result) {
    if (resultCallback) resultCallback(result);
}

void SaveLoadPage::playDecide() { playMenuSound(kSaveLoadDecideSound); }
void SaveLoadPage::playRefusal() { playMenuSound(kMenuRefuseSound); }

// Handles the slot list's events, where id is both the row and the index into summaries. A decide
// counts as a choice only on the row that already has the focus.
void SaveLoadPage::onListEvent(nsInput::EventType type, int id) {
    using nsInput::EventType;
    switch (type) {
    case EventType::Decide: {
        if (!hasSummary(id)) return;
        if (listManager != nullptr && id != listManager->getFocus()) {
            // A touch on a row without the focus only shows that slot.
            playDecide();
            onRowShown(id, false);
            return;
        }
        bool accepted = false;
        // The clear-result save is accepted on any row, the slot save only while canSaveToSlots
        // holds, and the slot load only on a valid summary. In the autosave modes accepted stays
        // false, so a decide here is refused.
        if (mode == kModeSlotSave || mode == kModeClearResult) accepted = isClearResult || canSaveToSlots();
        else if (mode == kModeSlotLoad) accepted = summaries[static_cast<size_t>(id)].valid;
        if (!accepted) {
            playRefusal();
            return;
        }
        playDecide();
        onRowAccepted(id);
        break;
    }
    case EventType::FocusMoved:
        playDecide();
        if (hasSummary(id)) onRowShown(id, true);
        break;
    case EventType::Cancel:
        playDecide();
        report(kResultBack);
        break;
    default: break;
    }
}

void SaveLoadPage::onRowAccepted(int index) {
    // The wait lets the list's manager return from its callback before openConfirm changes the
    // page.
    runNextFrame(this, [this, index]() { openConfirm(index); });
}

void SaveLoadPage::onRowShown(int index, bool) {
    // onConfirmEvent takes its slot from this field, so it must follow the row whose party is
    // shown.
    cursorSlot = index;
    showParty(index);
}

// Leaves the confirm without acting. The autosave modes report kResultBack instead of going back
// to a list; a button press is answered one frame later, a cancel at once.
void SaveLoadPage::onConfirmDismissed(bool fromButton) {
    if (fromButton) {
        runNextFrame(this, [this]() {
            if (isAutosaveMode(mode)) report(kResultBack);
            else closeConfirm();
        });
    } else if (isAutosaveMode(mode)) {
        report(kResultBack);
    } else {
        closeConfirm();
    }
}

// Handles the confirm's events: button 0 carries out the save or load of cursorSlot, button 1
// dismisses, and other ids do nothing. The slot's condition is asked again here, apart from the
// check made on the list.
void SaveLoadPage::onConfirmEvent(nsInput::EventType type, int id) {
    using nsInput::EventType;
    switch (type) {
    case EventType::Decide:
        if (id == 1) {
            playDecide();
            onConfirmDismissed(true);
            return;
        }
        if (id != 0 || !hasSummary(cursorSlot)) return;
        if (isLoadMode(mode)) {
            if (!summaries[static_cast<size_t>(cursorSlot)].valid) {
                playRefusal();
                return;
            }
            playDecide();
            hideConfirmButtons();
            startLoad(cursorSlot);
            return;
        }
        // The load modes have returned by now, so of the three saving modes only the plain slot
        // save depends on canSaveToSlots.
        if (mode != kModeSaveAndQuit && !isClearResult && !canSaveToSlots()) {
            playRefusal();
            return;
        }
        playDecide();
        hideConfirmButtons();
        startSave(cursorSlot);
        break;
    case EventType::FocusMoved: playDecide(); break;
    case EventType::Cancel:
        playDecide();
        onConfirmDismissed(false);
        break;
    default: break;
    }
}

void SaveLoadPage::onReturn() {
    playDecide();
    // From an open confirm Return goes back one step, to the list; in the autosave modes it leaves
    // the page even then.
    if (confirmOpen && !isAutosaveMode(mode)) closeConfirm();
    else report(kResultBack);
}

void SaveLoadPage::onClose() {
    playDecide();
    report(kResultClose);
}

// Keeps a second decide from starting another save or load while one runs. A failure in an
// autosave mode undoes this through restoreConfirmButtons; the slot modes close the confirm
// instead.
void SaveLoadPage::hideConfirmButtons() {
    if (confirmButtons != nullptr) confirmButtons->setVisible(false);
    if (confirmManager != nullptr) confirmManager->paused = true;
}

void SaveLoadPage::restoreConfirmButtons() {
    if (confirmButtons != nullptr) confirmButtons->setVisible(true);
    if (confirmManager != nullptr) confirmManager->paused = false;
}

void SaveLoadPage::setStatusButtonsEnabled(bool enabled) {
    if (statusBar != nullptr) statusBar->setButtonsEnabled(enabled);
}

void SaveLoadPage::holdBusyManager(nsInput::Manager* manager) { getManagerStack().push(manager); }

void SaveLoadPage::releaseBusyManager(nsInput::Manager* manager) {
    // Pops only its own manager: if another has been pushed above it, the stack is left alone.
    if (getManagerStack().top() == manager) getManagerStack().pop();
}

// Puts up the modal dialog, holds input on it and runs action with a finish that reverses each of
// these steps. A null action leaves the dialog standing with only handler to answer it, since
// finish is then given to nobody.
void SaveLoadPage::openBusyDialog(const std::function<void(Finish)>& action, const ModalHandler& handler) {
    nsInput::Manager* manager = nullptr;
    std::function<void()> close;
    // The callback fills the two locals by reference, so it has to run before createModalDialog
    // returns; a manager still null afterwards counts as failure.
    CustomButton* dialog = createModalDialog(
        [&manager, &close](nsInput::Manager* opened, std::function<void()> closer) {
            manager = opened;
            close = std::move(closer);
        },
        handler);
    if (dialog == nullptr || manager == nullptr) {
        // Without the backdrop the action still runs; nothing is held.
        if (action) action([]() {});
        return;
    }
    addChild(dialog, kBusyDialogZ);
    busyDialog = dialog;
    holdBusyManager(manager);
    setStatusButtonsEnabled(false);
    // finish is copied into several callbacks; the shared flag makes all copies act as one, so a
    // second call does nothing.
    auto done = std::make_shared<bool>(false);
    Finish finish = [this, manager, close, done, dialog]() {
        if (*done) return;
        *done = true;
        setStatusButtonsEnabled(true);
        releaseBusyManager(manager);
        // A later dialog may have taken the field over, and its pointer must not be cleared.
        if (busyDialog == dialog) busyDialog = nullptr;
        close();
    };
    if (action) action(finish);
}

// True means that the index was good and the save was started, not that it succeeded; a failed
// write is told by onSaveFailed.
bool SaveLoadPage::startSave(int index) {
    if (!hasSummary(index)) return false;
    openBusyDialog([this, index](Finish finish) { runSave(index, finish); }, nullptr);
    return true;
}

bool SaveLoadPage::startLoad(int index) {
    if (!hasSummary(index) || !summaries[static_cast<size_t>(index)].valid) return false;
    openBusyDialog([this, index](Finish finish) { runLoad(index, finish); }, nullptr);
    return true;
}

// The file is written before any delay starts, so the delays only time the texts. A slot save
// shows its first text for 0.5 s and the done text for another 0.5 s, and moves on after about one
// second.
void SaveLoadPage::runSave(int index, const Finish& finish) {
    showMessage(saveStartText(mode));
    const int slot = slotOf(index);
    if (saveGameToSlot(slot) != 0) {
        onSaveFailed(index, finish);
        return;
    }
    if (mode == kModeSaveAndQuit) {
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kActionTextDelay),
                                            cocos2d::CallFunc::create([this, finish]() {
                                                // The first dialog has to go before the next one
                                                // opens, so that its manager is released while it
                                                // can still be on top.
                                                finish();
                                                showMessage(saveDoneText(mode));
                                                openBusyDialog(nullptr, [this](CustomButton*, nsInput::EventType, int) {
                                                    // The event's type and button are ignored: whatever
                                                    // event the dialog passes on ends the page.
                                                    playDecide();
                                                    report(kResultSavedAndQuit);
                                                });
                                            }),
                                            nullptr));
        return;
    }
    // The row shows the game just saved.
    showRunningGameIn(index);
    runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(kActionTextDelay),
        cocos2d::CallFunc::create([this]() { showMessage(saveDoneText(mode)); }),
        cocos2d::DelayTime::create(kActionTextDelay), cocos2d::CallFunc::create([this, index, finish]() {
            // The clear result is reported without calling finish, so the busy dialog is still up
            // at that moment.
            if (isClearResult) report(kResultClearResultSaved);
            else finishSlotSave(index, finish);
        }),
        nullptr));
}

void SaveLoadPage::showRunningGameIn(int index) {
    if (gameWork == nullptr || !hasSummary(index)) return;
    // Filling a record from the running game lets the summary be built as from a save, without
    // touching a file.
    auto record = std::make_unique<SaveData>();
    gameWork->commonData.fillSaveData(*record);
    summaries[static_cast<size_t>(index)].fillFrom(*record);
}

void SaveLoadPage::onSaveFailed(int index, const Finish& finish) {
    // The slot keeps its old summary; the player may try again or leave.
    (void)index;
    showMessage(saveFailedText());
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(kActionTextDelay),
                                        cocos2d::CallFunc::create([this, finish]() {
                                            finish();
                                            // The autosave modes stay on their question and get
                                            // its buttons back. The slot modes return to the list,
                                            // where the status bar repeats the failure.
                                            if (isAutosaveMode(mode)) {
                                                restoreConfirmButtons();
                                                return;
                                            }
                                            closeConfirm();
                                            if (statusBar != nullptr) statusBar->setMessage(saveFailedText(), false);
                                        }),
                                        nullptr));
}

// Reads into a record of its own, so the running game stays untouched until the read has
// succeeded. After that the game is replaced at once, and kResultLoaded follows about one second
// later, when both texts have had their time.
void SaveLoadPage::runLoad(int index, const Finish& finish) {
    showMessage(loadStartText(mode));
    const bool fromAutosave = isAutosaveMode(mode);
    const int slot = slotOf(index);
    auto record = std::make_unique<SaveData>();
    if (gameWork == nullptr || loadSaveSlot(slot, *record) != 0) {
        onLoadFailed(index, finish);
        return;
    }
    applyLoadedSave(*record, slot, fromAutosave, gameWork->commonData);
    runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(kActionTextDelay), cocos2d::CallFunc::create([this]() { showMessage(loadDoneText()); }),
        cocos2d::DelayTime::create(kActionTextDelay), cocos2d::CallFunc::create([this, finish]() {
            finish();
            report(kResultLoaded);
        }),
        nullptr));
}

// Runs while openBusyDialog is still calling the action, with no delay between; this works because
// the dialog is held and finish is complete before the action starts. startLoad has already
// checked index.
void SaveLoadPage::onLoadFailed(int index, const Finish& finish) {
    // The slot could be listed but no longer read: it now counts as empty,
    // nothing was loaded, and the player gets the confirm back (or the list).
    summaries[static_cast<size_t>(index)].valid = false;
    refreshRow(index);
    finish();
    if (isAutosaveMode(mode)) {
        restoreConfirmButtons();
        showMessage(loadFailedText());
        return;
    }
    closeConfirm();
    if (statusBar != nullptr) statusBar->setMessage(loadFailedText(), false);
}

}  // namespace nsMenu
