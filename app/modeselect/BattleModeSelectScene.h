// The new-game page that chooses the battle mode: OptionData::battleMode = the choice.
#pragma once

#include "app/modeselect/TwoChoiceModePage.h"

class BattleModeSelectScene : public TwoChoiceModePage {
public:
    static BattleModeSelectScene* create();
    bool init() override;

    static const Texts kTexts;

protected:
    void storeChoice(int choice) override;
};
