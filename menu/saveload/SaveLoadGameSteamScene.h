// The save and load scene with the classic page.
#pragma once

#include "menu/saveload/SaveLoadHost.h"

class SaveLoadGameSteamScene : public SaveLoadHost {
public:
    static SaveLoadGameSteamScene* create(int type);

protected:
    nsMenu::SaveLoadPage* newPage() override;
};
