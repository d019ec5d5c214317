// Logic steps of the event-script interpreter on a synthetic map: 64
// objects that run every step, each spending its whole opcode budget on a
// counting loop. Items are opcodes run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "field/script/AtelScript.h"
#include "field/script/FieldScripts.h"

namespace {

constexpr int kScriptedObjects = 64;
constexpr int kBenchBudget = 5;

// 64 objects whose function 0 is a return followed by "inc 0; back 3".
std::vector<uint8_t> busyScript() {
    const uint16_t code = kScriptedObjects * atelscript::kTableBytesPerObject;
    std::vector<uint8_t> file{static_cast<uint8_t>(kScriptedObjects)};
    for (int i = 0; i < kScriptedObjects; ++i) {
        for (int f = 0; f < atelscript::kFunctions; ++f) {
            file.push_back(static_cast<uint8_t>(code));
            file.push_back(static_cast<uint8_t>(code >> 8));
        }
    }
    file.insert(file.end(), {0x00, 0x71, 0x00, 0x11, 0x03});
    return file;
}

void BM_AtelLogicStep64Objects(benchmark::State& state) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    GameWork* saved = gameWork;
    auto work = std::make_unique<GameWork>();
    gameWork = work.get();
    {
        FieldContext context(image, work.get());
        const std::vector<uint8_t> file = busyScript();
        atelscript::copyScript(*image, file.data(), file.size());
        work->playData.opcodeBudget = kBenchBudget;
        AtelInterpreter& in = context.atel();
        in.initObjects();
        for (AtelObject& o : work->commonData.fieldObjects) o.v[atelword::kRunInterval] = 1;
        for (auto _ : state) benchmark::DoNotOptimize(fieldscript::runEventScripts(context));
        state.SetItemsProcessed(state.iterations() * kScriptedObjects * kBenchBudget);
    }
    gameWork = saved;
}
BENCHMARK(BM_AtelLogicStep64Objects);

}  // namespace
