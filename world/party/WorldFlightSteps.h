// Steps the two steered carriers share: the flight input word, the eight
// directions with their 2-pixel steps, the tile probes at a point and one
// tile ahead, the step with the map scrolling along, and the small record
// chores (velocities, facing bits, animation, the action icon).
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldflight {
// Directions: 0 up, 1 down, 2 left, 3 right, 4 up-left, 5 up-right,
// 6 down-left, 7 down-right; -1 none.
enum FlightDirection : int32_t {
    kNone = -1,
    kUp = 0,
    kDown = 1,
    kLeft = 2,
    kRight = 3,
    kUpLeft = 4,
    kUpRight = 5,
    kDownLeft = 6,
    kDownRight = 7,
};
// Decide, and the buttons that open the map view (select, R, L).
constexpr uint32_t kDecide = 0x80;
constexpr uint32_t kMapViewButtons = 0x34;

// Pressed buttons, the held directions and the touch buttons, with bits 0
// and 6 exchanged.
uint32_t readInput(const WorldImpl& w);
// The direction the button word holds (diagonals first).
int32_t directionOf(uint32_t buttons);
// The lead step of a direction in pixels (integer words, fractions 0).
int32_t stepX(int32_t direction);
int32_t stepY(int32_t direction);

// The four footprint attributes and the two under the feet at (x, y).
void probeAt(WorldImpl& w, uint32_t x, uint32_t y);
// The same at the current object's own position.
void probeHere(WorldImpl& w);
// The same one tile ahead of the velocity; the probe point stays in the
// record's target words.
void probeAhead(WorldImpl& w);
// True when no probed attribute has a blocking or event bit (0x07).
bool probeBytesClear(const WorldImpl& w);
// True when a footprint attribute is fully blocking (bits 0-1 both set).
bool aheadBlocked(const WorldImpl& w);
// One steered step: the motion, the wrap, layers 1 and 2 scrolled by the
// velocity and the velocity kept for the followers, then the animation.
void stepAndScroll(WorldImpl& w, int mode, int speed, int limit);
// True when the step has reached the probe point.
bool atProbePoint(const WorldImpl& w);

// The current object's state byte and age word.
void setState(WorldImpl& w, uint32_t state);
uint32_t age(const WorldImpl& w);
// The second carrier object's status byte.
uint32_t secondStatus(const WorldImpl& w);

void clearVelocities(WorldImpl& w);
void clearFractions(WorldImpl& w);
// Integration of the velocity, then the position wrap.
void move(WorldImpl& w);
void setAnimation(WorldImpl& w, uint32_t n);
// Bits 0-1 of the party facing byte, keeping the others.
void setFacingBits(WorldImpl& w, uint32_t facing);
void setActionIcon(WorldImpl& w, bool on);
// True when the tile under (x, y) lies inside the rectangle of rows
// [rowFirst, rowEnd) and columns [columnFirst, columnEnd) (the outcode).
bool tileInRectangle(WorldImpl& w, uint32_t x, uint32_t y, uint32_t rowFirst, uint32_t rowEnd, uint32_t columnFirst,
                     uint32_t columnEnd);
}  // namespace worldflight
