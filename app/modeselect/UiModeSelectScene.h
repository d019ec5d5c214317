// The new-game page that chooses the interface look: OptionData::classicUi = 1 (classic look) for the first choice, 0 (standard look) for the second.
#pragma once

#include "app/modeselect/TwoChoiceModePage.h"

class UiModeSelectScene : public TwoChoiceModePage {
public:
    static UiModeSelectScene* create();
    bool init() override;

    static const Texts kTexts;

protected:
    void storeChoice(int choice) override;
};
