#include "event/scenes/race/RaceAnimationTables.h"

namespace raceanim {

namespace {

// Cel and hold frames of each animation, by animation number.
constexpr int kPlayerCels[16] = {0, 11, 8, 19, 12, 18, 6, 10, 0, 8, 12, 6, 2, 14, 4, 16};
constexpr int kPlayerHolds[16] = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr int kRivalCels[10] = {0, 3, 5, 9, 6, 8, 4, 2, 0, 6};
constexpr int kRivalHolds[10] = {1, 1, 1, 1, 1, 1, 1, 1, 3, 3};
constexpr int kRaLoops = 1;
constexpr int kRaOneFrame = 1;

// The player standing still, by heading.
constexpr int kPlayerStill[kDirections] = {0, 1, 2, 3, 4, 5, 6, 7};
// The player moving, by lean (0 none, 1 and 2 the two leans) and heading:
// facing straight ahead or back the lean shows.
constexpr int kPlayerMoving[kLeanRows][kDirections] = {
    {8, 1, 9, 3, 10, 5, 11, 7}, {12, 1, 9, 3, 13, 5, 11, 7}, {14, 1, 9, 3, 15, 5, 11, 7}};
// The rival still and moving, by heading.
constexpr int kRivalStill[kDirections] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kRivalMoving[kDirections] = {8, 1, 2, 3, 9, 5, 6, 7};

template <int N>
std::vector<int> table(const int (&cels)[N], const int (&holds)[N]) {
    std::vector<int> t{N};
    for (int i = 0; i < N; ++i) t.insert(t.end(), {kRaLoops, kRaOneFrame, cels[i], holds[i], 0, 0});
    return t;
}

}  // namespace

std::vector<int> playerAnimationTable() { return table(kPlayerCels, kPlayerHolds); }
std::vector<int> rivalAnimationTable() { return table(kRivalCels, kRivalHolds); }

int playerAnimation(int direction, bool moving, int lean) {
    const int d = direction & (kDirections - 1);
    if (!moving) return kPlayerStill[d];
    return kPlayerMoving[lean >= 0 && lean < kLeanRows ? lean : 0][d];
}

int rivalAnimation(int direction, bool moving) {
    const int d = direction & (kDirections - 1);
    return moving ? kRivalMoving[d] : kRivalStill[d];
}

}  // namespace raceanim
