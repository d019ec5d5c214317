// The monster's action at its turn: the executor that runs the prepared
// action op, checks the target and the monster itself, has the action
// sequence played, moves the monster's cursor past the action and decides
// whether the reaction phase follows; the prepare handlers the rule
// evaluation runs when it accepts a block; and the small routines the ops
// share (the current-action record, the action record, the hit latch).
#pragma once

class SceneBattle;

namespace battleai {

void prepareMonsterMove(SceneBattle& b);
void prepareAttackOrTech(SceneBattle& b);
void prepareRandomBranch(SceneBattle& b);
void prepareSummon(SceneBattle& b);
// Executes the slot's prepared action (BattleState actingMonsterSlot);
// resumable: returns with sequencePending set and continues when called
// again. Leaves its result in a (1: the reaction phase follows).
void executeAiAction(SceneBattle& b);
void setCurrentAction(SceneBattle& b);
void markActionRecord(SceneBattle& b, int slot);
void mapAttackKind(SceneBattle& b);
void latchMonsterHits(SceneBattle& b);
void showMonsterTechName(SceneBattle& b, int message);

}  // namespace battleai
