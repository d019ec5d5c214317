// A battle with three units for the action-effect tests: party member 0 (the
// actor, character 0) against monsters 3 and 4, a random table whose first
// bytes the test chooses, and helpers to load an effect record and read the
// hit and result records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace effecttest {

struct EffectBattle : battletest::BattleHarness {
    EffectBattle() {
        for (int u = 0; u < 11; ++u) state().at(BattleState::kUnitIds + u) = 0xFFFF;
        state().at(BattleState::kUnitIds + 0) = 0;
        state().at(BattleState::kUnitIds + 3) = 20;
        state().at(BattleState::kUnitIds + 4) = 21;
        state().at(BattleState::kMemberSlotOfChar + 0) = 0;
        for (int c = 1; c < 7; ++c) state().at(BattleState::kMemberSlotOfChar + c) = 0xFF;
        for (int u : {0, 3, 4}) {
            work().setUnitWord(u, 3, 500);
            work().setUnitWord(u, 5, 500);
            work().setUnitWord(u, 7, 50);
            work().setUnitWord(u, 9, 50);
        }
        state().at(BattleState::kActingUnit) = 0;
        targets({3});
        randomBytes({});
    }

    BattleState& state() const { return game().battleData.state; }
    BattleWork& work() const { return game().battleData.work; }

    // The target list (handlers walk it from the last entry).
    void targets(std::initializer_list<int> units) {
        int n = 0;
        for (int u : units) state().at(BattleState::kTargetList + n++) = u;
        for (int i = n; i < 12; ++i) state().at(BattleState::kTargetList + i) = 0xFF;
        state().at(BattleState::kTargetCount) = n;
    }
    // The random table starts with these bytes (zeros after them), and both
    // random walks start at its first byte.
    void randomBytes(const std::vector<uint8_t>& first) {
        for (int i = 0; i < 256; ++i) common().randomTable[i] = i < static_cast<int>(first.size()) ? first[static_cast<size_t>(i)] : 0;
        image().write8(battleimage::kRandomIndexByte, 0);
        state().at(BattleState::kRandomIndexB) = 0;
    }
    int randomIndex() const { return static_cast<int>(image().read8(battleimage::kRandomIndexByte)); }
    // The current effect record, line flags and modifiers as a preparation
    // leaves them.
    void effect(std::initializer_list<int> bytes) {
        int i = 0;
        for (int b : bytes) state().at(BattleState::kCurrentEffect + i++) = b;
        for (; i < 12; ++i) state().at(BattleState::kCurrentEffect + i) = 0;
        state().at(BattleState::kLineFlags) = state().at(BattleState::kCurrentEffect + 7);
        state().at(BattleState::kLineModifiers) = state().at(BattleState::kCurrentEffect + 8);
    }
    int32_t hit(int line, int unit, int k) const { return state().at(BattleState::kHitRecords + (line * 11 + unit) * 4 + k); }
    int32_t result(int entry, int unit, int k) const { return state().at(BattleState::kResultRecords + entry * 44 + unit * 4 + k); }
    void setHitRecord(int line, int unit, int32_t value, int kind) {
        const int at = BattleState::kHitRecords + (line * 11 + unit) * 4;
        state().at(at) = value;
        state().at(at + 2) = kind << 8;
        state().at(at + 3) = kind;
    }
};

}  // namespace effecttest
