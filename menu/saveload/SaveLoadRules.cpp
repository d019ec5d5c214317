#include "menu/saveload/SaveLoadRules.h"

#include <string>

#include "core/MsgData.h"
#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "menu/MenuMessageSlots.h"
#include "ui/widgets/InputWording.h"

namespace nsMenu {

namespace {

constexpr int kLastNumberedSlot = 19;

// Play variable set after every load: the field scripts read it as "this map
// entry follows a load".
constexpr int kLoadedVariable = 97;
// Entry 1 bit 0 of the common block: the next map entry places the party at
// the position kept in the save and clears the bit.
constexpr int kResumeFlagEntry = 1;
constexpr int32_t kResumeFlagBit = 0x01;

// Entry-position corrections (map, and the tile they move).
constexpr int kFixMapA = 309;  // (13, 17) is inside a wall: move right
constexpr int kFixMapAX = 13;
constexpr int kFixMapAY = 17;
constexpr int kFixMapAToX = 14;
constexpr int kFixMapB = 380;  // rows below 42 are gone
constexpr int kFixMapBMaxY = 42;
constexpr int kFixMapC = 464;  // rows below 22 are gone
constexpr int kFixMapCMaxY = 22;

// Lines of the texts the pages show.
constexpr int kMenuSaveTitle = 38;        // menu: Save
constexpr int kMenuSaveQuitTitle = 39;    // menu: Save and quit
constexpr int kStartLoadTitle = 10;       // start: Load
constexpr int kStartResumeTitle = 3;      // start: Resume
constexpr int kMenuSaveHelp = 141;        // menu: choose a slot to save to
constexpr int kMenuNoSaveHelp = 142;      // menu: saving only at save points
constexpr int kMenuSaveQuitHelp = 140;    // menu: save and quit help
constexpr int kStartSaveHelp = 19;        // start: the classic save help
constexpr int kStartLoadHelp = 26;
constexpr int kStartResumeHelp = 42;
constexpr int kStartClearResultHelp = 37;
constexpr int kStartOverwriteQuestion = 21;
constexpr int kStartSaveQuestion = 20;
constexpr int kStartLoadQuestion = 27;
constexpr int kStartSaveQuitQuestion = 38;
constexpr int kStartResumeQuestion = 43;
constexpr int kStartFirstButton = 17;
constexpr int kStartSecondButton = 18;
constexpr int kStartEmptySlot = 16;
constexpr int kStartSaving = 22;
constexpr int kStartSaved = 24;
constexpr int kStartSavingQuit = 39;
constexpr int kStartSavedQuit = 40;
// The keyboard player's wording of line 40 ("Press any key"); a data set
// without it shows line 40 to every player.
constexpr int kStartSavedQuitKeyboard = 203;
constexpr int kStartLoading = 28;
constexpr int kStartResuming = 44;
constexpr int kStartClearedNewGame = 2;  // start: the title's new game that keeps the clears
constexpr int kStartClearsHead = 61;     // start: the clear count's words before and after it
constexpr int kStartClearsTail = 62;
constexpr int kStartLoaded = 29;

std::string text(int slot, int line) { return msgData != nullptr ? msgData->getText(slot, line) : std::string(); }
std::string wholeLine(int slot, int line) {
    return msgData != nullptr ? msgData->getLine(slot, line) : std::string();
}

}  // namespace

bool isAutosaveMode(int mode) { return mode == kModeSaveAndQuit || mode == kModeResume; }
bool isLoadMode(int mode) { return mode == kModeSlotLoad || mode == kModeResume; }

bool canSaveToSlots() { return gameWork != nullptr && gameWork->commonData.isMenuLocked(); }

int initialCursorSlot(int mode, const CommonData& common) {
    int slot = 0;
    if (mode == kModeSlotLoad) slot = common.configData.lastSavedSlot;
    else if (mode == kModeSlotSave || mode == kModeClearResult) slot = common.currentSlot;
    return slot >= 0 && slot <= kLastNumberedSlot ? slot : 0;
}

std::string statusTitleText(int mode) {
    switch (mode) {
    case kModeSlotLoad: return text(kStartMessages, kStartLoadTitle);
    case kModeSaveAndQuit: return text(kMenuMessages, kMenuSaveQuitTitle);
    case kModeResume: return text(kStartMessages, kStartResumeTitle);
    // The clear-result save writes into a numbered slot as the slot save
    // does, so it carries the same title.
    default: return text(kMenuMessages, kMenuSaveTitle);
    }
}

std::string openingHelpText(int mode, bool classic, bool savingAllowed) {
    switch (mode) {
    case kModeSlotSave:
        if (!savingAllowed) return wholeLine(kMenuMessages, kMenuNoSaveHelp);
        return classic ? text(kStartMessages, kStartSaveHelp) : wholeLine(kMenuMessages, kMenuSaveHelp);
    case kModeSlotLoad: return text(kStartMessages, kStartLoadHelp);
    case kModeSaveAndQuit: return wholeLine(kMenuMessages, kMenuSaveQuitHelp);
    case kModeResume: return text(kStartMessages, kStartResumeHelp);
    case kModeClearResult: return text(kStartMessages, kStartClearResultHelp);
    default: return {};
    }
}

std::string confirmQuestionText(int mode, bool slotHoldsSave) {
    switch (mode) {
    case kModeSlotLoad: return text(kStartMessages, kStartLoadQuestion);
    case kModeSaveAndQuit: return text(kStartMessages, kStartSaveQuitQuestion);
    case kModeResume: return text(kStartMessages, kStartResumeQuestion);
    default: return text(kStartMessages, slotHoldsSave ? kStartOverwriteQuestion : kStartSaveQuestion);
    }
}

std::string confirmButtonText(int button) {
    return text(kStartMessages, button == 0 ? kStartFirstButton : kStartSecondButton);
}

std::string emptySlotText() { return text(kStartMessages, kStartEmptySlot); }
std::string clearResultSlotText() { return text(kStartMessages, kStartClearedNewGame); }
std::string clearCountText(int clears) {
    return text(kStartMessages, kStartClearsHead) + " " + std::to_string(clears) + " " +
           text(kStartMessages, kStartClearsTail);
}

std::string saveStartText(int mode) {
    return text(kStartMessages, mode == kModeSaveAndQuit ? kStartSavingQuit : kStartSaving);
}
std::string saveDoneText(int mode) {
    if (mode == kModeSaveAndQuit) return inputWording(msgData, kStartMessages, kStartSavedQuit, kStartSavedQuitKeyboard);
    return text(kStartMessages, kStartSaved);
}
std::string loadStartText(int mode) {
    return text(kStartMessages, mode == kModeSlotLoad ? kStartLoading : kStartResuming);
}
std::string loadDoneText() { return text(kStartMessages, kStartLoaded); }

// The message files hold no line for a failed write, so the page says it in
// a text of its own.
std::string saveFailedText() { return "The game could not be saved."; }
// Nor for a save that does not load: a slot with such a file says so and
// where the file went, and is never taken for an empty one.
std::string damagedSlotText(const std::string& keptAs) {
    return keptAs.empty() ? "Unreadable save: left as it is." : "Unreadable save: kept as " + keptAs + ".";
}

std::string keptAsideNotice(int slot, const std::string& keptAs, bool lineBreak) {
    const std::string which =
        slot == kAutoSaveSlot ? std::string("The autosave") : "Save slot " + std::to_string(slot + 1);
    const std::string joint = lineBreak ? "\\" : " ";
    if (keptAs.empty()) return which + " could not be read;" + joint + "its file is left as it is.";
    return which + " could not be read" + joint + "and was kept aside as " + keptAs + ".";
}
// A slot that can no longer be read is shown as empty: the empty-slot text.
std::string loadFailedText() { return emptySlotText(); }

void applyEntryFixups(SaveData& record) {
    int32_t& map = record.location[0];
    int32_t& x = record.location[1];
    int32_t& y = record.location[2];
    if (map == kFixMapA && x == kFixMapAX && y == kFixMapAY) x = kFixMapAToX;
    if (map == kFixMapB && y > kFixMapBMaxY) y = kFixMapBMaxY;
    if (map == kFixMapC && y > kFixMapCMaxY) y = kFixMapCMaxY;
}

void applyLoadedSave(SaveData& record, int slot, bool fromAutosave, CommonData& common) {
    common.configData.lastSavedSlot = fromAutosave ? record.menuSlot() : slot;
    common.configData.save();
    applyEntryFixups(record);
    common.restoreFromSaveData(record);
    if (common.playData != nullptr) common.playData->vars[kLoadedVariable] = 1;
    if (fromAutosave) common.flagEntry(kResumeFlagEntry) |= kResumeFlagBit;
}

}  // namespace nsMenu
