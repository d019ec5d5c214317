// The monsters' walk about the battlefield: each slot counts its decision
// period down and, when it runs out, chooses its next 8-pixel step by the
// class of its movement kind. The object motion of the frame logic carries
// the step out while the slot's moving flag is set.
#pragma once

class SceneBattle;

namespace bflow {

void stepMonsterMovement(SceneBattle& b);
void decideMonsterStep(SceneBattle& b);

}  // namespace bflow
