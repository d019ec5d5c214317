#include "battle/flow/movement/BattleMovementTables.h"

namespace bmove {

namespace {

// Indexed by movement kind: the class whose rule decides its steps.
constexpr int kMovementClasses[kKinds] = {
    0, 1, 1, 1, 0, 1, 4, 2, 3, 3, 6, 6, 6, 5, 5, 5, 4, 7, 7, 7, 7, 7, 7, 7, 7, 8,
};

// Indexed by movement kind: 0 idle (frame 12), 1 walking (frame 4), 2 the
// kind's own stance (frame 24).
constexpr int kAnimationClasses[kKinds] = {
    0, 1, 1, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};

constexpr int kHighKindAnimation = 2;

}  // namespace

int movementClass(int kind) { return kind >= 0 && kind < kKinds ? kMovementClasses[kind] : kNoClass; }

int animationClass(int kind) { return kind >= 0 && kind < kKinds ? kAnimationClasses[kind] : kHighKindAnimation; }

}  // namespace bmove
