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

    int specialRequest = -1;  // the Lass screen to build: -1 none, 1-5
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
};
