// The racers' animations (one looping frame each) and which animation each
// racer shows by its heading, whether it moves and how it leans.
#pragma once

#include <vector>

namespace raceanim {

constexpr int kDirections = 8;
constexpr int kLeanRows = 3;

// The int tables CharacterAnime::setAnimations takes.
std::vector<int> playerAnimationTable();
std::vector<int> rivalAnimationTable();

// The player's animation for heading d (0..7); lean 0, 1 or 2 counts only
// while moving.
int playerAnimation(int direction, bool moving, int lean);
int rivalAnimation(int direction, bool moving);

}  // namespace raceanim
