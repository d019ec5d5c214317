/*
 * Answers the top page's questions about its commands and the running game. Labels and help lines
 * come from tables indexed by the command number, while time, gold, era and place are read from
 * gameWork at each call, so nothing is cached here. Without a running game the display values fall
 * back to zero or empty, and a number outside 0-6 gives a disabled command with an empty label and
 * help line.
 */
#include "menu/pages/TopPageCommands.h"

#include "core/MsgData.h"
#include "core/save/SaveFiles.h"
#include "core/state/GameWork.h"
#include "menu/MenuMessageSlots.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/pages/MenuStatusTexts.h"
#include "menu/saveload/SaveLoadRules.h"
#include "ui/widgets/UiText.h"

namespace nsMenu {

namespace {

// "menu" lines of the commands, in command order.
constexpr int kLabelLines[kTopCommandCount] = {32, 33, 34, 37, 36, 39, 38};
constexpr int kHelpLines[kTopCommandCount] = {134, 135, 136, 138, 137, 140, 141};
constexpr int kTitleLine = 31;
constexpr int kEraFlagsVariable = 502;
constexpr int kStoryVariable = 0;

bool isCommand(int command) { return command >= 0 && command < kTopCommandCount; }

}  // namespace

bool isTopCommandEnabled(int command) {
    if (!isCommand(command)) return false;
    // gameWork is tested first, so without a running game the command is simply disabled and
    // commonData is not touched.
    if (command == kCommandSaveAndQuit) return gameWork != nullptr && isAutoSaveAllowed(gameWork->commonData);
    if (command == kCommandSave) return canSaveToSlots();
    return true;
}

std::string topCommandLabel(int command) { return isCommand(command) ? menuText(kLabelLines[command]) : std::string(); }

std::string topCommandHelp(int command) {
    return isCommand(command) ? menuText(kHelpLines[command]) : std::string();
}

std::string topCommandIconFrame(int command) { return "menu/MenuIcon" + std::to_string(command); }

std::string topPageTitle() { return msgData != nullptr ? msgData->getLine(kMenuMessages, kTitleLine) : std::string(); }

std::string runningTimeLine() {
    const int64_t seconds = gameWork != nullptr ? gameWork->commonData.names.playTimeSeconds : 0;
    return formatTimeLine(static_cast<uint32_t>(seconds), timeSeparatorText());
}

std::string runningGoldText() {
    const int32_t gold = gameWork != nullptr ? gameWork->commonData.names.money() : 0;
    return formatGold(gold, goldUnitText());
}

int runningEraIndex() {
    if (gameWork == nullptr) return 0;
    const PlayData& play = gameWork->playData;
    return eraIndexOf(gameWork->commonData.menuTables,
                      EraInputs{play.mapId, play.vars[kEraFlagsVariable], play.vars[kStoryVariable],
                                play.vars[kEraOverrideVariable]});
}

std::vector<std::string> runningLocationLines() {
    if (gameWork == nullptr) return {};
    // The name asked for with true carries its line breaks as backslashes, which are cut below;
    // runningLocationText asks with false for the unbroken form.
    const std::string text = gameWork->getLocationName(true);
    if (text.empty()) return {};
    return splitAtBackslash(text);
}

std::string runningLocationText() { return gameWork != nullptr ? gameWork->getLocationName(false) : std::string(); }

}  // namespace nsMenu
