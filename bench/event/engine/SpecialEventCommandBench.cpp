// The special-event command lists: one turn of both lists with a typical
// mix (register arithmetic, a counted loop, stores, routine-list edits, a
// stage wait), and a stall batch of 30 and 300 engine steps (0.5 s and 5 s
// of frame time) of those turns. The engine step runs both lists once, so
// a 5 s stall must stay far below one frame's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventAddresses.h"
#include "event/engine/SpecialEventImpl.h"

namespace {

using namespace specialevent;

constexpr uint32_t kBenchListStart = 0x3000;

// A list of about forty commands per turn: a loop of eight rounds over
// register adds and stores, routine-list edits, then a jump back to its
// start that ends the turn.
std::vector<uint8_t> benchList() {
    std::vector<uint8_t> b;
    auto w = [&](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    const uint32_t loopStart = kBenchListStart + 0;
    b.push_back(0x11); w(0x0010);            // r1 += 0x10
    b.push_back(0x32); b.push_back(0x02);    // r2 += r1
    b.push_back(0xA2); w(0x0300); w(0x1234); // word store
    b.push_back(0xA1); w(0x0302); b.push_back(7);
    b.push_back(0x83); w(8); w(loopStart + kListAddressBias);
    b.push_back(0xAA); w(0x3749);            // add and remove an object routine
    b.push_back(0xA9); w(0x3749);
    b.push_back(0xA5); b.push_back(0);       // stage wait that passes
    b.push_back(0xAD); w(kBenchListStart + kListAddressBias);
    return b;
}

struct BenchEvent {
    BenchEvent() : image(createMemoryImage()), saved(gameWork) {
        image->clear();
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        event = std::make_unique<SpecialEventImpl>();
        const std::vector<uint8_t> list = benchList();
        image->writeBytes(0x20000 + kBenchListStart, list.data(), list.size());
        image->write16(objectAddress(kFirstListObject, kObjectPosition), kBenchListStart);
        image->write16(objectAddress(kSecondListObject, kObjectPosition), kBenchListStart);
    }
    ~BenchEvent() {
        event.reset();
        gameWork = saved;
    }
    void engineStep() {
        for (uint32_t d : {kFirstListObject, kSecondListObject}) {
            event->directPage() = static_cast<int32_t>(d);
            event->runCommandList();
        }
    }
    MemoryImage* image;
    GameWork* saved;
    std::unique_ptr<GameWork> work;
    std::unique_ptr<SpecialEventImpl> event;
};

void BM_SpecialEventListsOneStep(benchmark::State& state) {
    BenchEvent bench;
    for (auto _ : state) {
        bench.engineStep();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpecialEventListsOneStep)->Unit(benchmark::kMicrosecond);

void BM_SpecialEventListsStallBatch(benchmark::State& state) {
    BenchEvent bench;
    const int steps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i) bench.engineStep();
        benchmark::ClobberMemory();
    }
}
// 30 steps: a 0.5 s stall; 300 steps: a 5 s stall.
BENCHMARK(BM_SpecialEventListsStallBatch)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
