// The monsters' choice of actions, which runs after every turn step on the
// logic thread: eight monsters of twenty blocks each, where only the last
// block holds, so every monster reads its whole section each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "battle/ai/BattleAiEvaluate.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

constexpr int kBlocks = 20;
constexpr int kMonsters = 8;

std::vector<uint8_t> twentyBlockScript() {
    std::vector<uint8_t> s;
    for (int b = 0; b < kBlocks - 1; ++b) {
        // HP at most 0 of a present party member: never holds here.
        const uint8_t block[] = {0x08, 0x01, 0x00, 0x00, 0xFE, 0x06, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0xFE};
        s.insert(s.end(), std::begin(block), std::end(block));
    }
    const uint8_t last[] = {0x00, 0x00, 0x00, 0x00, 0xFE, 0x06, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF};
    s.insert(s.end(), std::begin(last), std::end(last));
    return s;
}

void BM_BattleAiChooseEightMonsters(benchmark::State& state) {
    battletest::BattleHarness h;
    BattleState& s = *h.battle->state;
    BattleWork& w = *h.battle->work;
    w.aiScriptBuffer = twentyBlockScript();
    for (int u = 0; u < 11; ++u) s.at(BattleState::kUnitIds + u) = u < 3 ? u + 1 : 0x40 + u;
    for (int u = 0; u < 3; ++u) w.setUnitWord(u, 3, 100);
    for (int32_t& id : w.aiScriptIds) id = 0xFFFF;
    for (auto _ : state) {
        for (int k = 0; k < kMonsters; ++k) s.at(BattleState::kAiActionQueued + k) = 0;
        benchmark::DoNotOptimize(battleai::chooseMonsterActions(*h.battle));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleAiChooseEightMonsters);

}  // namespace
