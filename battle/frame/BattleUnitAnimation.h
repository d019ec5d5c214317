// The units' idle and movement animations, one group of units per battle
// frame: the party's stance animations with their turning towards the
// nearest monster, and the monsters' animations rebuilt whenever their
// movement kind or facing changes. A small pose budget spreads the pose
// changes over frames; a unit kept waiting goes first next time.
#pragma once

class SceneBattle;

namespace bframe {

void stepUnitAnimations(SceneBattle& b);
void updateMemberFacing(SceneBattle& b);

}  // namespace bframe
