// The command pages the two menu hosts share in this build: the settings
// page and the save pages set up for the in-game menu.
#pragma once

namespace nsMenu {

class MenuNodeBase;
class SaveLoadPage;

// The settings page opened from the menu, the classic or the standard one;
// null when it cannot be built.
MenuNodeBase* createMenuSettingsPage(bool classic);
// The party-order page with the Close action, the classic or the standard
// one; null when it cannot be built.
MenuNodeBase* createMenuPartyOrderPage(bool classic);
// page (new, not set up) set up in mode with the Close action and
// autoreleased; deleted and null when its set-up fails.
MenuNodeBase* setUpMenuSavePage(SaveLoadPage* page, int mode);

}  // namespace nsMenu
