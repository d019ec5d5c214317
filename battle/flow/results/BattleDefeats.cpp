// Applying the hit records: after an action's sequence has shown them, the
// HP and MP changes of all eleven units are made, limited, and a unit whose
// HP runs out is defeated (a monster first gives its rewards and drops).
// The records stay as they are: the next action's preparation clears them,
// so each action runs the handling once, after its sequence.
#include <cstdint>

#include "battle/SceneBattle.h"
#include "battle/flow/effects/BattleEffectAddresses.h"
#include "battle/flow/effects/BattleEffectSupport.h"
#include "battle/flow/results/BattleDefeats.h"
#include "battle/flow/results/BattleRewards.h"
#include "core/map/Work2E000.h"
#include "core/runtime/WordMath.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"

namespace bdefeat {

using namespace beffect;

constexpr uint8_t kDefeated = 0x80;  // unit byte 29
constexpr int32_t kNoUnitLow = 0xFF;

int kindOf(SceneBattle& b, int line, int u) { return hitInt(b, line, u, kHitKindInt); }

// The record's value as the 16-bit quantity the console subtracts. Working
// in wide integers keeps a heal that would carry HP or MP past 32767 from
// reading as a negative result: it is limited to the maximum instead.
int32_t valueOf(SceneBattle& b, int line, int u) { return signed16(static_cast<uint32_t>(hitInt(b, line, u, kHitValueInt))); }

void defeat(SceneBattle& b, int u) {
    const uint8_t status = b.work->unitByte(u, effunit::kStatus);
    const int32_t id = b.state->at(BattleState::kUnitIds + u);
    if ((status & kDefeated) == 0 && (id & 0xFF) != kNoUnitLow) {
        if (u >= kFirstMonster) bflow::awardMonsterRewards(b, u);
        b.work->setUnitByte(u, effunit::kStatus, b.work->unitByte(u, effunit::kStatus) | kDefeated);
        const uint32_t saved = b.rd16(effimage::kVisualUnit);
        b.wr16(effimage::kVisualUnit, static_cast<uint32_t>(u));
        b.resetUnitVisual();
        b.wr16(effimage::kVisualUnit, saved);
    }
    b.work->setUnitWord(u, effunit::kHp, 0);
}

// The HP and MP step of unit u (the defeat when its HP runs out).
void applyRecords(SceneBattle& b, int u) {
    if ((kindOf(b, 0, u) & kHitMpBit) == 0) {
        int32_t hp = b.work->unitWord(u, effunit::kHp);
        for (int line = 0; line < kHitLines; ++line) {
            if ((kindOf(b, line, u) & kHitMpBit) == 0) hp -= valueOf(b, line, u);
        }
        if (hp <= 0) {
            defeat(b, u);
            return;
        }
        const int32_t max = b.work->unitWord(u, effunit::kMaxHp);
        b.work->setUnitWord(u, effunit::kHp, static_cast<uint16_t>(hp >= max ? max : hp));
    }
    int32_t mp = b.work->unitWord(u, effunit::kMp);
    for (int line = 0; line < kHitLines; ++line) {
        if ((kindOf(b, line, u) & kHitMpBit) != 0) mp -= valueOf(b, line, u);
    }
    const int32_t maxMp = b.work->unitWord(u, effunit::kMaxMp);
    if (mp < 0) mp = 0;
    if (mp >= maxMp) mp = maxMp;
    b.work->setUnitWord(u, effunit::kMp, static_cast<uint16_t>(mp));
}

}  // namespace bdefeat

void bflow::dropMissedHitRecords(SceneBattle& b) {
    using namespace bdefeat;
    for (int u = 0; u < SceneBattle::kUnits; ++u) {
        bool missed = false;
        for (int line = 0; line < kHitLines; ++line) missed = missed || (kindOf(b, line, u) & kHitMissBit) != 0;
        if (!missed) continue;
        for (int line = 0; line < kHitLines; ++line) {
            hitInt(b, line, u, kHitValueInt) = 0;
            hitInt(b, line, u, kHitSecondInt) = 0;
        }
        if (u < kFirstMonster) continue;
        b.state->at(BattleState::kDefeatMarks) = 0;
        b.state->at(BattleState::kDefeatMarks + 5 + u) = 0;
        b.state->at(BattleState::kAiRemoval + u) = 0;
    }
}

void bflow::processDefeats(SceneBattle& b) {
    using namespace bdefeat;
    bflow::dropMissedHitRecords(b);
    for (int u = 0; u < SceneBattle::kUnits; ++u) applyRecords(b, u);
}
