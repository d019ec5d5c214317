// The in-game menu (scene 23) in the classic interface.
#pragma once

#include "menu/MenuHost.h"

class MenuSteamScene : public MenuHost {
public:
    static MenuSteamScene* create();

protected:
    nsMenu::MenuNodeBase* createTopPage(int cursor) override;
    nsMenu::MenuNodeBase* createCommandPage(int command) override;
    // The menu frames and the characters' animation cels.
    void registerFrames() override;
};
