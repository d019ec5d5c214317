// Animated chips: the chips of pages 0 and 1 whose tiles lie in a
// background animation's window get four pre-composed frames in pixel
// pages 3 and 4, and a texture with four sprite frames each.
#include <algorithm>
#include <new>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/LayerPixelBuffer.h"
#include "field/render/TileWord.h"

namespace {

constexpr int kAnimFrames = 4;          // frames composed per animated chip
constexpr int kAnimCodePerChip = 100;   // code = entry + 100 x the chip's number among the animated chips
constexpr int kAnimChipsPerRow = 4;     // a strip row holds four chips of four frames (256 pixels)
constexpr int kStripTilesPerChip = 8;   // strip columns (8 x 8 tiles) one chip's four frames take
constexpr int kAnimStripRows = 2 * FieldChipStore::kPageSide;  // pixel rows of pages 3 and 4
constexpr int kFramePoints = 8;         // a frame is 8 x 8 points, 16 x 16 pixels at content scale 2
constexpr int kFramesPerTextureRow = 16;

// The window of a background animation is the 128 bytes (four tiles) from
// its address.
constexpr int kWindowBytes = 128;
bool windowHolds(const BgAnimeEntry& entry, int address) {
    return address >= entry.windowAddress && address < entry.windowAddress + kWindowBytes;
}
int tileAddress(int word) { return tileword::numberOf(word) * tileword::kTileBytes; }

// The last entry whose window holds the address, or -1.
int lastEntryHolding(const std::vector<BgAnimeEntry>& entries, int address) {
    for (int e = static_cast<int>(entries.size()) - 1; e >= 0; --e) {
        if (windowHolds(entries[static_cast<size_t>(e)], address)) return e;
    }
    return -1;
}

}  // namespace

void FieldChipStore::composeAnimatedChips(const FieldTileGraphics& graphics, const std::vector<BgAnimeEntry>& entries) {
    // The count is this load's: a second load into the same store starts over.
    animCount = 0;
    for (int chip = 0; chip < kMapChips; ++chip) {
        int entry = -1;
        for (int q = 0; q < 4; ++q) {
            const int found = lastEntryHolding(entries, tileAddress(tileWords01[tileWordIndex(chip, q)]));
            if (found >= 0) entry = found;
        }
        // Pages 3 and 4 hold 128 animated chips; any further one stays still.
        if (entry < 0 || animCount >= kMaxAnimChips) {
            animCode[chip] = kNotAnimated;
            continue;
        }
        const int n = animCount;
        animCode[chip] = entry + kAnimCodePerChip * n;
        for (int q = 0; q < 4; ++q) {
            composeAnimatedTile(graphics, entries, q % 2 + (n % kAnimChipsPerRow) * kStripTilesPerChip,
                                q / 2 + (n / kAnimChipsPerRow) * 2, tileWords01[tileWordIndex(chip, q)]);
        }
        ++animCount;
    }
}

void FieldChipStore::composeAnimatedTile(const FieldTileGraphics& graphics, const std::vector<BgAnimeEntry>& entries,
                                         int a, int b, int tileWord) {
    using namespace tileword;
    const int address = tileAddress(tileWord);
    // Here the tile belongs to the first window that holds it.
    const BgAnimeEntry* entry = nullptr;
    for (const BgAnimeEntry& candidate : entries) {
        if (windowHolds(candidate, address)) {
            entry = &candidate;
            break;
        }
    }
    const int place = entry != nullptr ? (address - entry->windowAddress) / kTileBytes : 0;
    const bool bgAnimeTile = slotOf(tileWord) == FieldTileGraphics::kBgAnimeSlot;
    const int palette = paletteOf(tileWord);
    uint8_t* strip = &pixelPages[kFirstAnimPage][0];
    for (int f = 0; f < kAnimFrames; ++f) {
        int sourceTile = 0;
        if (entry != nullptr && !entry->frameSources.empty()) {
            sourceTile = entry->frameSources[static_cast<size_t>(f) % entry->frameSources.size()] / kTileBytes + place;
        }
        for (int i = 0; i < kTileSide; ++i) {
            const int row = b * kTileSide + i;
            if (row < 0 || row >= kAnimStripRows) continue;
            for (int j = 0; j < kTileSide; ++j) {
                const int column = f * 2 * kTileSide + a * kTileSide + j;
                if (column < 0 || column >= kPageSide) continue;
                int v = 0;
                if (bgAnimeTile) {
                    v = 0;
                } else if (entry != nullptr) {
                    v = graphics.pixelAtSlot7(tileWord, sourceTile, j, i);
                } else {
                    v = graphics.fixedPixel(tileWord, j, i);
                }
                strip[row * kPageSide + column] = static_cast<uint8_t>(v == 0 ? 0 : palette * kColoursPerPalette + v);
            }
        }
    }
}

void FieldChipStore::buildAnimatedChipFrames(std::vector<cocos2d::SpriteFrame*>& frames) const {
    for (cocos2d::SpriteFrame* frame : frames) CC_SAFE_RELEASE(frame);
    frames.clear();
    const int chips = std::min(animCount, kMaxAnimChips);
    if (chips <= 0) return;
    const int width = kPageSide;
    const int height = (chips + kAnimChipsPerRow - 1) / kAnimChipsPerRow * kChipsPerPageRow;
    std::vector<LayerPixel> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* strip = &pixelPages[kFirstAnimPage][0];
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i].r = strip[i];

    auto* texture = new (std::nothrow) cocos2d::Texture2D();
    if (texture == nullptr) return;
    if (!texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size() * sizeof(LayerPixel)),
                               cocos2d::Texture2D::PixelFormat::RGBA8888, width, height,
                               cocos2d::Size(static_cast<float>(width), static_cast<float>(height)))) {
        delete texture;
        return;
    }
    texture->setAliasTexParameters();
    texture->autorelease();
    frames.reserve(static_cast<size_t>(chips) * kAnimFrames);
    for (int i = 0; i < chips * kAnimFrames; ++i) {
        const cocos2d::Rect rect(static_cast<float>((i % kFramesPerTextureRow) * kFramePoints),
                                 static_cast<float>((i / kFramesPerTextureRow) * kFramePoints), kFramePoints,
                                 kFramePoints);
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrame::createWithTexture(texture, rect);
        if (frame == nullptr) {
            for (cocos2d::SpriteFrame* made : frames) made->release();
            frames.clear();
            return;
        }
        frame->retain();
        frames.push_back(frame);
    }
}
