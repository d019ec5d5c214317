// The move ops' view of a mover record (see BattleMoverRecord.h).
#include "battle/sequence/BattleMoverRecord.h"

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/frame/BattleMath.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"

// The flag picks the table of places once, and the methods then add the index to them. The record
// holds only references and a number, so copies act on the same mover and none may outlive the
// battle.
MoverRecord::MoverRecord(SceneBattle& battle, bool late, int index)
    : b(battle), g(late ? motionimage::kLateSlots : motionimage::kUnitSlots), s(index) {}

uint32_t MoverRecord::byte(uint32_t place) const { return b.rd8(place + static_cast<uint32_t>(s)); }
void MoverRecord::setByte(uint32_t place, uint32_t v) const { b.wr8(place + static_cast<uint32_t>(s), v & 0xFF); }
// Word fields lie two bytes apart: mover 3 writes at place + 6.
void MoverRecord::setWord(uint32_t place, uint32_t v) const { b.wr16(place + 2 * static_cast<uint32_t>(s), v & 0xFFFF); }
// Fields of 32 bits lie four bytes apart, low word first: 0x00012345 is stored as 0x2345, then
// 0x0001.
void MoverRecord::setDouble(uint32_t place, uint32_t v) const {
    const uint32_t at = place + 4 * static_cast<uint32_t>(s);
    b.wr16(at, v & 0xFFFF);
    b.wr16(at + 2, v >> 16);
}

// A unit's position is a byte in the memory image, a late object's an int32_t in the battle work;
// the mask gives both the range 0-255.
uint32_t MoverRecord::x() const {
    return g.units ? b.rd8(battleimage::kUnitScreenX + static_cast<uint32_t>(s)) : static_cast<uint32_t>(b.work->lateObjectX[s]) & 0xFF;
}
uint32_t MoverRecord::y() const {
    return g.units ? b.rd8(battleimage::kUnitScreenY + static_cast<uint32_t>(s)) : static_cast<uint32_t>(b.work->lateObjectY[s]) & 0xFF;
}
void MoverRecord::setPosition(uint32_t x, uint32_t y) const {
    if (g.units) {
        b.wr8(battleimage::kUnitScreenX + static_cast<uint32_t>(s), x & 0xFF);
        b.wr8(battleimage::kUnitScreenY + static_cast<uint32_t>(s), y & 0xFF);
    } else {
        b.work->lateObjectX[s] = static_cast<int32_t>(x & 0xFF);
        b.work->lateObjectY[s] = static_cast<int32_t>(y & 0xFF);
    }
}

void MoverRecord::setFacing(uint32_t direction) const {
    const int facing = battleIdKind(static_cast<int>(direction & 0xFF));
    if (g.units) {
        b.work->unitFacing[s] = facing;
    } else {
        b.work->lateObjectFacing[s] = facing;
    }
}

void MoverRecord::setStart(uint32_t x, uint32_t y) const {
    setByte(g.baseX, x);
    setByte(g.baseY, y);
}
void MoverRecord::setTarget(uint32_t x, uint32_t y) const {
    setByte(g.targetX, x);
    setByte(g.targetY, y);
}
// Negative velocities are two's complement 8.8 words, as straightLineVelocity makes them: -1.0 is
// 0xFF00.
void MoverRecord::setVelocity(uint32_t vx, uint32_t vy) const {
    setWord(g.velocityX, vx);
    setWord(g.velocityY, vy);
}
void MoverRecord::clearWordsCD() const {
    setWord(g.accumulatorX, 0);
    setWord(g.accumulatorY, 0);
}
// The phase place is twice as wide as the other two: for mover 2 it is at offset 8, theirs at
// offset 4.
void MoverRecord::setArc(uint32_t phase, uint32_t sweep, uint32_t step) const {
    setDouble(g.verticalSpeed, phase & 0xFFFF);
    setWord(g.bounceSpeed, sweep);
    setWord(g.gravity, step);
}

// Only the centre has separate places for units; setCircle finds the rest of the circle through
// the slot table for both kinds.
void MoverRecord::setCircleCentre(uint32_t x, uint32_t y) const {
    setByte(g.units ? moveopimage::kUnitCircleCentreX : g.orbitCentreX, x);
    setByte(g.units ? moveopimage::kUnitCircleCentreY : g.orbitCentreY, y);
}
void MoverRecord::setCircle(uint32_t angle, uint32_t step, uint32_t radius, uint32_t frames) const {
    setByte(g.orbitAngle, angle);
    setByte(g.orbitSpeed, step);
    setByte(g.orbitRadius, radius);
    setWord(g.orbitCountdown, frames);
}

// These places ignore the slot table, so check late() first: called on late object 2, this would
// set unit 2 shaking.
void MoverRecord::setShake(uint32_t radius, uint32_t period, uint32_t duration) const {
    constexpr uint32_t kShakeFlagOn = 1;
    const uint32_t u = static_cast<uint32_t>(s);
    b.wr8(motionimage::kShakeRadius + u, radius & 0xFF);
    b.wr8(motionimage::kShakePeriod + u, period & 0xFF);
    b.wr8(motionimage::kShakeDuration + u, duration & 0xFF);
    b.wr8(motionimage::kShakeCountdown + u, kShakeFlagOn);
    b.wr8(motionimage::kShakeToggle + u, kShakeFlagOn);
    b.wr8(motionimage::kUnitSlots.period + u, kShakeFlagOn);
}

// The range check also turns away 255, the entry for a missing unit.
std::optional<MoverRecord> unitMover(SceneBattle& battle, int u) {
    if (u < 0 || u >= SceneBattle::kUnits) return std::nullopt;
    return MoverRecord(battle, false, u);
}

std::optional<MoverRecord> runningSlotMover(SceneBattle& battle) {
    constexpr int kFirstLateSlot = 8;
    const int slot = battle.work->currentSlot;
    if (slot == MoverRecord::kAllTargetsSlot) return std::nullopt;
    if (slot < kFirstLateSlot) return unitMover(battle, battle.work->slotUnit(slot));
    // The object's index comes from currentLateSlot, not from the slot number. The mask turns -1
    // into 255, which the next check rejects.
    const int i = battle.work->currentLateSlot & 0xFF;
    if (i >= BattleWork::kLateSlots) return std::nullopt;
    return MoverRecord(battle, true, i);
}

// The operands go through places that straightLineVelocity uses too, so a call overwrites whatever
// division was there. The divisor is cut to a byte first: 0x100 counts as 0.
uint32_t divideByByte(SceneBattle& battle, uint32_t dividend, uint32_t divisor) {
    battle.wr16(battleimage::kDivDividend, dividend & 0xFFFF);
    battle.wr8(battleimage::kDivDivisor, divisor & 0xFF);
    bframe::div16by8(battle);
    return battle.rd16(battleimage::kDivQuotient);
}

// The product loses what lies above 16 bits: 0x4000 times 5 is 0x14000 and comes back as 0x4000.
uint32_t multiplyByByte(SceneBattle& battle, uint32_t word, uint32_t factor) {
    battle.wr16(battleimage::kMulMultiplicand, word & 0xFFFF);
    battle.wr8(battleimage::kMulFactor, factor & 0xFF);
    bframe::mul8(battle);
    return battle.rd16(battleimage::kMulProduct);
}

// Call this before straightLineVelocity or quarterWayPoint, which read the four point places
// filled here. quarterWayPoint replaces the destination with its own result, so measure again to
// get the full distance back. The mover's own target is not set.
void measureFromActor(SceneBattle& battle, const MoverRecord& mover) {
    const uint32_t x = mover.x(), y = mover.y();
    battle.wr8(battleimage::kPointX1, x);
    battle.wr8(battleimage::kPointY1, y);
    mover.setStart(x, y);
    battle.wr8(battleimage::kPointX2, battle.rd8(seqimage::kTargetX));
    battle.wr8(battleimage::kPointY2, battle.rd8(seqimage::kTargetY));
}
