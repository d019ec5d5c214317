// The monsters' choice of their next actions: every monster without a
// waiting action reads its action rules block by block, the first block
// whose conditions hold is accepted, and the action at the monster's cursor
// in that block's action list is prepared and marked as waiting.
#pragma once

class SceneBattle;

namespace battleai {

bool chooseMonsterActions(SceneBattle& b);
// A special fight marks the field objects of the monsters still standing.
void markMonsterFieldObjects(SceneBattle& b);
bool evaluateMonsterAi(SceneBattle& b, int monsterId);  // false when it gave up the frame
void acceptAiBlock(SceneBattle& b);
void chooseAiAction(SceneBattle& b);
void startAiActionList(SceneBattle& b);
void resumeAiActionList(SceneBattle& b);
void restartAiActionCursor(SceneBattle& b);
void prepareAiAction(SceneBattle& b, int op);

}  // namespace battleai
