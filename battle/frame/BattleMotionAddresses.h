#pragma once

#include <cstdint>

#include "core/map/Work28000.h"
#include "core/state/BattleWork.h"

// Image places of the object motions: one record per motion slot, spread
// over per-field arrays (byte fields at place + s, word fields at place + 2s,
// double fields at place + 4s). Unit slots 0-10 move the battle units, late
// slots 0-7 the late objects of the action sequence. The sequence ops call
// several of these places by other names (in progress = active, active flag
// = period countdown, arrived = done, start = base, step count = arc steps,
// variant = downward, path mode = single height, motion words C and D =
// accumulators, motion long E = height, walk count = radial countdown).
namespace motionimage {

// Where one slot group keeps each field.
struct MotionSlotPlaces {
    int slots;  // number of slots in the group
    bool units;  // true: slot s moves unit s; false: late object s
    uint32_t active, countdown, period, kind, done;
    uint32_t baseX, baseY, targetX, targetY;
    uint32_t velocityX, velocityY, accumulatorX, accumulatorY;  // words
    uint32_t steps, arcSteps, speed;
    uint32_t verticalSpeed, height;  // doubles
    uint32_t gravity, phase, singleHeight;  // words
    uint32_t downward;
    uint32_t bounceSpeed;  // word
    uint32_t landed, radius, radialAngle, radialCountdown, shownAngle;
    uint32_t orbitAngle, orbitSpeed, orbitRadius;
    uint32_t orbitCountdown;  // word
    uint32_t orbitCentreX, orbitCentreY, linkBase;  // late slots only (0: none)
    uint32_t heading, turned, turnBackwards;
};

// The unit slots come first in each array; the late slots follow them.
constexpr uint32_t kUnitSlotCount = BattleWorkRecord::kUnits;
constexpr uint32_t kLateSlotCount = BattleWorkRecord::kLateSlots;
// Where late slot 0 of a field whose unit slots begin at unitArray lies.
constexpr uint32_t lateSlots(uint32_t unitArray, uint32_t width) { return unitArray + kUnitSlotCount * width; }

constexpr MotionSlotPlaces kUnitSlots{
    kUnitSlotCount, true, kMotionActive, kMotionCountdown, kMotionPeriod, kMotionKind, kMotionUnitDone, kMotionBaseX,
    kMotionBaseY, kMotionTargetX, kMotionTargetY, kMotionVelocityX, kMotionVelocityY, kMotionAccumulatorX,
    kMotionAccumulatorY, kMotionSteps, kMotionArcSteps, kMotionSpeed, kMotionVerticalSpeed, kMotionHeight,
    kMotionGravity, kMotionPhase, kMotionSingleHeight, kMotionDownward, kMotionBounceSpeed, kMotionLanded,
    kMotionRadius, kMotionRadialAngle, kMotionRadialCountdown, kMotionShownAngle, kMotionOrbitAngle,
    kMotionOrbitSpeed, kMotionOrbitRadius, kMotionOrbitCountdown, 0, 0, 0, kMotionHeading, kMotionTurned,
    kMotionTurnBackwards,
};

constexpr MotionSlotPlaces kLateSlots{
    kLateSlotCount, false, lateSlots(kMotionActive, 1), lateSlots(kMotionCountdown, 1), lateSlots(kMotionPeriod, 1),
    lateSlots(kMotionKind, 1), kMotionLateDone, lateSlots(kMotionBaseX, 1), lateSlots(kMotionBaseY, 1),
    lateSlots(kMotionTargetX, 1), lateSlots(kMotionTargetY, 1), lateSlots(kMotionVelocityX, 2),
    lateSlots(kMotionVelocityY, 2), lateSlots(kMotionAccumulatorX, 2), lateSlots(kMotionAccumulatorY, 2),
    lateSlots(kMotionSteps, 1), lateSlots(kMotionArcSteps, 1), lateSlots(kMotionSpeed, 1),
    lateSlots(kMotionVerticalSpeed, 4), lateSlots(kMotionHeight, 4), lateSlots(kMotionGravity, 2),
    lateSlots(kMotionPhase, 2), lateSlots(kMotionSingleHeight, 2), lateSlots(kMotionDownward, 1),
    lateSlots(kMotionBounceSpeed, 2), lateSlots(kMotionLanded, 1), lateSlots(kMotionRadius, 1),
    lateSlots(kMotionRadialAngle, 1), lateSlots(kMotionRadialCountdown, 1), lateSlots(kMotionShownAngle, 1),
    lateSlots(kMotionOrbitAngle, 1), lateSlots(kMotionOrbitSpeed, 1), lateSlots(kMotionOrbitRadius, 1),
    lateSlots(kMotionOrbitCountdown, 2), kMotionOrbitCentreX, kMotionOrbitCentreY, kMotionLinkBase,
    lateSlots(kMotionHeading, 1), lateSlots(kMotionTurned, 1), lateSlots(kMotionTurnBackwards, 1),
};

}  // namespace motionimage
