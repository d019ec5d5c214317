// The CPU-drawn pictures of the special events, per frame: the rush
// event's perspective surface (512 x 192 samples through the per-line
// factors, with wrap) and the sky fortress's distorted picture (256 x 224,
// gaps and whitening). Both refill a kept buffer; the upload is the
// engine's and is measured with the renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "event/scenes/SceneSpecialEventRushIntoColossus.h"
#include "event/scenes/SceneSpecialEventSkyFortress.h"

namespace {

eventdraw::EventPicture benchPicture(int side, int bytes) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13);
    return eventdraw::convertPicture(rgba.data(), side, side, 4, bytes);
}

void BM_RushSurface(benchmark::State& state) {
    const eventdraw::EventPicture picture = benchPicture(512, eventdraw::kRgbBytes);
    auto lines = std::make_unique<SpecialEventImpl::LineScroll>();
    for (int i = 0; i < SpecialEventImpl::kScreenLines; ++i) {
        // A tilted floor: every line its own step, starts far off the picture.
        lines->ab[i][0] = static_cast<float>(200 + i);
        lines->cd[i][0] = static_cast<float>(i - 100);
        lines->start[i][0] = (-300000 + i * 977) & 0x0FFFFFFF;
        lines->start[i][1] = (i * 2311) & 0x0FFFFFFF;
    }
    std::vector<uint8_t> rgb;
    for (auto _ : state) {
        SceneSpecialEventRushIntoColossus::renderSurface(picture, *lines, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(state.iterations() * 512 * 192);
}
BENCHMARK(BM_RushSurface);

void BM_FortressDistortion(benchmark::State& state) {
    const eventdraw::EventPicture picture = benchPicture(512, eventdraw::kRgbaBytes);
    int columns[SceneSpecialEventSkyFortress::kColumns];
    for (int i = 0; i < SceneSpecialEventSkyFortress::kColumns; ++i) columns[i] = 8 * ((i * 5) % 34);
    int32_t lines[SceneSpecialEventSkyFortress::kBufferLines];
    for (int i = 0; i < SceneSpecialEventSkyFortress::kBufferLines; ++i) lines[i] = (i & 1) != 0 ? 3 : 0;
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        SceneSpecialEventSkyFortress::renderDistortion(picture, columns, lines, 128, rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * 256 * 224);
}
BENCHMARK(BM_FortressDistortion);

}  // namespace
