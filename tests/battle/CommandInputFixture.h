// A battle set up for the command input: three members and two monsters on
// the field, an empty ready queue and waiting list, and a tick that presses
// pad bits and runs one input tick.
#pragma once

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace battletest {

struct CommandInputFixture {
    static constexpr int kEmpty = 0xFF;
    static constexpr uint8_t kNone = 0;

    CommandInputFixture() {
        BattleWork& w = work();
        for (int m = 0; m < 3; ++m) {
            w.readySlots[m] = w.waitingMembers[m] = w.commandOrder[m] = kEmpty;
            w.unitPresent[m] = 1;
            w.gaugeMax[m] = 100;
        }
        w.unitPresent[3] = w.unitPresent[4] = 1;
        w.actingMember = w.selectedReadySlot = kEmpty;
        w.replacedUnit = w.replacingUnit = kEmpty;
        for (int u = 0; u < 11; ++u) {
            h.image().write8(battleimage::kUnitScreenX + static_cast<uint32_t>(u), static_cast<uint32_t>(20 + 16 * u));
            h.image().write8(battleimage::kUnitScreenY + static_cast<uint32_t>(u), 100);
        }
    }

    BattleWork& work() const { return h.game().battleData.work; }

    // A member whose gauge filled: it waits for admission.
    void wait(int member) {
        BattleWork& w = work();
        w.waitingMembers[w.waitingCount++] = member;
        w.memberCommands[member][0] |= 0x80;
    }

    // One input tick with these pad bits pressed since the last one.
    void tick(uint8_t buttons = kNone, uint8_t directions = kNone) {
        h.image().write8(battleimage::kButtons, buttons);
        h.image().write8(battleimage::kDirections, directions);
        work().inputTickPending = 1;
        h.battle->runInputTick();
    }

    int cursorSounds() const {
        int n = 0;
        for (const PortCommand& c : h.battle->portCommands) n += c == PortCommand{0x19, 0, 0x80} ? 1 : 0;
        return n;
    }

    bool markerShown(int marker) const { return h.menu->effectSprites[marker].visible != 0; }

    BattleHarness h;
};

}  // namespace battletest
