// The emulated battle display as the battle host uses it. Until the battle
// screen is built this stand-in keeps the fields the host reads and writes
// and records the calls it gets; it does no engine work.
#pragma once

#include "engine/Types.h"

class Character;
namespace cocos2d {
class Node;
}

struct BattleScreen {
    static constexpr int kMembers = 3;
    static constexpr int kMemberColours = 16;

    // The sources the screen draws from: the party's and the monsters'
    // sprites and the battle's effect sprite.
    bool bind(Character* const* party, Character* const* monsters, Character* battleCharacter);
    void buildLassScreen() { ++lassBuilds; }
    void beginSequenceFrame() { ++sequenceFrames; }
    void latchRegisters() { ++latches; }
    void clearObjectList(bool full) {
        ++objectListClears;
        if (full) ++fullObjectListClears;
    }
    void drawWindowLayer2(cocos2d::Node*) { ++layer2Draws; }
    void selectBackground(int n) { selectedBackground = n; }
    void loadObjectEffect(int n) { loadedObjectEffect = n; }

    int specialRequest = -1;  // the Lass screen to build: -1 none, 1-5
    // Set by the action sequences during battle event 8: the dead units stay
    // hidden outside the overlay.
    uint8_t deadHiddenOutsideOverlay = 0;
    bool maskEnabled = false;  // the window mask is drawn
    int dissolveStep = 1;      // logic steps of the current tick
    cocos2d::Color4B memberColours[kMembers][kMemberColours];

    Character* const* partySlots = nullptr;
    Character* const* monsterSlots = nullptr;
    Character* effectSprite = nullptr;

    int lassBuilds = 0;
    int sequenceFrames = 0;
    int latches = 0;
    int objectListClears = 0;
    int fullObjectListClears = 0;
    int layer2Draws = 0;
    int selectedBackground = -1;  // last background effect selected
    int loadedObjectEffect = -1;  // last effect-object cel sheet asked for
};
