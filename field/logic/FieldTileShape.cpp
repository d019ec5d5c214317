// Collision shapes: 0 and 31-63 lower everywhere, 1 upper everywhere,
// 2-23 slopes through the chip, 24-29 halves and quarters, 30 stairs.
#include "field/logic/FieldTileShape.h"

namespace fieldtile {
namespace {

constexpr int kShapeShift = 2;  // attribute A: bits 0-1 chip pages, 2-7 shape
constexpr int kShapeAllUpper = 1;
constexpr int kFirstSlope = 2;
constexpr int kLastSlope = 23;
constexpr int kShapeLeftHalf = 24;
constexpr int kShapeTopHalf = 25;
constexpr int kShapeBottomLeft = 26;
constexpr int kShapeBottomRight = 27;
constexpr int kShapeTopRight = 28;
constexpr int kShapeTopLeft = 29;
constexpr int kShapeStairs = 30;
constexpr int kHalfChip = 0x80;  // the middle of a chip in 1/16 pixel

// One slope: v = (x & 0xFF) >> shift, inverted when marked; the point is in
// the upper set when bit 7 of ((v + offset - q) ^ mask) is set, q the
// point's row inside the chip in quarter pixels.
struct TileSlope {
    int shift;
    bool inverted;
    int offset;
    int mask;
};

constexpr TileSlope kTileSlopes[kLastSlope - kFirstSlope + 1] = {
    {2, true, 61, 0},    {2, false, 3, 0},    {2, false, 3, 255},   {2, true, 61, 255},  // 2-5
    {1, true, 125, 0},   {1, false, 3, 0},    {1, false, -61, 255}, {1, true, 61, 255},  // 6-9
    {3, true, 62, 0},    {3, false, 35, 0},   {3, false, 3, 255},   {3, true, 29, 255},  // 10-13
    {1, true, 61, 0},    {1, false, -61, 0},  {1, false, 3, 255},   {1, true, 125, 255}, // 14-17
    {3, true, 30, 0},    {3, false, 3, 0},    {3, false, 35, 255},  {3, true, 61, 255},  // 18-21
    {2, true, 61, 0},    {2, false, 3, 0},                                               // 22-23
};

// Attribute bits of the two sets.
constexpr int kLevelMask = 3;
constexpr int kLowerFreeBit = 0x04;
constexpr int kUpperLevelShift = 3;
constexpr int kUpperFreeBit = 0x20;
constexpr int kLowerPriorityBit = 0x40;  // in C
constexpr int kUpperPriorityBit = 0x40;  // in B
constexpr int kPriorityNormal = 32;
constexpr int kPriorityFront = 48;
// Walking level 3 is open from every level and opens every level.
constexpr int kLevelEverywhere = 3;

// Attribute B: moving floor direction (bits 0-1) and speed code (bits 2-3),
// the door bit.
constexpr int kFloorDirectionMask = 3;
constexpr int kFloorUp = 0;
constexpr int kFloorDown = 1;
constexpr int kFloorLeft = 2;
constexpr int kFloorSpeedShift = 2;
constexpr int kFloorSpeedMask = 3;
constexpr int kFloorSpeeds[4] = {0, 8, 16, 32};  // half, one and two pixels a step
constexpr int kDoorBit = 0x10;

bool slopeUpper(const TileSlope& slope, int x, int y) {
    int v = (x & 0xFF) >> slope.shift;
    if (slope.inverted) v ^= 0xFF;
    const int q = (y >> 2) & 63;
    const int w = v + slope.offset - q;
    return ((w ^ slope.mask) & 0x80) != 0;
}

}  // namespace

int shapeOf(uint8_t attributeA) { return attributeA >> kShapeShift; }

bool isStairs(int shape) { return shape == kShapeStairs; }

bool takesUpperSet(int shape, int x, int y) {
    const bool right = (x & kHalfChip) != 0;
    const bool bottom = (y & kHalfChip) != 0;
    if (shape == kShapeAllUpper) return true;
    if (shape >= kFirstSlope && shape <= kLastSlope) return slopeUpper(kTileSlopes[shape - kFirstSlope], x, y);
    switch (shape) {
    case kShapeLeftHalf: return !right;
    case kShapeTopHalf: return !bottom;
    case kShapeBottomLeft: return bottom && !right;
    case kShapeBottomRight: return bottom && right;
    case kShapeTopRight: return !bottom && right;
    case kShapeTopLeft: return !bottom && !right;
    default: return false;
    }
}

LevelSet levelSetAt(int shape, int x, int y, uint8_t attributeB, uint8_t attributeC) {
    LevelSet set;
    if (takesUpperSet(shape, x, y)) {
        set.tileLevel = (attributeC >> kUpperLevelShift) & kLevelMask;
        set.levelFree = (attributeC & kUpperFreeBit) != 0 ? 1 : 0;
    } else {
        set.tileLevel = attributeC & kLevelMask;
        set.levelFree = (attributeC & kLowerFreeBit) != 0 ? 1 : 0;
    }
    set.lowerPriority = (attributeC & kLowerPriorityBit) != 0 ? kPriorityFront : kPriorityNormal;
    set.upperPriority = (attributeB & kUpperPriorityBit) != 0 ? kPriorityFront : kPriorityNormal;
    return set;
}

FloorPush floorPushOf(uint8_t attributeB) {
    FloorPush push;
    const int code = (attributeB >> kFloorSpeedShift) & kFloorSpeedMask;
    if (code == 0) return push;
    const int speed = kFloorSpeeds[code];
    switch (attributeB & kFloorDirectionMask) {
    case kFloorUp: push.y = -speed; break;
    case kFloorDown: push.y = speed; break;
    case kFloorLeft: push.x = -speed; break;
    default: push.x = speed; break;
    }
    return push;
}

bool isDoor(uint8_t attributeB) { return (attributeB & kDoorBit) != 0; }

bool isLevelBlocked(const LevelSet& set, int current) {
    if (set.levelFree != 0) return current == kLevelEverywhere;
    if (set.tileLevel == 0) return true;
    return set.tileLevel != kLevelEverywhere && set.tileLevel != current && current != kLevelEverywhere;
}

}  // namespace fieldtile
