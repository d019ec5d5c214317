// The map load's chip and layer steps on a synthetic 64 x 64-chip map:
// decoding the three chip pages from the tile graphics, composing the
// animated chips, and composing the four layer pictures a layer texture
// build uploads (what a chest opening repeats for every layer). The
// memory counters give the chip store and the largest layer picture.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

constexpr int kLayerSideChips = 64;

void BM_DecodeChipPages(benchmark::State& state) {
    auto store = std::make_unique<FieldChipStore>();
    auto graphics = std::make_unique<FieldTileGraphics>();
    for (int s = 0; s < FieldTileGraphics::kFixedSlots; ++s) {
        for (int i = 0; i < FieldTileGraphics::kSlotBytes; ++i) graphics->fixedSlots[s][i] = static_cast<uint8_t>(i * 13 + s);
    }
    for (int i = 0; i < 2048; ++i) store->tileWords01[i] = (i * 37) & 0xFFFF & ~0x380;
    for (int i = 0; i < 1024; ++i) store->tileWords2[i] = (i * 29) & 0x7F7F;
    for (auto _ : state) {
        for (int page = 0; page < 3; ++page) {
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const int word = page < 2 ? store->tileWords01[page * 1024 + y * 32 + x] : store->tileWords2[y * 32 + x];
                    store->decodeChip(*graphics, page, x, y, word, page < 2 ? 0 : 1, 1);
                }
            }
        }
        benchmark::DoNotOptimize(store->pixelPages[0]);
    }
    state.SetItemsProcessed(state.iterations() * 3 * 1024);
}
BENCHMARK(BM_DecodeChipPages);

// 64 animations of four tiles each over a 4 KB animation sheet: every
// chip's top-left tile lies in one window, so 128 chips are animated (the
// store's limit) and the rest are looked up and left still.
void BM_ComposeAnimatedChips(benchmark::State& state) {
    auto store = std::make_unique<FieldChipStore>();
    auto graphics = std::make_unique<FieldTileGraphics>();
    graphics->bgAnimeSlot.assign(FieldTileGraphics::kSlotBytes, 0x5A);
    std::vector<BgAnimeEntry> entries;
    for (int e = 0; e < 64; ++e) entries.push_back({e * 128, {0, 128, 256, 384}});
    for (int c = 0; c < 512; ++c) store->tileWords01[FieldChipStore::tileWordIndex(c, 0)] = (c % 256) & 0x3FF;
    for (auto _ : state) {
        store->composeAnimatedChips(*graphics, entries);
        benchmark::DoNotOptimize(store->pixelPages[3]);
    }
    state.counters["animated"] = store->animCount;
    state.counters["storeBytes"] = sizeof(FieldChipStore);
}
BENCHMARK(BM_ComposeAnimatedChips);

void BM_ComposeAllLayers(benchmark::State& state) {
    auto store = std::make_unique<FieldChipStore>();
    for (int p = 0; p < FieldChipStore::kPageCount; ++p) {
        for (int i = 0; i < FieldChipStore::kPageBytes; ++i) store->pixelPages[p][i] = static_cast<uint8_t>(i * 7 + p);
    }
    for (int c = 0; c < 512; ++c) {
        store->animCode[c] = 15;
        store->prioMask[c] = static_cast<uint8_t>(c % 16);
    }
    std::array<MapLayer, 3> layers;
    std::array<TileAttributeGrid, 3> grids;
    std::array<TileLayer, FieldLayerSet::kTileLayerCount> tiles;
    FieldLayerSet set;
    set.mapLayers = layers.data();
    set.attributeGrids = grids.data();
    set.tileLayers = tiles.data();
    set.layer2Present = 1;
    for (int l = 0; l < 3; ++l) {
        set.layerWidth[l] = kLayerSideChips;
        set.layerHeight[l] = kLayerSideChips;
        layers[l].resize(kLayerSideChips, kLayerSideChips);
        grids[l].resize(kLayerSideChips, kLayerSideChips);
        for (size_t i = 0; i < layers[l].cells().size(); ++i) layers[l].cells()[i] = static_cast<uint8_t>(i * 3 + 1);
        for (size_t i = 0; i < grids[l].cells().size(); ++i) grids[l].cells()[i] = static_cast<uint8_t>(i & 3);
    }
    LayerPixelBuffer buffer;
    for (auto _ : state) {
        FieldLayerSet::LayerBuildState window;
        window.right = kLayerSideChips - 1;
        window.bottom = kLayerSideChips - 1;
        for (int layer : {0, 1, 3, 2}) {
            set.composeLayer(layer, *store, 1, window, buffer);
            benchmark::DoNotOptimize(buffer.pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 4 * kLayerSideChips * kLayerSideChips);
    state.counters["layerBytes"] = static_cast<double>(buffer.pixels.capacity() * sizeof(LayerPixel));
}
BENCHMARK(BM_ComposeAllLayers);

}  // namespace
