// The rules of the save and load pages that do not depend on their layout:
// page modes and results, where the cursor starts, which texts each mode
// shows, and what a load does to the running game.
#pragma once

#include <string>

class CommonData;
struct SaveData;

namespace nsMenu {

// Page modes: what one save and load page is opened for.
enum SaveLoadMode : int {
    kModeSlotSave = 0,     // save into a numbered slot
    kModeSlotLoad = 1,     // load a numbered slot
    kModeSaveAndQuit = 2,  // save into the autosave slot, then back to the title
    kModeResume = 3,       // load the autosave slot
    kModeClearResult = 4,  // save the cleared game into a numbered slot
};

// Page results, reported through the page's result callback.
enum SaveLoadResult : int {
    kResultBack = 0,
    kResultClose = 1,
    kResultLoaded = 2,
    kResultSavedAndQuit = 3,
    kResultClearResultSaved = 4,
};

// Modes 2 and 3 work on the autosave slot alone and open at the question.
bool isAutosaveMode(int mode);
bool isLoadMode(int mode);

// The save-point test: saving into numbered slots is allowed (the common
// data's menu lock; false without a game-work object).
bool canSaveToSlots();

// The slot the list cursor starts on: 0 for modes 2 and 3, the last saved
// slot for loading, the menus' last-used slot for saving; anything outside
// 0-19 (255 after a new game, 20 after a save and quit) gives 0.
int initialCursorSlot(int mode, const CommonData& common);

// Texts by mode. classic picks the classic page's opening help in mode 0.
std::string statusTitleText(int mode);
std::string openingHelpText(int mode, bool classic, bool savingAllowed);
std::string confirmQuestionText(int mode, bool slotHoldsSave);
std::string confirmButtonText(int button);
std::string emptySlotText();
// Shown for a slot that holds a fresh clear result: the title's name of a
// new game that keeps the clears, and the count of clears it keeps.
std::string clearResultSlotText();
std::string clearCountText(int clears);
// Shown in place of a slot whose file did not load: kept aside as keptAs,
// or (keptAs empty) left where it is.
std::string damagedSlotText(const std::string& keptAs);
// What the player is told of such a slot (0-20), one sentence: "Save slot 5
// could not be read and was kept aside as save_05.bin.bad."; with
// lineBreak a backslash parts it into two lines.
std::string keptAsideNotice(int slot, const std::string& keptAs, bool lineBreak = false);
// The text shown when a save starts, and 0.5 s later when it is done.
std::string saveStartText(int mode);
std::string saveDoneText(int mode);
// The same for a load.
std::string loadStartText(int mode);
std::string loadDoneText();
// Shown after a save could not be written, and after a slot that was
// listed could not be read when it was loaded.
std::string saveFailedText();
std::string loadFailedText();

// Corrections of saved entry positions that would put the party into a wall
// of the map as it is drawn now: map 309 at (13, 17) moves to x 14; maps 380
// and 464 hold y to 42 and 22.
void applyEntryFixups(SaveData& record);

// A load that succeeded: the slot to remember (the save's own menu slot
// when it came from the autosave slot, else the slot) becomes the settings'
// last saved slot and "common.bin" is written; then the fix-ups, the record
// into the game, play variable 97 set, and for the autosave slot the
// resume flag that makes the next map entry place the party where it was.
void applyLoadedSave(SaveData& record, int slot, bool fromAutosave, CommonData& common);

}  // namespace nsMenu
