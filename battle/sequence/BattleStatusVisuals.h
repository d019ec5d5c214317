// The units' status-effect visuals: the one effect a unit shows is picked
// from its status bits by priority (stepStatusEffect), applied once when it
// changes (updateUnitStatusVisual: an icon, a tint or a blink, after a
// reset of the last one), and the units are stepped one a call
// (updateStatusEffects). The status icon's frames (showStatusIcon) and the
// party pose animation of the special wait live here too.
#pragma once

class SceneBattle;

namespace bseq {

void animatePartyPoses(SceneBattle& b);
void stepStatusEffect(SceneBattle& b);
void showStatusIcon(SceneBattle& b, int unit);
void updateStatusEffects(SceneBattle& b);

}  // namespace bseq
