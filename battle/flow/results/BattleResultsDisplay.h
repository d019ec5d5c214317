// The message sound and delay, and the results display after a victory: the
// experience, tech points, gold and items won, then per member the levels,
// single techs, pair techs and trio tech gained, one message at a time.
#pragma once

class SceneBattle;

namespace bflow {

bool showBattleResults(SceneBattle& b);
void playMappedSoundAndTick(SceneBattle& b, int sound);
// Clears the display's step, member, count, delay and the pair count
// before the results display starts.
void startResultsDisplay(SceneBattle& b);

}  // namespace bflow
