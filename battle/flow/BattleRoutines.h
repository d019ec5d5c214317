// The numbered battle routines and those of them that belong to the battle
// flow: the ready queue, the per-frame step, the defeated monsters' leaving
// and the area target selection.
#pragma once

class SceneBattle;

namespace bflow {

// Runs battle routine `id`; its result is the victory end's (1 when the
// victory pose was started), 0 for every other routine.
int callBattleRoutine(SceneBattle& b, int id);
void queueReadyMember(SceneBattle& b);
void removeReadyMember(SceneBattle& b);
void battleFrameStep(SceneBattle& b);
void processDefeatMarks(SceneBattle& b);
void selectAreaTargets(SceneBattle& b);

}  // namespace bflow
