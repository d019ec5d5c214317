// Costs of the engine's hot paths: queueing and executing commands, and
// reading records through the bounds-checked views.
#include "sound/engine/ActionQueue.h"
#include "sound/engine/formats/RecordView.h"
#include "sound/engine/support/Memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace TAVO::Sd;

// Times two hot paths on their own: a batch of commands submitted and then drained within the same
// iteration, and a sweep of reads at fixed offsets over a 4096-byte buffer. The handler does
// nothing, so the first figure holds the cost of the queue and not the work of a command.
void noOp(Driver::ACTION&, float) {}

void BM_QueueAndExecute(benchmark::State& state) {
    Memory::SetHooks(std::malloc, std::free);
    Driver::InitializeActions(1024);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            Driver::SubmitAction(11, [&](Driver::ACTION& action) { action.args[0] = static_cast<uint32_t>(i); });
        }
        Driver::ExecuteActions(0.01f, noOp);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    Driver::FinalizeActions();
}
BENCHMARK(BM_QueueAndExecute)->Arg(16)->Arg(256);

void BM_RecordViewReads(benchmark::State& state) {
    std::vector<uint8_t> bytes(4096, 7);
    const RecordView view(bytes.data(), bytes.size());
    for (auto _ : state) {
        uint32_t sum = 0;
        // Each step reads 4, 2 and 1 bytes at offsets 0, 4 and 6, so the last one, at 4080, ends
        // with byte 4086 and stays inside the view.
        for (size_t offset = 0; offset < 4096; offset += 16) {
            sum += view.U32(offset) + view.U16(offset + 4) + view.U8(offset + 6);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_RecordViewReads);

}  // namespace
