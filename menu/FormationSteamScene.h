// The party-order scene in the classic interface.
#pragma once

#include "menu/FormationScene.h"

class FormationSteamScene : public FormationScene {
public:
    static FormationSteamScene* create();

protected:
    nsMenu::MenuNodeFormation* createPage() override;
    // The menu frames and the characters' animation cels.
    void registerFrames() override;
};
