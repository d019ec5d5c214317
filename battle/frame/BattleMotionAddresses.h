#pragma once

#include <cstdint>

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

constexpr MotionSlotPlaces kUnitSlots{
    11, true,
    0x28337, 0x282EB, 0x282FE, 0x2886D, 0x2819D,
    0x2835D, 0x28370, 0x28383, 0x28396,
    0x28888, 0x288AE, 0x288D4, 0x288FA,
    0x28BEB, 0x28BFE, 0x28324,
    0x28920, 0x2896C,
    0x289B8, 0x289DE, 0x28A04,
    0x28A2A,
    0x28A3D,
    0x28B00, 0x28311, 0x2834A, 0x28639, 0x285AA,
    0x28A9A, 0x28AD3, 0x28AE6,
    0x28AAD,
    0, 0, 0,
    0x28C11, 0x28C24, 0x28C37,
};

constexpr MotionSlotPlaces kLateSlots{
    8, false,
    0x28342, 0x282F6, 0x28309, 0x28878, 0x281E0,
    0x28368, 0x2837B, 0x2838E, 0x283A1,
    0x2889E, 0x288C4, 0x288EA, 0x28910,
    0x28BF6, 0x28C09, 0x2832F,
    0x2894C, 0x28998,
    0x289CE, 0x289F4, 0x28A1A,
    0x28A35,
    0x28A53,
    0x28B0B, 0x2831C, 0x28355, 0x28644, 0x285B5,
    0x28AA5, 0x28ADE, 0x28AF1,
    0x28AC3,
    0x28A7F, 0x28A92, 0x28B4F,
    0x28C1C, 0x28C2F, 0x28C42,
};

}  // namespace motionimage
