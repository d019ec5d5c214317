// Sequence target points: the screen point of each target kind 0-71 from
// the slot-unit list, unit offsets, late objects and sequence variables;
// the facing rules 0-24; and the point slots kept on a target kind every
// frame.
#pragma once

class SceneBattle;

namespace bseq {

void computeTargetPoint(SceneBattle& b, int kind);
void computeFacing(SceneBattle& b, int rule);
void updateTrackedPoints(SceneBattle& b);
// Position of unit u: (0, 0) for a missing unit (255 or any number
// outside the eleven units).
int unitScreenX(const SceneBattle& b, int u);
int unitScreenY(const SceneBattle& b, int u);

}  // namespace bseq
