// The units' poses at the start of a battle and the party's pose animation
// at its start, at a victory and at an escape: each pose animation is a
// 64-frame special wait played by the frame logic's party pose step.
#pragma once

class SceneBattle;

namespace bflow {

// Battle routine 8: 1 when the victory pose was started (a wait the
// caller must let run), 0 when the fight suppresses it.
int finishVictory(SceneBattle& b);
void finishEscape(SceneBattle& b);
void applyStoredPoses(SceneBattle& b);
void playBattleStartCue(SceneBattle& b);
void startPartyPoseAnimation(SceneBattle& b);

}  // namespace bflow
