/*
 * Loads the paletted bitmaps and layout files of the battle backgrounds once, at construction, so
 * that a later change of background reads no file. select turns a background number into a bitmap
 * and a layout, and parseLayout unpacks the stored bytes into the layer count, the cell grid and
 * the offset of each layer's record. The two palette methods each fill a colour table and pass it
 * to bindColours, which keeps a texture for each and sets it on the shared program state. The
 * textures held here are retained and released in the destructor.
 */
#include "battle/screen/BattleBackground.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/FileAccess.h"
#include "core/files/TextureLoader.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/PalettedProgram.h"

namespace {

constexpr const char* kBgdBitmapPath = "Game/battle/oef/%d_bef.bmp";
constexpr const char* kBgdLayoutPath = "Game/battle/oef/%d_bef.dat";
constexpr int kBgdLayoutHeaderBytes = 4;  // layer count, size byte, record-area length
constexpr int kBgdNibbleSixteen = 16;     // a size nibble of 0 stands for 16 cells
constexpr int kBgdMixedRowFirst = 1;      // colours 1-7 of a mixed palette come from the caller's row
constexpr int kBgdMixedRowLast = 7;

int bgdSizeNibble(int v) { return v == 0 ? kBgdNibbleSixteen : v; }

// The set bits among the top `columns` bits of a row mask.
int bgdCountedBits(int mask, int columns) {
    // For 10 columns the kept bits are 0xFFC0, so a mask of 0xF03F counts 4: its low six bits lie
    // outside the grid.
    const int kept = columns >= 16 ? 0xFFFF : (0xFFFF << (16 - columns)) & 0xFFFF;
    return std::popcount(static_cast<unsigned>(mask & kept));
}

}  // namespace

BattleBackground::BattleBackground() {
    programState = makePalettedProgramState();
    if (programState != nullptr) programState->setUniformFloat("offset", 0.0f);
    for (int b = 0; b < kBitmaps; ++b) {
        char path[64];
        std::snprintf(path, sizeof(path), kBgdBitmapPath, b);
        // Each bitmap found rewrites the palette: the last one found wins.
        std::vector<cocos2d::Color4B> palette;
        cocos2d::Texture2D* texture = loadPalettedBmpTexture(path, palette);
        // A bitmap that is not found gets no entry at all, which select and the destructor both
        // rely on.
        if (texture == nullptr) continue;
        texture->retain();
        bitmapTextures[b] = texture;
        bitmapPalette = std::move(palette);
    }
    readLayouts();
}

void BattleBackground::readLayouts() {
    size_t largestData = 0;
    int largestLayers = 0;
    for (int n = 0; n < kEffects; ++n) {
        const int layout = backgroundLayoutNumber(n);
        if (layout < 0) continue;
        const auto at = static_cast<size_t>(layout);
        if (at >= layoutFiles_.size()) layoutFiles_.resize(at + 1);
        // The reference is taken after the resize, which may move the elements.
        std::vector<uint8_t>& file = layoutFiles_[at];
        // Several backgrounds can share a layout, and it is read once. An empty entry means not
        // loaded, so a file that failed is tried again for the next background that names it.
        if (!file.empty()) continue;
        char path[64];
        std::snprintf(path, sizeof(path), kBgdLayoutPath, layout);
        size_t size = 0;
        uint8_t* bytes = readFile(path, &size);
        if (bytes == nullptr) continue;
        file.assign(bytes, bytes + size);
        std::free(bytes);
        if (file.empty()) continue;
        // The header's layer count and record-area length bound the vectors.
        largestLayers = std::max(largestLayers, static_cast<int>(file[0]));
        // The length is stored low byte first: 0x34, 0x01 is 308.
        if (size >= kBgdLayoutHeaderBytes) largestData = std::max(largestData, static_cast<size_t>(file[2] | file[3] << 8));
    }
    // With the largest sizes reserved, parseLayout can refill both vectors for any loaded layout
    // without a new allocation.
    layerOffsets.reserve(static_cast<size_t>(largestLayers));
    layoutData.reserve(largestData);
}

BattleBackground::~BattleBackground() {
    if (cellBrush_ != nullptr) cellBrush_->release();
    for (PaletteSlot* slot : {&ownPalette_, &mixedPalette_}) {
        if (slot->texture != nullptr) slot->texture->release();
    }
    if (programState != nullptr) programState->release();
    // Only numbers whose bitmap was found have an entry, so none is null.
    for (auto& entry : bitmapTextures) {
        if (entry.second != nullptr) entry.second->release();
    }
}

bool BattleBackground::select(int n) {
    // The masks are cleared before the number is checked, so they are reset even when the result
    // is false.
    for (int& mask : rowMasks) mask = 0;
    const int layout = backgroundLayoutNumber(n);
    if (layout < 0) return false;
    int bitmap = backgroundBitmapNumber(n);
    // Without a bitmap number of its own, a background uses the bitmap with the layout's number.
    if (bitmap < 0) bitmap = layout;
    // A missing bitmap gives no texture and leaves the map as it is.
    const auto found = bitmapTextures.find(bitmap);
    currentTexture = found != bitmapTextures.end() ? found->second : nullptr;
    loadLayout(layout);
    return true;
}

void BattleBackground::loadLayout(int layout) {
    const auto at = static_cast<size_t>(layout);
    if (layout < 0 || at >= layoutFiles_.size() || layoutFiles_[at].empty()) {
        // Parsing nothing resets the state: no layers, no data and a grid of 16 by 16, as a zero
        // nibble stands for 16.
        parseLayout(nullptr, 0);
        return;
    }
    parseLayout(layoutFiles_[at].data(), layoutFiles_[at].size());
}

void BattleBackground::parseLayout(const uint8_t* bytes, size_t size) {
    // Reads past the end give 0, so a short or missing file needs no special case below.
    auto byteAt = [&](size_t i) -> int { return bytes != nullptr && i < size ? bytes[i] : 0; };
    layerCount = byteAt(0);
    const int sizeByte = byteAt(1);
    // The high nibble is the columns, the low one the rows: 0xA8 is 10 by 8.
    cellColumns = bgdSizeNibble(sizeByte >> 4);
    cellRows = bgdSizeNibble(sizeByte & 0x0F);
    layerOffsets.assign(static_cast<size_t>(layerCount), 0);
    const size_t length = size >= kBgdLayoutHeaderBytes ? static_cast<size_t>(byteAt(2) | byteAt(3) << 8) : 0;
    layoutData.assign(length, 0);
    // A file shorter than its header says keeps what is there; the rest is 0.
    for (size_t i = 0; i < length && kBgdLayoutHeaderBytes + i < size; ++i) layoutData[i] = bytes[kBgdLayoutHeaderBytes + i];

    int p = 0;
    // Records differ in length and carry no size, so each offset is found by stepping over the
    // records before it.
    for (int k = 0; k < layerCount; ++k) {
        layerOffsets[static_cast<size_t>(k)] = p;
        // A one-layer layout never needs the length of its record.
        if (layerCount <= 1) continue;
        switch (layoutByte(p)) {
        case kRecordFill:
            p += 2;
            break;
        case kRecordMaskedTiles: {
            int tiles = 0;
            for (int r = 0; r < cellRows; ++r) {
                // Row masks are stored high byte first, unlike the length in the header.
                const int mask = layoutByte(p + 1 + 2 * r) << 8 | layoutByte(p + 2 + 2 * r);
                tiles += bgdCountedBits(mask, cellColumns);
            }
            // One kind byte, two mask bytes a row and one byte for each set cell: 8 rows with 20
            // cells take 37.
            p += 1 + 2 * cellRows + tiles;
            break;
        }
        case kRecordMaskedSingle:
            // The kind byte, the masks and a single tile byte: 18 for 8 rows.
            p += 2 * cellRows + 2;
            break;
        case kRecordTileCycle:
            p += 1 + kCycleTiles;
            break;
        default:
            p += 1;
            break;
        }
    }
}

void BattleBackground::bindColours(const cocos2d::Color4B* colours, PaletteSlot& slot) {
    if (programState == nullptr) return;
    const size_t bytes = sizeof(cocos2d::Color4B) * kPaletteColours;
    // Unchanged colours skip the upload. A new texture is made only when there is none yet or the
    // update in place fails.
    if (slot.texture == nullptr || (std::memcmp(slot.colours, colours, bytes) != 0 &&
                                    !slot.texture->updateRegion(colours, 0, 0, kPaletteColours, 1))) {
        cocos2d::Texture2D* palette = makePaletteTexture(colours, kPaletteColours);
        if (palette == nullptr) return;
        // If no texture could be made, the return above leaves the slot with its old texture and
        // colours. The old one is released only once its replacement is held.
        palette->retain();
        if (slot.texture != nullptr) slot.texture->release();
        slot.texture = palette;
    }
    std::memcpy(slot.colours, colours, bytes);
    // Set on each call even when nothing was uploaded, because both palettes use the same uniform
    // and the other may have been bound last.
    programState->setUniformTexture(kPaletteSamplerUniform, slot.texture);
}

void BattleBackground::bindPalette() {
    // Before any bitmap was found the palette is transparent black.
    cocos2d::Color4B colours[kPaletteColours] = {};
    for (int i = 0; i < kPaletteColours && static_cast<size_t>(i) < bitmapPalette.size(); ++i) colours[i] = bitmapPalette[i];
    bindColours(colours, ownPalette_);
}

void BattleBackground::bindMixedPalette(const cocos2d::Color4B* colourRow) {
    cocos2d::Color4B colours[kPaletteColours] = {};
    // Without a caller's row, colours 1 to 7 stay transparent black; those from 8 on still come
    // from the bitmap.
    for (int i = kBgdMixedRowFirst; i <= kBgdMixedRowLast && colourRow != nullptr; ++i) colours[i] = colourRow[i];
    for (int i = kBgdMixedRowLast + 1; i < kPaletteColours && static_cast<size_t>(i) < bitmapPalette.size(); ++i) {
        colours[i] = bitmapPalette[i];
    }
    colours[0] = cocos2d::Color4B(0, 0, 0, 0);
    // A slot of its own keeps this palette from overwriting the plain one, so switching between
    // them needs no upload while their colours stay the same.
    bindColours(colours, mixedPalette_);
}
