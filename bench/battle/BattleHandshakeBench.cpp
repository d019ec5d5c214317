// The battle frame handshake: the round trip of one granted logic step with
// a trivial step, a whole tick of twelve steps (the main thread's total
// wait), and steps per second while other threads load the processor.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "battle/BattleFrameHandshake.h"

namespace {

constexpr int kStepsPerFastTick = 12;  // the most steps one tick grants

void BM_BattleHandshakeRoundTrip(benchmark::State& state) {
    long counter = 0;
    BattleFrameHandshake handshake([&] { return ++counter, false; });
    handshake.start();
    for (auto _ : state) handshake.grantStep();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleHandshakeRoundTrip);

void BM_BattleHandshakeTick(benchmark::State& state) {
    long counter = 0;
    BattleFrameHandshake handshake([&] { return ++counter, false; });
    handshake.start();
    for (auto _ : state) {
        for (int s = 0; s < kStepsPerFastTick; ++s) handshake.grantStep();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerFastTick);
}
BENCHMARK(BM_BattleHandshakeTick);

// A routine that waits for its next frame in the middle of its code, as the
// translated battle routines do.
void BM_BattleHandshakeMidRoutineWait(benchmark::State& state) {
    BattleFrameHandshake* self = nullptr;
    BattleFrameHandshake handshake([&] {
        for (;;) self->waitNextFrame();
        return false;
    });
    self = &handshake;
    handshake.start();
    for (auto _ : state) handshake.grantStep();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleHandshakeMidRoutineWait);

void BM_BattleHandshakeUnderLoad(benchmark::State& state) {
    std::atomic<bool> stopLoad{false};
    std::vector<std::thread> load;
    for (int i = 0; i < state.range(0); ++i) {
        load.emplace_back([&] {
            volatile unsigned long spin = 0;
            while (!stopLoad.load(std::memory_order_relaxed)) spin = spin + 1;
        });
    }
    long counter = 0;
    BattleFrameHandshake handshake([&] { return ++counter, false; });
    handshake.start();
    for (auto _ : state) handshake.grantStep();
    handshake.stop();
    stopLoad = true;
    for (std::thread& t : load) t.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattleHandshakeUnderLoad)->Arg(2)->Arg(4)->UseRealTime();

}  // namespace
