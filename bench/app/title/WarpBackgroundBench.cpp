// The era select's warp background: one frame's scroll and sampling of a
// 256 x 224 picture into the RGB buffer that is uploaded every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/title/WarpBackground.h"

namespace {

// Fills the picture with i * 37 cut to a byte; as 37 is odd, all 256 values come up before the
// pattern repeats.
WarpSourcePicture bandedPicture(int width, int height) {
    WarpSourcePicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < picture.rgb.size(); ++i) picture.rgb[i] = static_cast<uint8_t>(i * 37);
    return picture;
}

void BM_WarpFrame(benchmark::State& state) {
    std::vector<uint8_t> table(512);
    // Half a sine wave scaled to a byte: entry 0 is 0, entry 256 is the peak of 255, and no entry
    // is negative.
    for (int k = 0; k < 512; ++k) table[k] = static_cast<uint8_t>(std::lround(255.0 * std::sin(k * M_PI / 512.0)));
    WarpBackground warp;
    warp.setSineTable(table.data());
    warp.initWarpLines();
    const WarpSourcePicture picture = bandedPicture(static_cast<int>(state.range(0)), 224);
    std::vector<uint8_t> out(WarpBackground::kBufferSize);
    for (auto _ : state) {
        warp.scrollWarpLines();
        warp.render(picture, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * WarpBackground::kWidth * WarpBackground::kHeight);
}
// The argument is the picture's width; the height stays 224 in both runs.
BENCHMARK(BM_WarpFrame)->Arg(256)->Arg(100);

}  // namespace
