// One display frame of the field's logic path: the logic-step count, the
// decide latch and FieldContext::runFrame with ten logic steps on an empty
// running map (the picture is not drawn), and the allocations a frame makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/AllocationCounter.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "shell/SceneResults.h"

namespace {

void BM_FieldFrameTenLogicSteps(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    setSceneResultReceiver([](int) {});
    {
        FieldContext context(image, work.get());
        FieldMap* map = FieldMap::create();
        map->retain();
        cocos2d::AutoreleasePool::getInstance()->clear();  // no frame loop drains it here
        map->fieldContext = &context;
        context.fieldMap = map;
        context.mode = FieldContext::kModeRunning;
        context.logicFrames = 1;
        work->playData.brightness = kBrightnessFull;
        work->playData.playerControl = 1;
        benchalloc::FrameAllocations allocations;
        for (auto _ : state) {
            map->frameTimeRest = 0.0f;
            allocations.frameStarts();
            map->drawFrame(10.0f / 60.0f);  // ten logic steps
            allocations.frameEnds();
            benchmark::DoNotOptimize(context.logicFrames);
        }
        allocations.report(state);
        context.fieldMap = nullptr;
        map->release();
    }
    setSceneResultReceiver(nullptr);
    gameWork = saved;
}
BENCHMARK(BM_FieldFrameTenLogicSteps);

}  // namespace
