// The collision shapes of the map chips and the walking-level rule: which
// attribute set (lower or upper) a point of a chip takes, what that set
// says, and whether the leader may stand on it.
#pragma once

#include <cstdint>

namespace fieldtile {

// The attribute set a point of a chip takes, from attribute bytes B and C.
struct LevelSet {
    int tileLevel = 0;       // walking level 0-3 (0 closed)
    int levelFree = 0;       // 1: the point may be walked from any level but 3
    int lowerPriority = 0;   // sprite priority of the lower half, 32 or 48
    int upperPriority = 0;   // sprite priority of the upper half, 32 or 48
};

// floorFlags bits of an accepted step.
constexpr int kFloorStairs = 4;  // the leader stands on stairs
constexpr int kFloorMoving = 8;  // a moving floor carries the leader

// The push of a moving floor (1/16 pixel per step), from attribute byte B.
struct FloorPush {
    int x = 0;
    int y = 0;
};
FloorPush floorPushOf(uint8_t attributeB);
// Whether a step towards a chip with attribute byte B opens its door.
bool isDoor(uint8_t attributeB);

// The collision shape of attribute byte A (bits 2-7).
int shapeOf(uint8_t attributeA);
// Whether point (x, y) (1/16 pixel, only its place inside the chip counts)
// takes the upper set of a chip of this shape.
bool takesUpperSet(int shape, int x, int y);
// The shape that marks stairs.
bool isStairs(int shape);
// The set that shape chooses at (x, y) for attribute bytes B and C.
LevelSet levelSetAt(int shape, int x, int y, uint8_t attributeB, uint8_t attributeC);
// Whether a leader on walking level `current` is kept off a point of `set`.
bool isLevelBlocked(const LevelSet& set, int current);

}  // namespace fieldtile
