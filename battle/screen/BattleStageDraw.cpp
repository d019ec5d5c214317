// The battle layer's side of the field draw: each call reaches the battle
// screen only while the battle logic is parked, so the screen's state and
// the memory image are never read while the logic thread writes them.
#include "battle/Battle.h"
#include "battle/SceneBattle.h"

void Battle::drawWindowLayer0(cocos2d::Node* lowSprites) {
    if (scene == nullptr || !isLogicParked()) return;
    scene->screen.drawWindowLayer0(lowSprites);
}

void Battle::drawWindowLayer1(cocos2d::Node* highSprites) {
    if (scene == nullptr || !isLogicParked()) return;
    scene->screen.drawWindowLayer1(highSprites);
}

void Battle::drawWindowLayer3(cocos2d::Node* layer0Strip) {
    if (scene == nullptr || !isLogicParked()) return;
    scene->screen.drawWindowLayer3(layer0Strip);
}

void Battle::drawScanlineStrips(cocos2d::Texture2D*, cocos2d::GLProgramState* state, int, int) {
    // The strips take their picture and place from the battle screen.
    if (scene == nullptr || !isLogicParked()) return;
    scene->screen.drawScanlineStrips(state);
}

void Battle::drawEventOverlay(float x, float y) {
    if (scene == nullptr || !isLogicParked()) return;
    // The field's high target stays begun; the overlay's targets nest in it.
    scene->screen.drawEventOverlay(nullptr, cocos2d::Vec2(x, y));
}

bool Battle::specialActive() const {
    return scene != nullptr && isLogicParked() && scene->screen.specialActive != 0;
}

bool Battle::fieldIntermediate() const {
    return scene != nullptr && isLogicParked() && scene->screen.fieldIntermediate != 0;
}

// An ordinary battle event hides the field's third layer until it ends.
bool Battle::eventDisplayActive() const { return scene != nullptr && isLogicParked() && scene->eventDisplayActive != 0; }
