// The late objects' animations: the per-frame stepper and the animation
// index a sequence builds from its animation data when it starts. Frame
// records are four bytes in the battle data at image 0x40000: cel (32 or
// more: the last record), signed x and y offsets, duration with a flag bit.
#pragma once

class SceneBattle;

namespace bframe {

// What the sequence calls of the object animations, the grid paths and
// the status visuals.
void stepObjectAnimations(SceneBattle& b);
void stepObjectAnimation(SceneBattle& b, int object);

}  // namespace bframe
