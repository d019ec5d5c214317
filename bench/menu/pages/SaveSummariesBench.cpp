// Opening a save page: the twenty numbered slots read, unsealed and parsed
// into their summaries on the main thread, all slots holding a save.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/save/SaveData.h"
#include "core/save/SaveFiles.h"
#include "menu/saveload/SaveSlotSummary.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

void BM_OpenSavePageSummaries(benchmark::State& state) {
    testsupport::FileLayerSandbox files;
    for (int slot = 0; slot < 20; ++slot) {
        auto record = std::make_unique<SaveData>();
        record->names.money() = 100 * slot;
        for (int k = 0; k < 9; ++k) record->names.w[k] = k < 3 ? k : 0x80;
        writeSaveSlot(slot, *record);
    }
    for (auto _ : state) {
        std::vector<nsMenu::SaveSlotSummary> summaries = nsMenu::loadSlotSummaries(false);
        benchmark::DoNotOptimize(summaries.data());
        if (!summaries[19].valid) state.SkipWithError("a slot did not load");
    }
}
BENCHMARK(BM_OpenSavePageSummaries)->Unit(benchmark::kMillisecond);

}  // namespace
