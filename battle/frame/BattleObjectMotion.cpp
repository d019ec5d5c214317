// The object motions: every active motion slot runs once per period, frame
// by frame, with the console's byte and word arithmetic. Unit slots write
// the units' screen positions or display offsets, late slots the late
// objects' positions. One handler per kind serves both groups; the group's
// places say where the slot's fields are.
#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"

namespace {

namespace mi = motionimage;
namespace bi = battleimage;
using Places = mi::MotionSlotPlaces;

constexpr uint32_t kMotMotionKindMask = 0x7F;     // the kind byte's high bit is a flag of the ops
constexpr uint32_t kMotSineEntryStride = 4;       // sine table: magnitude in the low byte of each entry
constexpr uint32_t kMotSineHalfMask = 0x7F;       // angle within a half turn
constexpr uint32_t kMotSineLowerHalf = 0x80;      // angles 128-255 give negative values
constexpr uint32_t kMotQuarterTurn = 64;          // S(a + 64) is the x part of a circle point
constexpr uint32_t kMotLeapSubSteps = 4;          // arc sub-steps of one leap run
// Speed is the number of arc sub-steps in a run, and a byte speed of 0 stands for 65536 of them,
// not for none.
constexpr uint32_t kMotSubStepsOfSpeedZero = 0x10000;  // the 16-bit loop count of speed 0
constexpr uint32_t kMotHomingTolerance = 16;      // pixels: homing ends this close to its target
// isNearTarget compares with a strict less-than, so a tolerance of 1 accepts only equal
// coordinates.
constexpr uint32_t kMotLandedTolerance = 1;       // pixels: a leap that has landed stays on the point
constexpr uint32_t kMotUnitLandingTolerance = 16;
constexpr uint32_t kMotLateLandingTolerance = 24;
constexpr uint32_t kMotLowestLandingOffset = 0xE8;  // display offset y -24..-1: low enough to land
constexpr uint32_t kMotRadialCell = 16;           // the radial motion tests the screen in 16-pixel cells
constexpr uint32_t kMotRadialTopRow = 0, kMotRadialBottomRow = 14;
constexpr uint32_t kMotRadialLeftColumn = 0, kMotRadialRightColumn = 15;
constexpr uint32_t kMotFrontOfUnit = 0x80;        // late-object link: drawn in front of its unit
constexpr uint32_t kMotBehindUnit = 0x40;         // late-object link: drawn behind its unit
constexpr uint32_t kMotLinkSlotBits = 0x3F;
constexpr int kMotLinkStride = 11;                // link entries: unit + 11 x late slot
constexpr uint32_t kMotPairedUnit = 9, kMotPairLeader = 3;  // unit 9 shakes with unit 3 when paired

// A double field is stored as two 16-bit words, low word first, with a stride of 4 bytes a slot.
uint32_t slotDouble(const SceneBattle& b, uint32_t place, int s) {
    const uint32_t at = place + 4 * static_cast<uint32_t>(s);
    return b.rd16(at) | b.rd16(at + 2) << 16;
}
void setSlotDouble(const SceneBattle& b, uint32_t place, int s, uint32_t value) {
    const uint32_t at = place + 4 * static_cast<uint32_t>(s);
    b.wr16(at, value & 0xFFFF);
    b.wr16(at + 2, value >> 16);
}
uint32_t slotWord(const SceneBattle& b, uint32_t place, int s) { return b.rd16(place + 2 * static_cast<uint32_t>(s)); }
void setSlotWord(const SceneBattle& b, uint32_t place, int s, uint32_t v) {
    b.wr16(place + 2 * static_cast<uint32_t>(s), v & 0xFFFF);
}
uint32_t slotByte(const SceneBattle& b, uint32_t place, int s) { return b.rd8(place + static_cast<uint32_t>(s)); }
// Cuts the value to its low byte, so callers may pass sums that run past 255 or two's complement
// negatives. 100 + 0xFF is stored as 99, one step back.
void setSlotByte(const SceneBattle& b, uint32_t place, int s, uint32_t v) {
    b.wr8(place + static_cast<uint32_t>(s), v & 0xFF);
}

// The position the slot moves: the unit's screen place or the late object's.
uint32_t positionX(const SceneBattle& b, const Places& g, int s) {
    // A late object's position lives in 32-bit work fields, so it is cut to a byte here to compare
    // and add like a unit's screen byte.
    return g.units ? slotByte(b, bi::kUnitScreenX, s) : static_cast<uint32_t>(b.work->lateObjectX[s]) & 0xFF;
}
uint32_t positionY(const SceneBattle& b, const Places& g, int s) {
    return g.units ? slotByte(b, bi::kUnitScreenY, s) : static_cast<uint32_t>(b.work->lateObjectY[s]) & 0xFF;
}
void setPosition(const SceneBattle& b, const Places& g, int s, uint32_t x, uint32_t y) {
    if (g.units) {
        setSlotByte(b, bi::kUnitScreenX, s, x);
        setSlotByte(b, bi::kUnitScreenY, s, y);
    } else {
        b.work->lateObjectX[s] = static_cast<int32_t>(x & 0xFF);
        b.work->lateObjectY[s] = static_cast<int32_t>(y & 0xFF);
    }
}

// Accumulators += velocities (16-bit, wrapping); position = base + their high bytes.
void advanceAccumulators(const SceneBattle& b, const Places& g, int s) {
    // Velocities are 8.8 fixed point, with negative ones in two's complement. The sums may pass 16
    // bits here because setSlotWord drops the carry.
    const uint32_t ax = slotWord(b, g.accumulatorX, s) + slotWord(b, g.velocityX, s);
    const uint32_t ay = slotWord(b, g.accumulatorY, s) + slotWord(b, g.velocityY, s);
    setSlotWord(b, g.accumulatorX, s, ax);
    setSlotWord(b, g.accumulatorY, s, ay);
}
void placeFromAccumulators(const SceneBattle& b, const Places& g, int s) {
    // The position is rebuilt from the base, so rounding does not pile up and a height put into a
    // late object's y by the last run is dropped. With base 100, accumulator 0x0180 gives 101, and
    // 0xFF80 gives 100 + 255 = 355, stored as 99.
    setPosition(b, g, s, slotByte(b, g.baseX, s) + (slotWord(b, g.accumulatorX, s) >> 8),
                slotByte(b, g.baseY, s) + (slotWord(b, g.accumulatorY, s) >> 8));
}

// One sub-step of the vertical arc; true when the rising speed borrowed (the top).
bool arcSubStep(const SceneBattle& b, const Places& g, int s) {
    // Phase 0 is rising, where gravity eats the speed; any other phase is falling, where gravity
    // adds to it.
    uint32_t speed = slotDouble(b, g.verticalSpeed, s);
    const uint32_t gravity = slotWord(b, g.gravity, s);
    bool top = false;
    if (slotWord(b, g.phase, s) == 0) {
        // The speed would drop below zero, so the arc turns here. With gravity 0x100, a speed of
        // 0x250 goes to 0x150, then 0x50, and the next sub-step sets it to 0 and starts the fall.
        if ((speed & 0xFFFF) < gravity) {
            speed = 0;
            setSlotWord(b, g.phase, s, 1);
            top = true;
        } else {
            speed -= gravity;
        }
    } else if ((speed & 0xFFFF) + gravity > 0xFFFF) {
        speed = slotWord(b, g.bounceSpeed, s);
        setSlotWord(b, g.phase, s, 0);
    } else {
        speed += gravity;
    }
    setSlotDouble(b, g.verticalSpeed, s, speed);
    const uint32_t height = slotDouble(b, g.height, s);
    // The phase is read again because the branches above may have changed it: the turning sub-step
    // subtracts a speed of 0 and leaves the height as it is, while a bounce already adds its new
    // speed.
    setSlotDouble(b, g.height, s, slotWord(b, g.phase, s) == 0 ? height + speed : height - speed);
    return top;
}

// The arc's shown height: h once with single height set, else 2h.
uint32_t shownHeight(const SceneBattle& b, const Places& g, int s) {
    // The height is 16.16 fixed point, and the low byte of its whole part is the pixel height. A
    // stored 0x00280000 shows as 40 pixels with single height set, otherwise as 80.
    const uint32_t h = (slotDouble(b, g.height, s) >> 16) & 0xFF;
    return (slotWord(b, g.singleHeight, s) & 0xFF) != 0 ? h : 2 * h;
}

// For a late object, call this after placeFromAccumulators in the same run: the height is added to
// or taken from the y already stored, so without a fresh ground position the heights would add up
// from run to run.
void showArcHeight(const SceneBattle& b, const Places& g, int s, bool downward) {
    const uint32_t amount = shownHeight(b, g, s);
    if (g.units) {
        // A unit's height goes into its display offset and leaves its ground position alone.
        // Upward is a negative byte: a height of 10 is stored as 0xF6, and a height of 0 gives
        // 0x100, which is cut to 0.
        setSlotByte(b, bi::kUnitOffsetY, s, downward ? amount : 0x100 - (amount & 0xFF));
    } else {
        const uint32_t y = static_cast<uint32_t>(b.work->lateObjectY[s]);
        b.work->lateObjectY[s] = static_cast<int32_t>((downward ? y + amount : y - amount) & 0xFF);
    }
}

// Wraps from 255 to 0 within the slot's own byte, unlike countUpWord, whose carry reaches the next
// byte.
void countUp(const SceneBattle& b, uint32_t place, int s) { setSlotByte(b, place, s, slotByte(b, place, s) + 1); }

// A 16-bit increment of the done byte and the byte after it, as the leap's top does.
void countUpWord(const SceneBattle& b, uint32_t place, int s) {
    const uint32_t at = place + static_cast<uint32_t>(s);
    b.wr16(at, (b.rd16(at) + 1) & 0xFFFF);
}

// Runs a straight move of a set number of steps. The done byte is set in the same run as the last
// step, so a count of 3 moves three times and is done on the third; a count of 0 is done at once
// without moving.
void moveLinear(const SceneBattle& b, const Places& g, int s) {
    if (slotByte(b, g.done, s) != 0) return;
    const uint32_t steps = slotByte(b, g.steps, s);
    if (steps != 0) {
        advanceAccumulators(b, g, s);
        placeFromAccumulators(b, g, s);
        setSlotByte(b, g.steps, s, steps - 1);
        if (steps - 1 != 0) return;
    }
    setSlotByte(b, g.done, s, 1);
}

// Moves along the ground once per run while the height advances by as many sub-steps as the speed
// byte says. The speed therefore sets how quickly the arc plays, and arcSteps sets how many runs
// it lasts.
void moveArc(const SceneBattle& b, const Places& g, int s) {
    if (slotByte(b, g.done, s) != 0) return;
    if (slotByte(b, g.arcSteps, s) == 0) {
        if (g.units) setSlotByte(b, bi::kUnitOffsetY, s, 0);
        setSlotByte(b, g.done, s, 1);
        return;
    }
    advanceAccumulators(b, g, s);
    const uint32_t speed = slotByte(b, g.speed, s);
    const uint32_t n = speed == 0 ? kMotSubStepsOfSpeedZero : speed;
    for (uint32_t i = 0; i < n; ++i) arcSubStep(b, g, s);
    placeFromAccumulators(b, g, s);
    showArcHeight(b, g, s, slotByte(b, g.downward, s) != 0);
    const uint32_t left = (slotByte(b, g.arcSteps, s) - 1) & 0xFF;
    setSlotByte(b, g.arcSteps, s, left);
    if (left == 0) {
        // The last height has just been shown, so a unit's offset is cleared to put it back on the
        // ground at the end point. A late object keeps the y it was given.
        if (g.units) setSlotByte(b, bi::kUnitOffsetY, s, 0);
        setSlotByte(b, g.done, s, 1);
    }
}

// Moves outward from the base along a fixed angle by enlarging the radius on each moving run. It
// ends when the object stands in one of the tested border cells or when the countdown runs out,
// and both are checked before the move.
void moveRadial(SceneBattle& b, const Places& g, int s) {
    if (slotByte(b, g.done, s) != 0) return;
    const uint32_t row = positionY(b, g, s) / kMotRadialCell;
    const uint32_t column = positionX(b, g, s) / kMotRadialCell;
    if (row == kMotRadialTopRow || row == kMotRadialBottomRow || column == kMotRadialLeftColumn ||
        column == kMotRadialRightColumn) {
        setSlotByte(b, g.done, s, 1);
        return;
    }
    // The run that brings the countdown to 0 does not move, so a count of 5 gives four moves. A
    // count of 0 wraps to 255.
    const uint32_t left = (slotByte(b, g.radialCountdown, s) - 1) & 0xFF;
    setSlotByte(b, g.radialCountdown, s, left);
    if (left == 0) {
        setSlotByte(b, g.done, s, 1);
        return;
    }
    const uint32_t radius = (slotByte(b, g.radius, s) + slotByte(b, g.speed, s)) & 0xFF;
    setSlotByte(b, g.radius, s, radius);
    // sineTimesAmplitude takes its factor from this place, so the new radius must be stored before
    // the two calls below.
    b.wr8(mi::kAmplitude, radius);
    const uint32_t a = slotByte(b, g.radialAngle, s);
    setSlotByte(b, g.shownAngle, s, a);
    const uint32_t y = slotByte(b, g.baseY, s) + static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a)));
    const uint32_t x = slotByte(b, g.baseX, s) + static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a + kMotQuarterTurn)));
    setPosition(b, g, s, x, y);
}

// Kinds 3 (circle) and 5 (ellipse half as high as wide).
void moveOrbit(SceneBattle& b, const Places& g, int s, bool flat) {
    if (slotByte(b, g.done, s) != 0) return;
    // The angle before the step is kept because the link's front or behind choice below uses it,
    // while the position uses the new one.
    const uint32_t oldAngle = slotByte(b, g.orbitAngle, s);
    const uint32_t a = (oldAngle + slotByte(b, g.orbitSpeed, s)) & 0xFF;
    setSlotByte(b, g.orbitAngle, s, a);
    const uint32_t radius = slotByte(b, g.orbitRadius, s);
    // The lower half of the ellipse, angles 0-127, lies nearer the viewer, so the object is drawn
    // in front of its unit there and behind it on the other half. The low six bits of the link
    // entry are kept.
    if (flat && !g.units) {
        const int k = static_cast<int>(slotByte(b, g.linkBase, s)) + kMotLinkStride * s;
        // The entry index comes from a stored byte, so it is checked against the link array. Link
        // base 4 on late slot 2 gives entry 4 + 22 = 26.
        if (k >= 0 && k < BattleWorkRecord::kLateLinks) {
            const uint32_t side = oldAngle < kMotSineLowerHalf ? kMotFrontOfUnit : kMotBehindUnit;
            b.work->lateUnitLinks[k] = static_cast<int32_t>((static_cast<uint32_t>(b.work->lateUnitLinks[k]) & kMotLinkSlotBits) | side);
        }
    }
    // The amplitude place is shared by both calls, so it is set twice: first for the vertical
    // part, halved on the flat orbit, then with the full radius for the horizontal part. Radius 40
    // gives an ellipse reaching 40 to the sides and 20 up and down.
    b.wr8(mi::kAmplitude, flat ? radius >> 1 : radius);
    const uint32_t dy = static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a)));
    b.wr8(mi::kAmplitude, radius);
    const uint32_t dx = static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a + kMotQuarterTurn)));
    // Units circle around their own screen place through the display offsets, as their group has
    // no centre places. Late objects get a real position around the stored centre.
    if (g.units) {
        setSlotByte(b, bi::kUnitOffsetY, s, dy);
        setSlotByte(b, bi::kUnitOffsetX, s, dx);
    } else {
        setPosition(b, g, s, slotByte(b, g.orbitCentreX, s) + dx, slotByte(b, g.orbitCentreY, s) + dy);
    }
    // The orbit ends after the move that brings this word to 0. A starting count of 0 wraps to
    // 65535 and so lasts 65536 runs.
    const uint32_t left = (slotWord(b, g.orbitCountdown, s) - 1) & 0xFFFF;
    setSlotWord(b, g.orbitCountdown, s, left);
    if (left == 0) countUp(b, g.done, s);
}

// Leaps along an arc until it comes down near its target. Here the done byte is a counter: each
// top of the arc adds 1 and so does landing, so a leap that starts from 0 and lands after one top
// reads 2. There is no early return on done, as the slot must go on moving after the top.
void moveLeap(SceneBattle& b, const Places& g, int s) {
    // Landing is tested only while falling; otherwise a leap whose start lies close to its target
    // would end at once.
    if (slotWord(b, g.phase, s) != 0) {
        const int tx = static_cast<int>(slotByte(b, g.targetX, s));
        const int ty = static_cast<int>(slotByte(b, g.targetY, s));
        const int x = static_cast<int>(positionX(b, g, s));
        const int y = static_cast<int>(positionY(b, g, s));
        // After a landing the slot rests while it is exactly on the target, adding to the done
        // count on each run. If the target or the position has changed, it goes on moving below.
        if (slotByte(b, g.landed, s) != 0) {
            if (bframe::isNearTarget(b, x, y, tx, ty, kMotLandedTolerance)) {
                countUp(b, g.done, s);
                return;
            }
        } else if (g.units) {
            const bool near = bframe::isNearTarget(b, x, y, tx, ty, kMotUnitLandingTolerance);
            // A unit's screen place does not contain its height, so being near the target is not
            // enough: the offset must also be within 24 pixels above the ground. An offset of 0
            // does not pass this test.
            if (near && slotByte(b, bi::kUnitOffsetY, s) >= kMotLowestLandingOffset) {
                countUp(b, g.done, s);
                countUp(b, g.landed, s);
                return;
            }
        } else if (bframe::isNearTarget(b, x, y, tx, ty, kMotLateLandingTolerance)) {
            countUp(b, g.done, s);
            countUp(b, g.landed, s);
            return;
        }
    }
    advanceAccumulators(b, g, s);
    for (uint32_t i = 0; i < kMotLeapSubSteps; ++i) {
        if (arcSubStep(b, g, s)) countUpWord(b, g.done, s);
    }
    placeFromAccumulators(b, g, s);
    showArcHeight(b, g, s, false);
}

// Works on the unit arrays of the slot number in both groups.
void moveShake(SceneBattle& b, int s) {
    const uint32_t duration = (slotByte(b, mi::kShakeDuration, s) - 1) & 0xFF;
    setSlotByte(b, mi::kShakeDuration, s, duration);
    if (duration == 0) {
        // Clearing both offsets stops the unit from staying displaced when the duration ends
        // between two toggles.
        setSlotByte(b, bi::kUnitOffsetX, s, 0);
        setSlotByte(b, bi::kUnitOffsetY, s, 0);
        setSlotByte(b, mi::kUnitSlots.active, s, 0);
    } else {
        const uint32_t countdown = (slotByte(b, mi::kShakeCountdown, s) - 1) & 0xFF;
        setSlotByte(b, mi::kShakeCountdown, s, countdown);
        if (countdown == 0) {
            setSlotByte(b, mi::kShakeCountdown, s, slotByte(b, mi::kShakePeriod, s));
            b.wr8(mi::kAmplitude, slotByte(b, mi::kShakeRadius, s));
            const uint32_t toggle = slotByte(b, mi::kShakeToggle, s) ^ 1;
            setSlotByte(b, mi::kShakeToggle, s, toggle);
            // A toggle that starts at 0 becomes 1 first, so the first change shows the resting
            // place and the second the displaced one.
            if (toggle == 0) {
                const uint32_t a = slotByte(b, mi::kUnitSlots.shownAngle, s);
                setSlotByte(b, bi::kUnitOffsetY, s, static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a))));
                setSlotByte(b, bi::kUnitOffsetX, s,
                            static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(a + kMotQuarterTurn))));
            } else {
                setSlotByte(b, bi::kUnitOffsetX, s, 0);
                setSlotByte(b, bi::kUnitOffsetY, s, 0);
            }
        }
    }
    // Done after both branches, so the paired unit also gets the zero offsets of the final run.
    // Slots run from the highest down, so unit 9's own motion has already run in this pass and the
    // copy overrides its offsets.
    if (s == static_cast<int>(kMotPairLeader) && b.rd8(mi::kPairingFlag) != 0) {
        b.wr8(bi::kUnitOffsetX + kMotPairedUnit, b.rd8(bi::kUnitOffsetX + kMotPairLeader));
        b.wr8(bi::kUnitOffsetY + kMotPairedUnit, b.rd8(bi::kUnitOffsetY + kMotPairLeader));
    }
}

// The facing quarter of a heading: 0 up, 1 down, 2 left, 3 right.
int facingQuarter(uint32_t heading) {
    constexpr uint32_t kMotDownFrom = 32, kMotLeftFrom = 96, kMotUpFrom = 160, kMotRightFrom = 224;
    constexpr int kMotUp = 0, kMotDown = 1, kMotLeft = 2, kMotRight = 3;
    // Headings grow clockwise on the screen from 0 at the right, 256 to a full turn, and the right
    // quarter spans the wrap: 224-255 and 0-31. A heading of 40 falls in the down quarter and
    // returns 1.
    if (heading < kMotDownFrom || heading >= kMotRightFrom) return kMotRight;
    if (heading < kMotLeftFrom) return kMotDown;
    if (heading < kMotUpFrom) return kMotLeft;
    return kMotUp;
}

// Steers toward the target from the current position, with no base or accumulators. The heading
// first turns in one set sense by at most the speed byte per run; once it has met the target
// direction, it follows that direction directly.
void moveHoming(SceneBattle& b, const Places& g, int s) {
    if (slotByte(b, g.done, s) != 0) return;
    const uint32_t x = positionX(b, g, s), y = positionY(b, g, s);
    const uint32_t tx = slotByte(b, g.targetX, s), ty = slotByte(b, g.targetY, s);
    if (bframe::isNearTarget(b, static_cast<int>(x), static_cast<int>(y), static_cast<int>(tx), static_cast<int>(ty),
                       kMotHomingTolerance)) {
        countUp(b, g.done, s);
        return;
    }
    b.wr8(mi::kDirectionFromX, x);
    b.wr8(mi::kDirectionFromY, y);
    b.wr8(mi::kDirectionToX, tx);
    b.wr8(mi::kDirectionToY, ty);
    const uint32_t d = static_cast<uint32_t>(bframe::motionDirection(b));
    const uint32_t speed = slotByte(b, g.speed, s);
    // The speed serves as the amplitude, so the sine calls below give the x and y parts of a step
    // of that length.
    b.wr8(mi::kAmplitude, speed);
    uint32_t heading = slotByte(b, g.heading, s);
    if (slotByte(b, g.turned, s) != 0) {
        heading = d;
    } else if (heading != d) {
        // Adding 0xFF and cutting to a byte turns back by 1. With heading 10, target direction 14
        // and speed 3, this run ends at 13 and the next reaches 14 and sets turned, if the
        // direction has not changed.
        const uint32_t step = slotByte(b, g.turnBackwards, s) != 0 ? 0xFF : 1;
        // Speed 0 turns without limit: at most a whole turn reaches d.
        const uint32_t limit = speed == 0 ? 256 : speed;
        for (uint32_t i = 0; i < limit; ++i) {
            heading = (heading + step) & 0xFF;
            if (heading == d) {
                countUp(b, g.turned, s);
                break;
            }
        }
    }
    setSlotByte(b, g.heading, s, heading);
    if (g.units) b.work->unitFacing[s] = facingQuarter(heading);
    const uint32_t dy = static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(heading)));
    const uint32_t dx = static_cast<uint32_t>(bframe::sineTimesAmplitude(b, static_cast<int>(heading + kMotQuarterTurn)));
    // Both parts are two's complement bytes; the sums are cut to a byte when stored, so 0xF0 moves
    // 16 pixels back.
    setPosition(b, g, s, positionX(b, g, s) + dx, positionY(b, g, s) + dy);
}

void runMotionKind(SceneBattle& b, const Places& g, int s) {
    enum : uint32_t { kLinear, kArc, kRadial, kOrbit, kLeap, kFlatOrbit, kShake, kHoming };
    // The flag bit is dropped first, so 0x84 runs as kind 4. The enumerators must keep their order
    // because their values are the stored kind numbers.
    switch (slotByte(b, g.kind, s) & kMotMotionKindMask) {
    case kLinear: moveLinear(b, g, s); break;
    case kArc: moveArc(b, g, s); break;
    case kRadial: moveRadial(b, g, s); break;
    case kOrbit: moveOrbit(b, g, s, false); break;
    case kLeap: moveLeap(b, g, s); break;
    case kFlatOrbit: moveOrbit(b, g, s, true); break;
    case kShake: moveShake(b, s); break;
    case kHoming: moveHoming(b, g, s); break;
    default: break;  // kinds 8-127 do nothing
    }
}

void runMotionSlots(SceneBattle& b, const Places& g) {
    // The descending order matters to moveShake, which copies slot 3's offsets over those of slot
    // 9.
    for (int s = g.slots - 1; s >= 0; --s) {
        if (slotByte(b, g.active, s) == 0) continue;
        // Call this once per frame, as every call takes one off the countdown of each active slot.
        // A period of 1 runs the slot on every call and 3 on every third; a countdown of 0 wraps
        // to 255, so a period of 0 waits 256 calls.
        const uint32_t countdown = (slotByte(b, g.countdown, s) - 1) & 0xFF;
        setSlotByte(b, g.countdown, s, countdown);
        if (countdown != 0) continue;
        setSlotByte(b, g.countdown, s, slotByte(b, g.period, s));
        // Leaves the slot number and its multiples in work places; the multiples are the offsets
        // into the byte, word and double arrays.
        b.wr16(mi::kCurrentSlot, static_cast<uint32_t>(s));
        b.wr16(mi::kCurrentSlotTimes2, 2 * static_cast<uint32_t>(s));
        b.wr16(mi::kCurrentSlotTimes4, 4 * static_cast<uint32_t>(s));
        runMotionKind(b, g, s);
    }
}

}  // namespace

void bframe::runUnitMotions(SceneBattle& b) { runMotionSlots(b, motionimage::kUnitSlots); }

void bframe::runLateObjectMotions(SceneBattle& b) { runMotionSlots(b, motionimage::kLateSlots); }

// Returns the signed sine of the angle times the byte at kAmplitude, divided by 256, as a two's
// complement byte from 0 to 255. Callers must set the amplitude first and add the result in byte
// arithmetic.
int bframe::sineTimesAmplitude(SceneBattle& b, int angle) {
    const uint32_t a = static_cast<uint32_t>(angle) & 0xFF;
    const uint32_t t = b.gameWork->commonData.sinTable[kMotSineEntryStride * (a & kMotSineHalfMask)];
    // The table covers half a turn, and the other half is its 16-bit negative. With magnitude 255
    // and amplitude 16 the result is 4080 >> 8 = 15; for the negative half it is 0xFF01 * 16 =
    // 0xFF010, whose middle byte 0xF0 is -16, so negative results round downward.
    const uint32_t v = (a & kMotSineLowerHalf) != 0 ? (0x10000 - t) & 0xFFFF : t;
    b.wr16(motionimage::kSignedSine, v);
    const uint32_t product = (v * b.rd8(motionimage::kAmplitude)) & 0xFFFFFF;
    b.wr16(motionimage::kSineProduct, product & 0xFFFF);
    b.wr8(motionimage::kSineProduct + 2, product >> 16);
    return static_cast<int>((product >> 8) & 0xFF);
}

// Tests each axis on its own, so the area is a square and not a circle, and the distance must be
// less than the tolerance: 16 accepts up to 15 pixels.
bool bframe::isNearTarget(SceneBattle& sb, int x, int y, int targetX, int targetY, int tolerance) {
    auto apart = [](int a, int b) {
        // The byte difference is read as signed, which measures the shorter way around the
        // 256-pixel range: 250 and 4 are 10 apart, not 246.
        const int d = static_cast<int8_t>(static_cast<uint8_t>(a - b));
        return d < 0 ? -d : d;
    };
    const bool near = apart(x, targetX) < tolerance && apart(y, targetY) < tolerance;
    sb.wr8(motionimage::kNearResult, near ? 1 : 0);
    return near;
}

int bframe::motionDirection(SceneBattle& b) {
    // The same computation as directionBetweenPoints on the motion's own places.
    const uint32_t saved[4] = {b.rd8(battleimage::kPointX1), b.rd8(battleimage::kPointY1), b.rd8(battleimage::kPointX2),
                               b.rd8(battleimage::kPointY2)};
    // The four input points are lent to the shared routine and put back afterwards, so a caller's
    // points survive. Its other outputs, such as the differences, the table index, the direction
    // byte and the first value slot, stay overwritten.
    b.wr8(battleimage::kPointX1, b.rd8(motionimage::kDirectionFromX));
    b.wr8(battleimage::kPointY1, b.rd8(motionimage::kDirectionFromY));
    b.wr8(battleimage::kPointX2, b.rd8(motionimage::kDirectionToX));
    b.wr8(battleimage::kPointY2, b.rd8(motionimage::kDirectionToY));
    const int d = bframe::directionBetweenPoints(b);
    b.wr8(battleimage::kPointX1, saved[0]);
    b.wr8(battleimage::kPointY1, saved[1]);
    b.wr8(battleimage::kPointX2, saved[2]);
    b.wr8(battleimage::kPointY2, saved[3]);
    b.wr8(motionimage::kDirectionResult, static_cast<uint32_t>(d));
    return d;
}
