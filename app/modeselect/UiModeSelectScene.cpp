/*
 * Supplies the message texts for one two-choice page and writes its answer to gameWork, inverted:
 * choice 0 becomes 1.
 */
#include "app/modeselect/UiModeSelectScene.h"

#include "core/state/GameWork.h"
#include "engine/base/Create.h"

const TwoChoiceModePage::Texts UiModeSelectScene::kTexts = {{66, 26}, {{{66, 29}, {66, 28}}}, {{{65, 84}, {65, 85}}}};

UiModeSelectScene* UiModeSelectScene::create() { return cocos2d::createWithInit<UiModeSelectScene>(); }

bool UiModeSelectScene::init() { return initPage(kTexts); }

void UiModeSelectScene::storeChoice(int choice) {
    // Without gameWork the answer is dropped, though the page has already advanced.
    if (gameWork == nullptr) return;
    gameWork->optionData.classicUi = choice == 0 ? 1 : 0;
}
