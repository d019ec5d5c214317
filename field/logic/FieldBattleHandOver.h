// The field's battle hand-over: the start, the snapshot the battle reads,
// the objects saved and placed again, and the field after the battle.
// Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace fieldbattle {

// subState 0: the snapshot and the start frame (or a refused battle).
void startBattle(FieldContext& c);
// subState 2: the field after the battle layer has gone; 0, or
// kAfterBattleLost with the game over started.
int finishBattle(FieldContext& c);
// True (refused) when no monster is in view.
bool prepareBattle(FieldContext& c);
int afterBattle(FieldContext& c);
// The followers walk back to the leader (or the party is left as it is).
void regroupParty(FieldContext& c);
void showAllNpcSprites(FieldContext& c);
// Monster lists A and B from the monster objects in view.
void collectBattleMonsters(FieldContext& c);
// The map window, the party and monster records and the battle
// parameter block; the sprites outside the fight are hidden, or deleted
// when deleteSprites is set.
void takeBattleSnapshot(FieldContext& c, bool deleteSprites);
void saveObjectState(FieldContext& c);
void restoreObjectState(FieldContext& c);
// The first step of the detached layers on the battle copies.
void convertBattleScroll(FieldContext& c);
void placeObjectsAfterBattle(FieldContext& c);
void placeObjectsAfterDefeat(FieldContext& c);
void takeCameraTiles(FieldContext& c);
void fillSnapshotPosition(const FieldContext& c, const AtelObject& o, int32_t& offsetX, int32_t& offsetY, int32_t& subX,
                          int32_t& subY, int32_t& screenX, int32_t& screenY);
void placeFromRecord(FieldContext& c, AtelObject& o, int32_t offsetX, int32_t offsetY, int32_t subX, int32_t subY,
                     int32_t cel, int operand);
void replaceObjectsAfterBattle(FieldContext& c, bool defeat);
void applyStoryPatch(FieldContext& c, const uint8_t rect[6]);
void sendPortCommand(FieldContext& c, const uint8_t command[4]);

}  // namespace fieldbattle
