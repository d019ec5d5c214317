/*
 * Supplies the shared two-choice page with its message references and stores the pick as a graphic
 * mode.
 */
#include "app/modeselect/GraphicModeSelectScene.h"

#include "core/state/GameWork.h"
#include "engine/base/Create.h"

const TwoChoiceModePage::Texts GraphicModeSelectScene::kTexts = {{63, 49}, {{{65, 80}, {65, 81}}}, {{{65, 82}, {65, 83}}}};

GraphicModeSelectScene* GraphicModeSelectScene::create() { return cocos2d::createWithInit<GraphicModeSelectScene>(); }

bool GraphicModeSelectScene::init() { return initPage(kTexts); }

void GraphicModeSelectScene::storeChoice(int choice) {
    if (gameWork == nullptr) return;
    // Index and stored number run in opposite directions: 0 becomes 1, 1 becomes 0.
    gameWork->optionData.graphicMode = choice == 0 ? 1 : 0;
}
