// Draws random tile layers, windows, offsets and map ids into buffers of
// random size: nothing may be read or written outside the store or buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "field/render/FieldChipCopy.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int16_t word() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    int32_t dword() { return static_cast<int32_t>(static_cast<uint32_t>(word() & 0xFFFF) | (static_cast<uint32_t>(word()) << 16)); }
    bool done() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const FieldChipStore& store() {
    static const std::unique_ptr<FieldChipStore> chips = [] {
        auto s = std::make_unique<FieldChipStore>();
        for (int p = 0; p < FieldChipStore::kPageCount; ++p) {
            for (int i = 0; i < FieldChipStore::kPageBytes; ++i) {
                s->pixelPages[p][i] = static_cast<uint8_t>(i * 7 + p);
            }
        }
        return s;
    }();
    return *chips;
}

// Map ids worth hitting often: none, the two-tilemap map, one without a
// tilemap in the redraw row, and tilemaps of each size rule.
constexpr int kMapIds[] = {-1, -1, 107, 376, 601, 655, 263, 80, 149, 392};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in(data, size);
    std::array<TileLayer, FieldLayerSet::kTileLayerCount> layers;
    FieldLayerSet set;
    set.tileLayers = layers.data();

    const int slot = in.byte() % 7 - 1;  // -1 .. 5, both ends invalid
    const uint8_t mapChoice = in.byte();
    const int mapId = mapChoice < 200 ? kMapIds[mapChoice % (sizeof kMapIds / sizeof kMapIds[0])] : in.word();
    for (TileLayer& layer : layers) {
        layer.resize(in.byte() % 48, in.byte() % 48);
    }
    const int bufferWidth = in.byte() * 2;
    const int bufferHeight = in.byte() * 2;
    const int firstCol = static_cast<int8_t>(in.byte());
    const int lastCol = static_cast<int8_t>(in.byte());
    const int firstRow = static_cast<int8_t>(in.byte());
    const int lastRow = in.byte() == 255 ? 0x7FFFFFFF : static_cast<int8_t>(in.byte());
    const int xOffset = in.word();
    const bool shortPixels = (in.byte() & 1) != 0;

    // The rest of the input fills the cells of the layers in turn (0 once it runs out).
    for (TileLayer& layer : layers) {
        for (uint16_t& cell : layer.cells()) {
            cell = static_cast<uint16_t>(in.word());
        }
    }
    if ((mapChoice & 1) != 0) {
        layers[2].cells().resize(layers[2].cells().size() / 2);  // fewer cells than its size
    }

    LayerPixelBuffer buffer;
    buffer.reset(bufferWidth, bufferHeight);
    if (shortPixels) {
        buffer.pixels.resize(buffer.pixels.size() / 3);
    }
    set.drawLayerTiles(buffer, store(), 1, slot, firstCol, lastCol, firstRow, lastRow, xOffset, mapId);
    set.fillWithFirstChip(buffer, store(), firstCol, lastCol, firstRow, lastRow);

    Reader raw(data, size);
    while (!raw.done()) {
        const int page = raw.dword();
        const int a = raw.dword(), b = raw.dword(), c = raw.dword(), d = raw.dword();
        const int w = raw.word(), h = raw.word();
        copyChip(buffer, store(), page, a, b, c, d, w, h, (page & 1) != 0);
        blitChip(buffer, store(), page % 16, a % 600, b % 600, c % 300, d % 300, w, h);
    }
    return 0;
}
