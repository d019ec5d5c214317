// What the standard and the classic save and load pages share: the page
// modes, the slot summaries, the cursor, the handling of the list and
// confirm events, the busy dialog and the save and load actions with their
// delays. The two pages derive from it and lay the page out their own way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/saveload/SaveLoadRules.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "ui/menu/InputManager.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/MenuNodeBase.h"

namespace cocos2d::ui {
class ScrollView;
}

namespace nsMenu {

class StatusBar;
class CustomButton;

class SaveLoadPage : public MenuNodeBase {
public:
    // Seconds between the texts of a save or a load.
    static constexpr float kActionTextDelay = 0.5f;
    // The busy dialog sits above everything of the page.
    static constexpr int kBusyDialogZ = 9999;

    using MenuNodeBase::init;
    // Sets the page up for mode (SaveLoadMode); withClose gives the status
    // bar a Close action reporting kResultClose. False for a mode outside
    // 0-4 and when the base page cannot be built.
    bool init(int mode, bool withClose);

    // Handlers of the slot list's and the confirm's managers.
    void onListEvent(nsInput::EventType type, int id);
    void onConfirmEvent(nsInput::EventType type, int id);
    // The status bar's Return and Close actions.
    void onReturn();
    void onClose();

    // Start the save or the load of a slot behind the busy dialog; startLoad
    // refuses (false, nothing opened) a slot whose summary is not valid.
    bool startSave(int slot);
    bool startLoad(int slot);

    int mode = kModeSlotSave;
    bool isClearResult = false;
    std::vector<SaveSlotSummary> summaries;
    // The summary the list cursor is on; the confirm's slot while it is open.
    int cursorSlot = 0;
    cocos2d::Node* listNode = nullptr;
    cocos2d::Node* partyNode = nullptr;
    StatusBar* statusBar = nullptr;
    bool confirmOpen = false;
    cocos2d::Node* messageNode = nullptr;
    nsInput::Manager* listManager = nullptr;
    nsInput::Manager* confirmManager = nullptr;
    // The confirm's two buttons, hidden while a save or a load runs.
    cocos2d::Node* confirmButtons = nullptr;
    // The backdrop of the busy dialog while one is open.
    CustomButton* busyDialog = nullptr;

protected:
    // The slot a summary index stands for (the autosave slot in modes 2, 3).
    int slotOf(int index) const;
    bool hasSummary(int index) const { return index >= 0 && index < static_cast<int>(summaries.size()); }
    // Reports through the result callback when one is set.
    void report(int result);
    void playDecide();
    void playRefusal();

    // The layout of a variant.
    virtual bool isClassic() const = 0;
    // The status bar with the page's Return action and, when withClose, its
    // Close action; added to the content node by the caller.
    virtual StatusBar* createStatusBar(const std::string& title, bool withClose) = 0;
    // The list or the question the page opens with, and the party shown.
    virtual void buildInitialLayout() = 0;
    virtual void openConfirm(int index) = 0;
    virtual void closeConfirm() = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual void showParty(int index) = 0;
    // A decide was accepted on a row: open the confirm one frame later.
    virtual void onRowAccepted(int index);
    // A row got the focus, or was touched without having it.
    virtual void onRowShown(int index, bool scroll);
    // The second confirm button and cancel on the confirm (modes other than
    // 2 and 3): close it, one frame later for the button.
    virtual void onConfirmDismissed(bool fromButton);
    // Pushes the busy dialog's manager (standard) or leaves it alone
    // (classic); finish undoes it.
    virtual void holdBusyManager(nsInput::Manager* manager);
    virtual void releaseBusyManager(nsInput::Manager* manager);
    // A slot save in mode 0 is done: the list comes back with the new row.
    virtual void finishSlotSave(int index, const std::function<void()>& finish) = 0;
    // Redraws one row of the list from its summary.
    virtual void refreshRow(int index) = 0;
    // The slot list's focus chain over rows (up and down, no wrap), the
    // cursor's row scrolled into view with margin, and listManager on it,
    // focused on cursorSlot and added to listNode; pushed on the page's
    // stack when pushOnStack.
    void attachListManager(const std::vector<CustomButton*>& rows, cocos2d::ui::ScrollView* view, float margin,
                           bool pushOnStack);

private:
    using Finish = std::function<void()>;
    void openBusyDialog(const std::function<void(Finish)>& action, const ModalHandler& handler);
    void runSave(int index, const Finish& finish);
    // The summary at index shows the running game (the game a save writes).
    void showRunningGameIn(int index);
    void runLoad(int index, const Finish& finish);
    void onLoadFailed(int index, const Finish& finish);
    void onSaveFailed(int index, const Finish& finish);
    void hideConfirmButtons();
    void restoreConfirmButtons();
    void setStatusButtonsEnabled(bool enabled);
};

}  // namespace nsMenu
