// The states and resume points of the battle main routine, shared by its
// pass (BattleMain.cpp) and its endings (BattleMainEndings.cpp).
#pragma once

class SceneBattle;

namespace bmainstep {

// SceneBattle::battleMainState.
constexpr int kStateSetUp = 0;
constexpr int kStateRunning = 1;
constexpr int kStateOver = 2;

// BattleTurnResume::mainSubState while running: where a pass or an ending resumes.
constexpr int kPassStart = 0;
constexpr int kPassFrameResume = 1;      // after the departed units' sequence
constexpr int kPassExtraTurnResume = 2;
constexpr int kPassDispatchResume = 3;   // after a timer handler's sequence or wait
constexpr int kEndingFirst = 10;         // sub-states from here on belong to an ending

// The three ways a fight ends.
enum Ending { kVictoryEnding, kEscapeEnding, kRunAwayEnding };

// Starts an ending from its first step; false while it waits, true once the
// battle is over.
bool startEnding(SceneBattle& b, Ending ending);
// Continues the ending at the saved sub-state.
bool runEnding(SceneBattle& b);

}  // namespace bmainstep
