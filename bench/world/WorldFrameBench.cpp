// One rendered frame of the world logic: the frame step with ten logic steps
// over 64 live objects (behaviours not built yet stand in and keep their
// objects), without the map layer. The goal is well under 1 ms, with no
// allocation a frame (counter "allocs"). The second
// benchmark runs 64 script objects and reports opcodes per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/AllocationCounter.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "world/WorldImpl.h"
#include "world/objects/WorldObject.h"

namespace {

// Behaviour keys of the object loop, mixing stand-ins, the dispatcher's own
// short behaviours and keys no table knows.
constexpr uint32_t kBenchRoutines[] = {0x3404, 0x3AE2, 0x779D, 0x75A6, 0x6ED9, 0x0F63, 0x1234, 0x7517};
constexpr uint32_t kBenchScriptRoutine = 0x0F63;
constexpr uint32_t kBenchScriptImage = 0x10400;  // bank 1, offset 0x400
constexpr uint32_t kBenchScriptOffset = 0x0400;
// A loop of byte, global and copy opcodes that waits one step per pass:
// o[0x22]++; g[0x300] += 1; o[0x23] = o[0x22]; wait 1; jump back. Two
// steps run 4 and 6 opcodes.
constexpr uint8_t kBenchScript[] = {11, 0x22, 72, 0x00, 0x03, 0x01, 24, 0x23, 0x22, 56, 0x01, 26, 0xFF, 0x03};
constexpr int kBenchOpsPerTwoSteps = 10;

void pointAtBenchScript(MemoryImage* image, uint32_t x) {
    image->write16(worldobj::fieldAddress(x, worldobj::kScriptAddress), kBenchScriptOffset);
    image->write8(worldobj::fieldAddress(x, worldobj::kScriptBank), 1);
}

void BM_WorldFrameStepTenSteps(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    {
        WorldImpl world(image, work.get());
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            image->write16(worldobj::fieldAddress(worldobj::recordOffset(k), worldobj::kRoutine),
                           kBenchRoutines[k % std::size(kBenchRoutines)]);
            pointAtBenchScript(image, worldobj::recordOffset(k));
        }
        image->writeBytes(kBenchScriptImage, kBenchScript, sizeof kBenchScript);
        world.stepsThisFrame = WorldImpl::kMaxStepsPerFrame;
        benchalloc::FrameAllocations allocations;
        for (auto _ : state) {
            allocations.frameStarts();
            world.frameStep();
            allocations.frameEnds();
            benchmark::DoNotOptimize(world.firstStepOfFrame);
        }
        allocations.report(state);
    }
    gameWork = saved;
}
BENCHMARK(BM_WorldFrameStepTenSteps)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameStepScriptObjects(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    {
        WorldImpl world(image, work.get());
        image->writeBytes(kBenchScriptImage, kBenchScript, sizeof kBenchScript);
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            image->write16(worldobj::fieldAddress(worldobj::recordOffset(k), worldobj::kRoutine), kBenchScriptRoutine);
            pointAtBenchScript(image, worldobj::recordOffset(k));
        }
        world.stepsThisFrame = WorldImpl::kMaxStepsPerFrame;
        for (auto _ : state) {
            world.frameStep();
            benchmark::DoNotOptimize(world.firstStepOfFrame);
        }
        const int64_t opsPerFrame = int64_t{worldobj::kRecordCount} * WorldImpl::kMaxStepsPerFrame * kBenchOpsPerTwoSteps / 2;
        state.SetItemsProcessed(state.iterations() * opsPerFrame);
    }
    gameWork = saved;
}
BENCHMARK(BM_WorldFrameStepScriptObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
