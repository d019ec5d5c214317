// The new-game page that chooses the graphic mode: OptionData::graphicMode = 1 for the first choice, 0 for the second.
#pragma once

#include "app/modeselect/TwoChoiceModePage.h"

class GraphicModeSelectScene : public TwoChoiceModePage {
public:
    static GraphicModeSelectScene* create();
    bool init() override;

    static const Texts kTexts;

protected:
    void storeChoice(int choice) override;
};
