// Target resolution: whether the actor (and its tech partners) can act, the
// action's target type and class, the area steps that pick the units inside
// a shape, and the short miss sequence a member plays when an area catches
// no monster.
#pragma once

class SceneBattle;

namespace bflow {

bool applyActionToTargets(SceneBattle& b);

}  // namespace bflow
