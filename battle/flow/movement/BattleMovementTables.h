// The monsters' movement kinds: the movement class that decides a step and
// the animation class that chooses the first frame of its animation.
#pragma once

namespace bmove {

constexpr int kKinds = 26;      // kinds 0-25 have a class
constexpr int kNoClass = -1;

// The movement class of a kind (0-8), kNoClass above 25.
int movementClass(int kind);
// The animation class of a kind (0-2); kinds above 25 count as class 2.
int animationClass(int kind);

}  // namespace bmove
