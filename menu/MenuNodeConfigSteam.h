// The classic settings page as the title menu and the in-game menu open it.
// This build has only its frame: a page of the menu framework that reports 0
// through its result callback when the player closes it (cancel or decide);
// the option rows come with the settings menu.
#pragma once

#include "ui/MenuNodeBase.h"

namespace nsMenu {

class MenuNodeConfigSteam : public MenuNodeBase {
public:
    // fromTitle: 1 when opened from the title menu, 0 from the in-game menu.
    explicit MenuNodeConfigSteam(int fromTitle);

    bool init() override;

    int getFromTitle() const { return fromTitle; }

private:
    int fromTitle;
};

}  // namespace nsMenu
