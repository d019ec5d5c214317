// Layer texture building cost of the compositor: a full copy-mode tilemap,
// and an overlay tile layer, each into a zero-filled power-of-two buffer.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

// Times FieldLayerSet::drawLayerTiles on two kinds of layer, with the chip store, tiles and pixel
// buffer prepared outside the timed loop. The store's pages get a byte pattern that differs per
// page, so the draws read varied pixels. Each buffer is reset once, before the loop, so that reset
// is not part of the time.
std::unique_ptr<FieldChipStore> makeStore() {
    auto store = std::make_unique<FieldChipStore>();
    for (int p = 0; p < FieldChipStore::kPageCount; ++p) {
        for (int i = 0; i < FieldChipStore::kPageBytes; ++i) {
            store->pixelPages[p][i] = static_cast<std::uint8_t>((i * 7 + p) & 0xFF);
        }
    }
    return store;
}

void BM_CopyModeTilemap(benchmark::State& state) {
    const auto store = makeStore();
    std::array<TileLayer, FieldLayerSet::kTileLayerCount> layers;
    FieldLayerSet set;
    set.tileLayers = layers.data();
    LayerPixelBuffer buffer;
    // At 16 pixels a chip, 72 chips take 1152 pixels, which rounds up to 2048; 64 chips fill 1024
    // exactly.
    buffer.reset(2048, 1024);
    for (auto _ : state) {
        set.drawLayerTiles(buffer, *store, 1, FieldLayerSet::kCopySlot, 0, 0, 0, 63, 0, 655);  // 72 x 64 chips
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 72 * 64);
}
BENCHMARK(BM_CopyModeTilemap);

void BM_OverlayTileLayer(benchmark::State& state) {
    const auto store = makeStore();
    std::array<TileLayer, FieldLayerSet::kTileLayerCount> layers;
    layers[1].resize(64, 64);
    for (std::size_t i = 0; i < layers[1].cells().size(); ++i) {
        // Every third cell is 0, 1366 of the 4096. The others run from 1 to 1280: cell 1 gets 2,
        // cell 1279 gets 1280 and cell 1280 starts again at 1.
        layers[1].cells()[i] = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : 1 + i % 1280);
    }
    FieldLayerSet set;
    set.tileLayers = layers.data();
    LayerPixelBuffer buffer;
    buffer.reset(1024, 1024);
    for (auto _ : state) {
        set.drawLayerTiles(buffer, *store, 1, 1, 0, 0, 0, 63, 0, -1);
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_OverlayTileLayer);

}  // namespace
