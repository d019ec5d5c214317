// The battle-grid path search: the grid built every sequence frame and one
// search across the open grid from corner to corner (26 passes, nearly
// every cell reached), the worst a walk or an attack set-up asks for.
#include <benchmark/benchmark.h>

#include "battle/sequence/BattleGridPath.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace {

void BM_BattleFindPathOpenGrid(benchmark::State& state) {
    battletest::BattleHarness h;
    for (int32_t& cell : h.battle->work->battlefieldGrid) cell = 0;
    for (auto _ : state) {
        bseq::buildPathGrid(*h.battle);
        benchmark::DoNotOptimize(bseq::findPath(*h.battle, 24, 24, 232, 232));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleFindPathOpenGrid);

}  // namespace
