// Reading one archive member (file read, descramble, inflate) against a plain
// zlib inflate of the same bytes already in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/ArchiveWriter.h"
#include "core/files/OstrelResource.h"
#include "engine/base/ZipUtils.h"

namespace {

// Makes the repeatable test data that both benchmarks unpack, one through an archive file on disk
// and one from a block in memory, with the setup left outside the timed loops. The seed is fixed,
// so every run gets the same bytes. They come from the upper bits of the generator, since the low
// bits of such a sequence repeat quickly: the first state is 1103527590, shifted 16838, and 16838
// % 24 gives 14.
std::vector<uint8_t> memberBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>((state >> 16) % 24);  // compressible, like map data
    }
    return bytes;
}

struct BenchArchive {
    // The process id keeps programs running side by side apart, but two of these objects alive in
    // one process would share the file.
    std::string path = "/tmp/meridian-bench-" + std::to_string(::getpid()) + ".bin";
    OstrelResource archive;
    std::vector<uint8_t> block;

    explicit BenchArchive(size_t size) {
        const auto data = memberBytes(size);
        std::vector<uint8_t> bytes;
        buildArchive({{"Game/map.bin", data}}, programKeys(), bytes);
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Closing flushes the buffered bytes, so the archive must be opened only after this.
        std::fclose(file);
        archive.open(path);
        block = makeSizedBlock(data.data(), data.size());
    }
    ~BenchArchive() { std::remove(path.c_str()); }
};

void BM_ArchiveMemberRead(benchmark::State& state) {
    BenchArchive bench(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        size_t size = 0;
        uint8_t* bytes = bench.archive.read("Game/map.bin", &size);
        benchmark::DoNotOptimize(bytes);
        // The caller owns the block that read returns, so each pass frees its own.
        std::free(bytes);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveMemberRead)->Arg(4 << 10)->Arg(256 << 10);

void BM_PlainInflate(benchmark::State& state) {
    BenchArchive bench(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        unsigned char* out = nullptr;
        // The inflate starts after the block's first 4 bytes, and the size hint is the exact
        // unpacked size.
        const ssize_t n = cocos2d::ZipUtils::inflateMemoryWithHint(bench.block.data() + 4,
                                                                   static_cast<ssize_t>(bench.block.size() - 4), &out,
                                                                   state.range(0), state.range(0));
        benchmark::DoNotOptimize(n);
        std::free(out);
    }
    // The rate counts unpacked bytes, as in the archive row, so the two compare directly.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainInflate)->Arg(4 << 10)->Arg(256 << 10);

}  // namespace
