// Sealing and opening an 8 KB payload (about the size of a save slot).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/save/SealedData.h"

namespace {

// Builds the fixed payload that both benchmarks use, one timing the sealing and the other the
// opening of a blob sealed once beforehand. Each byte is the low 8 bits of i * 31, so index 9
// gives 279 - 256 = 23 and the pattern repeats every 256 bytes.
std::vector<uint8_t> payload8k() {
    std::vector<uint8_t> bytes(8192);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    return bytes;
}

void BM_Seal8k(benchmark::State& state) {
    const auto payload = payload8k();
    std::vector<uint8_t> blob;
    for (auto _ : state) {
        blob.clear();
        sealData(payload.data(), payload.size(), blob);
        benchmark::DoNotOptimize(blob.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_Seal8k);

void BM_Open8k(benchmark::State& state) {
    const auto payload = payload8k();
    std::vector<uint8_t> blob, opened;
    sealData(payload.data(), payload.size(), blob);
    for (auto _ : state) {
        opened.clear();
        openSealedData(blob.data(), blob.size(), opened);
        benchmark::DoNotOptimize(opened.data());
    }
    // Counts the payload's bytes, not the blob's, so both rows give their rate on the same amount
    // of data.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_Open8k);

}  // namespace
