// One actor's mover record as the sequence's move ops see it: the motion
// slot of a unit (early slots) or of a late object (late slots), with the
// ops' own names for its fields (BattleMotionAddresses.h lists the motion's
// names for the same places).
#pragma once

#include <cstdint>
#include <optional>

#include "battle/frame/BattleMotionAddresses.h"

class SceneBattle;

class MoverRecord {
public:
    // The slot number whose ops act for every other target of the action.
    static constexpr int kAllTargetsSlot = 4;

    // Unit mover u (0-10) or late-object mover i (0-7); the caller checks the range.
    MoverRecord(SceneBattle& battle, bool late, int index);

    bool late() const { return !g.units; }
    int index() const { return s; }

    // In progress: the op holds its slot on this mover (the motion runs while set).
    uint32_t inProgress() const { return byte(g.active); }
    void setInProgress(uint32_t v) const { setByte(g.active, v); }
    uint32_t arrived() const { return byte(g.done); }
    void setArrived(uint32_t v) const { setByte(g.done, v); }
    // The active flag counts down to the motion's next run: 1 runs it next frame.
    void setActiveFlag(uint32_t v) const { setByte(g.countdown, v); }
    uint32_t kind() const { return byte(g.kind); }
    void setKind(uint32_t v) const { setByte(g.kind, v); }
    uint32_t speed() const { return byte(g.speed); }

    // The actor's position: the unit's screen place or the late object's.
    uint32_t x() const;
    uint32_t y() const;
    void setPosition(uint32_t x, uint32_t y) const;
    // The facing quarter of a direction byte, into the unit's or object's facing.
    void setFacing(uint32_t direction) const;

    void setStart(uint32_t x, uint32_t y) const;
    void setTarget(uint32_t x, uint32_t y) const;
    void setVelocity(uint32_t vx, uint32_t vy) const;
    // Motion words C and D (the position accumulators).
    void clearWordsCD() const;
    void setStepCount(uint32_t v) const { setByte(g.arcSteps, v); }
    void setStraightStepCount(uint32_t v) const { setByte(g.steps, v); }
    void setVariant(uint32_t v) const { setByte(g.downward, v); }
    void setPathMode(uint32_t v) const { setWord(g.singleHeight, v); }
    // Arc phase (32-bit, high word 0), arc sweep and arc step.
    void setArc(uint32_t phase, uint32_t sweep, uint32_t step) const;
    void clearLongE() const { setDouble(g.height, 0); }
    void setWordF(uint32_t v) const { setWord(g.phase, v); }
    void setLanded(uint32_t v) const { setByte(g.landed, v); }

    // Walks.
    void setWalkByte(uint32_t v) const { setByte(g.radius, v); }
    uint32_t moveDirection() const { return byte(g.radialAngle); }
    void setMoveDirection(uint32_t v) const { setByte(g.radialAngle, v); }
    void setWalkCount(uint32_t v) const { setByte(g.radialCountdown, v); }
    // The actor's direction byte (set by the display ops).
    uint32_t directionByte() const { return byte(g.shownAngle); }
    void setDirectionByte(uint32_t v) const { setByte(g.shownAngle, v); }

    // Circles.
    void setCircleCentre(uint32_t x, uint32_t y) const;
    void setCircle(uint32_t angle, uint32_t step, uint32_t radius, uint32_t frames) const;

    // The shake's parameters (radius, period, duration) and its three flags;
    // a unit mover's own arrays only.
    void setShake(uint32_t radius, uint32_t period, uint32_t duration) const;

private:
    uint32_t byte(uint32_t place) const;
    void setByte(uint32_t place, uint32_t v) const;
    void setWord(uint32_t place, uint32_t v) const;
    void setDouble(uint32_t place, uint32_t v) const;

    SceneBattle& b;
    const motionimage::MotionSlotPlaces& g;
    int s;
};

// The mover of the running slot: the unit an early slot 0-3 acts for, or
// the object of the running late slot. None in slot 4 and none for a
// missing unit (an entry of 255): such a mover is never moved.
std::optional<MoverRecord> runningSlotMover(SceneBattle& battle);
// Unit u's mover; none for a number outside the eleven units.
std::optional<MoverRecord> unitMover(SceneBattle& battle, int u);

// The battle's divide and multiply routines on plain values: the 16-bit
// quotient (0xFFFF for a divisor of 0) and the low 16 bits of the product.
uint32_t divideByByte(SceneBattle& battle, uint32_t dividend, uint32_t divisor);
uint32_t multiplyByByte(SceneBattle& battle, uint32_t word, uint32_t factor);
// A move's start point from the actor's position (also the mover's start)
// and its destination from the target point, on the geometry's places.
void measureFromActor(SceneBattle& battle, const MoverRecord& mover);
