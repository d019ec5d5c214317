// One rendered frame of the world logic: the frame step with ten logic steps
// over 64 live objects (behaviours not built yet stand in and keep their
// objects), without the map layer. The goal is well under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameWork.h"
#include "core/MemoryImage.h"
#include "world/WorldImpl.h"
#include "world/WorldObject.h"

namespace {

// Behaviour keys of the object loop, mixing stand-ins, the dispatcher's own
// short behaviours and keys no table knows.
constexpr uint32_t kBenchRoutines[] = {0x3404, 0x3AE2, 0x779D, 0x75A6, 0x6ED9, 0x0F63, 0x1234, 0x7517};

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
        }
        world.stepsThisFrame = WorldImpl::kMaxStepsPerFrame;
        for (auto _ : state) {
            world.frameStep();
            benchmark::DoNotOptimize(world.firstStepOfFrame);
        }
    }
    gameWork = saved;
}
BENCHMARK(BM_WorldFrameStepTenSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
