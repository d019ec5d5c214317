// The sequence's animation ops and the unit animation step: starting a
// unit's or an effect object's animation, playing one once or showing a
// still frame while the slot holds, and stepping one unit's animation a
// frame. A unit animation is a list of durations (0 ends it) beside a list
// of poses per facing (255 starts it again) in the common pose and interval
// tables.
#pragma once

class SceneBattle;

namespace bseq {

void seqOpSetAnimation(SceneBattle& b, int op);
void seqOpPlayAnimationOnce(SceneBattle& b, int op);
void seqOpPlayAnimationGated(SceneBattle& b, int op);
void seqOpPlayStillFrame(SceneBattle& b, int op);
void stepSequenceUnitAnimations(SceneBattle& b);
void startUnitAnimation(SceneBattle& b, int unit, int n, int mode);
void setTargetsAnimation(SceneBattle& b, int n, int mode);
void setObjectAnimation(SceneBattle& b, int object, int n, int mode);

}  // namespace bseq
