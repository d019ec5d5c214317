// Sequence move-op tests: the sequence fixture with real sine and direction
// tables, a frame that runs the slots and then the object motions (as the
// frame routine does after the sequence step), and readers of the movers.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectMotion.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/ops/BattleMoveOpAddresses.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {

class MoveOpsTest : public SequenceTest {
protected:
    static constexpr uint32_t kScript = 0x2000;
    const motionimage::MotionSlotPlaces& units = motionimage::kUnitSlots;
    const motionimage::MotionSlotPlaces& lates = motionimage::kLateSlots;

    MoveOpsTest() {
        h.fillSineTable();
        h.fillArcTangentTable();
    }

    // Unit u in slot-unit entry `entry`, at (x, y), with the given speed
    // byte and a motion period of one frame.
    void actor(int entry, int u, int x, int y, uint32_t speed) const {
        w.slotUnits[entry] = u;
        placeUnit(u, x, y);
        img.write8(units.speed + static_cast<uint32_t>(u), speed);
        img.write8(units.period + static_cast<uint32_t>(u), 1);
    }
    void lateActor(int i, int x, int y, uint32_t speed) const {
        w.lateObjectX[i] = x;
        w.lateObjectY[i] = y;
        img.write8(lates.speed + static_cast<uint32_t>(i), speed);
        img.write8(lates.period + static_cast<uint32_t>(i), 1);
    }
    void targetPoint(uint32_t x, uint32_t y) const {
        img.write8(seqimage::kTargetX, x);
        img.write8(seqimage::kTargetY, y);
    }
    void pointRegister(uint32_t x, uint32_t y) const {
        img.write8(seqimage::kPointRegisterX, x);
        img.write8(seqimage::kPointRegisterY, y);
    }
    // Starts slot s on the script.
    void run(int s, const std::vector<uint8_t>& bytes) const {
        script(kScript, bytes);
        startSlot(s, kScript);
    }
    // One logic frame: the slots, then the motions.
    void frame() const {
        bseq::runSequenceSlots(b);
        bframe::runUnitMotions(b);
        bframe::runLateObjectMotions(b);
    }
    // Frames until slot s's PC leaves the script start; -1 past the limit.
    int framesUntilAdvance(int s, int limit) const {
        for (int f = 1; f <= limit; ++f) {
            frame();
            if (slotPc(s) != kScript) return f;
        }
        return -1;
    }
    uint32_t at(uint32_t place, int s) const { return img.read8(place + static_cast<uint32_t>(s)); }
    uint32_t word(uint32_t place, int s) const { return img.read16(place + 2 * static_cast<uint32_t>(s)); }
    uint32_t dbl(uint32_t place, int s) const {
        const uint32_t a = place + 4 * static_cast<uint32_t>(s);
        return img.read16(a) | img.read16(a + 2) << 16;
    }
    uint32_t unitX(int u) const { return img.read8(battleimage::kUnitScreenX + static_cast<uint32_t>(u)); }
    uint32_t unitY(int u) const { return img.read8(battleimage::kUnitScreenY + static_cast<uint32_t>(u)); }
};

}  // namespace battletest
