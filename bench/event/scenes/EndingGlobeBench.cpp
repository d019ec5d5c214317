// The perspective globe of the balloon and time-machine endings: the CPU
// sampler fills a 256 x 224 RGBA buffer from the per-line parameters every
// frame (the upload and the render targets follow from it: one texture of
// that buffer and, for the balloon's widened globe, one 256 x 192 target a
// frame). Measured with wrapping and without, over a 512 x 512 picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "event/engine/SpecialEventImpl.h"
#include "event/scenes/EndingShared.h"

namespace {

constexpr int kPictureSide = 512;
constexpr int kLines = 224;

void BM_GlobeSampler(benchmark::State& state) {
    createMemoryImage();
    SpecialEventImpl e;
    for (int j = 0; j < kLines; ++j) {
        // A tilted plane: every line starts further in and steps faster.
        e.lineScroll.start[j][0] = (j * 97) << 8;
        e.lineScroll.start[j][1] = (j * 53) << 8;
        e.lineScroll.ab[j][0] = 256.0f + static_cast<float>(j);
        e.lineScroll.cd[j][0] = 32.0f;
    }
    std::vector<uint8_t> picture(static_cast<size_t>(kPictureSide) * kPictureSide * 4, 0x7F);
    std::vector<uint8_t> out;
    const bool wrap = state.range(0) != 0;
    for (auto _ : state) {
        ending::sampleGlobe(e, picture.data(), kPictureSide, kPictureSide, kLines, false, wrap, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines * 256);
}
BENCHMARK(BM_GlobeSampler)->Arg(0)->Arg(1);

}  // namespace
