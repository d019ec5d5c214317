// The seven commands of the in-game menu's top page: what they are called,
// which of them the current game allows, and the play time, gold and place
// the page shows beside them.
#pragma once

#include <string>
#include <vector>

namespace nsMenu {

// Top-page commands; each is also the page's result when chosen.
enum TopCommand : int {
    kCommandEquipment = 0,
    kCommandItems = 1,
    kCommandTechs = 2,
    kCommandPartyOrder = 3,
    kCommandSettings = 4,
    kCommandSaveAndQuit = 5,
    kCommandSave = 6,
    kCommandClose = 7,  // the menu closes
};
inline constexpr int kTopCommandCount = 7;

// Commands 0-4 always; save and quit only where the game may autosave (the
// save switch on, no save point, no world map); save only at a save point
// (or on foot on a world map). The two saves are never offered together.
bool isTopCommandEnabled(int command);
// The row text ("menu" line), the classic help line and the standard icon.
std::string topCommandLabel(int command);
std::string topCommandHelp(int command);
std::string topCommandIconFrame(int command);
// The page title ("menu" line 31).
std::string topPageTitle();

// The running game's "TIME HH:MM", "<gold> <unit>" and era index.
std::string runningTimeLine();
std::string runningGoldText();
int runningEraIndex();
// The current place's name split into its lines (empty when it has none).
std::vector<std::string> runningLocationLines();
// The place's name on one line.
std::string runningLocationText();

}  // namespace nsMenu
