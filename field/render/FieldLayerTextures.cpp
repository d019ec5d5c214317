// The layer textures of a field map: one index picture per layer (0, 1, 2
// and the high-priority overlay 3) composed from the chip store, the map
// layers and the extension grids, uploaded as power-of-two textures.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>

#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPixelBuffer.h"

namespace {

constexpr int kLayerChipPixels = 16;
constexpr int kOverlayLayer = 3;
constexpr int kScrollFlagsWholeHeight = 2;  // layer 1 scrolls by itself: draw every row
constexpr int kExtensionMargin = 96;       // extra texture width while extension chips are drawn
constexpr int kExtensionChipsOffset = 64;  // x offset of the chips beside the extension grid
constexpr int kWideTexture = 512;
constexpr int kMap595LastColumn = 31;
constexpr int kMap364GridOffset = 256;

// Extension grids by role.
constexpr int kGridOverlayFront = 0;
constexpr int kGridOverlayBack = 1;
constexpr int kGridLayer0 = 2;
constexpr int kGridLayer1 = 3;
constexpr int kGridLayer2 = 4;
constexpr int kNoMapTable = -1;  // draw the grid itself, not a built-in tilemap

bool layerMapIn(int map, std::initializer_list<int> maps) { return std::find(maps.begin(), maps.end(), map) != maps.end(); }
bool layerMapBetween(int map, int first, int last) { return map >= first && map <= last; }

// The map lists below are tested inside composeLayer. Where it tests several in a chain, the first
// match wins, so adding a map to a second list of that chain has no effect.
bool drawsWholeHeight(int map) { return layerMapIn(map, {98, 127, 219, 397}); }
bool drawsWholeWidth(int map) { return layerMapIn(map, {364, 395}); }

bool layer1FullWidth(int map) {
    return layerMapIn(map, {28, 173, 347, 377, 422, 423, 449, 467, 472, 473, 477, 481, 591, 626}) ||
           layerMapBetween(map, 362, 366) || layerMapBetween(map, 392, 395) || layerMapBetween(map, 556, 558);
}
bool layer2FullWidth(int map) {
    return layerMapIn(map, {84, 172, 176, 220, 221, 226, 241, 242, 260, 262, 263, 291, 292, 344, 366, 379, 446, 447,
                            464, 473, 481, 494, 495, 597, 624, 643, 648, 661, 662, 665, 666}) ||
           layerMapBetween(map, 209, 211) || layerMapBetween(map, 214, 218) || layerMapBetween(map, 244, 247);
}
bool layer2ExtraGrid(int map) {
    return layerMapIn(map, {107, 149, 159, 293, 294, 615, 625, 626, 639, 655}) || layerMapBetween(map, 145, 147) ||
           layerMapBetween(map, 279, 282) || layerMapBetween(map, 346, 350) || layerMapBetween(map, 392, 394) ||
           layerMapBetween(map, 456, 459);
}
bool layer2ExtraGridWide(int map) { return layerMapIn(map, {422, 423, 467, 591}); }
bool layer2ExtraGridOwnWidth(int map) { return layerMapIn(map, {601, 663, 664}); }
// On these maps the extra grid is drawn only while the layer 2 redraw bit is set; otherwise
// composeLayer falls back to its ordinary layer 2 branch.
bool layer2ExtraGridOnRedraw(int map) { return layerMapIn(map, {80, 81, 367, 372, 375, 374, 376, 444, 445}); }
bool layer2FilledWithFirstChip(int map) {
    return map == 367 || layerMapBetween(map, 370, 375) || layerMapBetween(map, 442, 445);
}

// Sets bit i of used for every colour index i the picture holds, and boxes
// each colour's texels.
void markUsedColours(const LayerPixelBuffer& buffer, uint64_t (&used)[4],
                     std::array<cocos2d::PixelBox, FieldLayerSet::kLayerColours>& texels) {
    // Both results are rebuilt from nothing, as they still hold the colours of the layer's
    // previous texture.
    for (uint64_t& word : used) word = 0;
    texels.fill(cocos2d::PixelBox{});
    const size_t width = static_cast<size_t>(std::max(buffer.width, 0));
    for (size_t i = 0; i < buffer.pixels.size() && width > 0; ++i) {
        // The red channel carries the colour index; the other channels are not looked at.
        const uint8_t colour = buffer.pixels[i].r;
        // Colour 130 sets bit 2 of word 2. The 64-bit one is needed because the shift goes up to
        // 63.
        used[colour / 64] |= uint64_t{1} << (colour % 64);
        const int x = static_cast<int>(i % width);
        const int y = static_cast<int>(i / width);
        texels[colour] = texels[colour].joined(cocos2d::PixelBox{x, y, x + 1, y + 1});
    }
}

int powerOfTwoAtLeast(int value) {
    // 544 gives 1024, 512 stays 512, and zero or less gives 1. The cap at 2^24 stops the shift
    // before it can overflow an int, so larger values get 2^24.
    int side = 1;
    while (side < value && side < (1 << 24)) side <<= 1;
    return side;
}

// Map 432's built-in extension grid (16 rows x 28 columns of 1-based chip
// numbers), put into grid 3 when its layer is redrawn.
constexpr int kMap432Rows = 16;
constexpr int kMap432Columns = 28;
// Fills the six columns at each side and leaves columns 6 to 21 at 0, the empty cell. The pattern
// repeats every four rows, each row 16 chips further on: row 5, column 0 gives 133 + 16 = 149.
int map432Cell(int row, int column) {
    static constexpr int kLeft[6] = {133, 129, 130, 131, 132, 133};
    static constexpr int kRight[6] = {140, 141, 142, 143, 144, 140};
    const int k = (row % 4) * 16;
    if (column < 6) return kLeft[column] + k;
    if (column >= 22) return kRight[column - 22] + k;
    return 0;
}

// Map 173's front grids stay hidden during the new-game opening, and while
// variable 524 is 1 before the visit byte is set.
constexpr int kMapWithOpeningGate = 173;
constexpr int kVarMap173Gate = 524;
// Without game work the grids count as shown. The opening flag hides them whatever the variable
// and the visit byte say.
bool map173GridsHidden() {
    if (gameWork == nullptr) return false;
    const CommonData& common = gameWork->commonData;
    if (common.newGameOpening != 0) return true;
    return gameWork->playData.vars[kVarMap173Gate] == 1 && common.map173Visited == 0;
}

}  // namespace

// A 48-chip side is 768 pixels in a texture padded to 1024, so wrapping would bring the padding
// into view; 16, 32 and 64 chips are powers of two in pixels as well.
bool FieldLayerSet::layerSideRepeats(int chips) { return chips == 16 || chips == 32 || chips == 64; }

// Settles the texture size and chip window from the layer sizes and per-map exceptions, then lays
// the map chips and draws the extension grids over them. The window and extension flag in state
// are passed from layer to layer, so a change made for one layer also holds for those composed
// after it. Some maps have cells of the game's own extension grids rewritten on the way.
bool FieldLayerSet::composeLayer(int layer, const FieldChipStore& store, int mapId, LayerBuildState& state,
                                 LayerPixelBuffer& out) {
    if (layer < 0 || layer >= kLayerTextures) return false;
    if (layer == 2 && layer2Present == 0) return false;
    // The overlay takes its size from layer 0, as 3 % 3 is 0.
    const int sizeOf = layer % 3;
    const int widthChips = layerWidth[sizeOf];
    const int heightChips = layerHeight[sizeOf];
    int textureWidth = widthChips * kLayerChipPixels;
    const int textureHeight = heightChips * kLayerChipPixels;
    bool fullWidth = false;
    bool extraGrid = false;

    const int scrollFlags = gameWork != nullptr ? gameWork->fieldScrollData.scrollFlags : 0;
    if ((scrollFlags & kScrollFlagsWholeHeight) != 0 || drawsWholeHeight(mapId)) {
        state.top = 0;
        state.bottom = heightChips - 1;
    }
    if (drawsWholeWidth(mapId)) {
        state.left = 0;
        state.right = widthChips - 1;
    }
    // Columns 0 to 31 are 32 * 16 = 512 pixels, the width set here.
    if (mapId == 595) {
        textureWidth = kWideTexture;
        state.right = kMap595LastColumn;
    }
    TileLayer* grids = tileLayers;
    // Grid 0 may be wider than the layer, so the texture grows to hold it. The flag is never
    // cleared here and stays set for the remaining layers.
    if (grids != nullptr && grids[kGridOverlayFront].width() != 0) {
        state.hasExtension = true;
        textureWidth = std::max(textureWidth, grids[kGridOverlayFront].width() * kLayerChipPixels);
    }
    // Leaves room for the map chips, which are shifted right beside the grids. A 28-column grid
    // gives 448 + 96 = 544 pixels, which is later rounded up to 1024.
    if (state.hasExtension) textureWidth += kExtensionMargin;

    // Empties the grid itself, not a copy, and does so before the grid is drawn into this layer
    // further down.
    if (layer == 0 && mapId == 475 && (pendingRedraw & kRedrawLayer0) != 0 && grids != nullptr) {
        for (int row = 0; row < 14; ++row) {
            for (int column = 0; column < 28; ++column) {
                if (uint16_t* cell = grids[kGridLayer0].chipAt(column, row)) *cell = 0;
            }
        }
    }
    if (layer == 1) {
        // Full width takes back the widening and margin added above; it also leaves the chips
        // unshifted and keeps grid 3 from being drawn.
        if (layer1FullWidth(mapId)) {
            fullWidth = true;
            textureWidth = widthChips * kLayerChipPixels;
        }
        if (mapId == 107) textureWidth = kWideTexture;
        if (mapId == 432) {
            // Cleared at each build of layer 1 and set again only under the redraw bit, while the
            // cells written to the grid stay there.
            builtinGridFlag = 0;
            if ((pendingRedraw & kRedrawLayer1) != 0 && grids != nullptr) {
                for (int row = 0; row < kMap432Rows; ++row) {
                    for (int column = 0; column < kMap432Columns; ++column) {
                        if (uint16_t* cell = grids[kGridLayer1].chipAt(column, row)) {
                            *cell = static_cast<uint16_t>(map432Cell(row, column));
                        }
                    }
                }
                builtinGridFlag = 1;
            }
        }
    }
    // This layer is built from all its rows and columns, not the visible window. The shared state
    // is overwritten, which is why buildLayerTextures composes it last.
    if (layer == 2) {
        state.left = 0;
        state.right = widthChips - 1;
        state.top = 0;
        state.bottom = heightChips - 1;
        if (layer2ExtraGridOnRedraw(mapId)) {
            extraGrid = (pendingRedraw & kRedrawLayer2) != 0;
        } else if (layer2FullWidth(mapId)) {
            fullWidth = true;
            textureWidth = widthChips * kLayerChipPixels;
        } else if (layer2ExtraGrid(mapId)) {
            extraGrid = true;
        } else if (layer2ExtraGridWide(mapId)) {
            extraGrid = true;
            textureWidth = kWideTexture;
        } else if (layer2ExtraGridOwnWidth(mapId)) {
            extraGrid = true;
            textureWidth = widthChips * kLayerChipPixels;
        }
    }

    // The buffer is shared by all layers of a build, so it takes this layer's size before anything
    // is drawn.
    out.reset(powerOfTwoAtLeast(textureWidth), powerOfTwoAtLeast(textureHeight));
    int xOffset = 0;
    // Chips start 64 pixels in, plus the extension's own shift if it has a width; the grids are
    // drawn with a separate offset and do not follow this one.
    if (!fullWidth && state.hasExtension) {
        xOffset = kExtensionChipsOffset + (extensionWidth != 0 ? extensionOffsetX : 0);
    }
    textureOffsetX[layer] = xOffset;
    const bool drawGrids = state.hasExtension && grids != nullptr;
    // The overlay gathers the high-priority quadrants of both layers. Layer 0 comes second and
    // covers layer 1, which still shows through its zero pixels. Grid 1 then goes beneath grid 0.
    if (layer == kOverlayLayer) {
        layChips(out, store, 1, 1, state.left, state.right, state.top, state.bottom, xOffset);
        layChips(out, store, 1, 0, state.left, state.right, state.top, state.bottom, xOffset);
        if (drawGrids && !(mapId == kMapWithOpeningGate && map173GridsHidden())) {
            const int gridOffset = mapId == 364 ? kMap364GridOffset : 0;
            for (int grid : {kGridOverlayBack, kGridOverlayFront}) {
                drawLayerTiles(out, store, 0, grid, state.left, state.right, state.top, state.bottom, gridOffset,
                               kNoMapTable);
            }
        }
        return true;
    }
    // Pass 0 leaves out the high-priority quadrants, which the overlay holds.
    layChips(out, store, 0, layer, state.left, state.right, state.top, state.bottom, xOffset);
    if (!drawGrids) return true;
    auto draw = [&](int grid, int tableMap) {
        drawLayerTiles(out, store, 0, grid, state.left, state.right, state.top, state.bottom, 0, tableMap);
    };
    if (layer == 0) draw(kGridLayer0, kNoMapTable);
    // Maps 107 and 263 take these cells from the built-in tilemap; others read grid 3 itself.
    if (layer == 1 && !fullWidth) draw(kGridLayer1, mapId == 107 || mapId == 263 ? mapId : kNoMapTable);
    if (extraGrid) {
        if (mapId == 107) {
            // The slot matters along with the map id here: map 107's tilemap is looked up for slot
            // 2, and drawing in that slot skips empty cells.
            draw(kGridLayer0, 107);
        } else {
            // Slot 4 draws in copy mode, so these chips hide the layer chips laid before them,
            // zero pixels included.
            draw(kGridLayer2, mapId);
        }
    } else if (layer == 2 && extensionLayerPresent != 0) {
        // Maps such as 367 are in both this list and the redraw list: with the redraw bit set they
        // get the grid above, otherwise this fill. Map 370 is in this list alone and always takes
        // the fill here.
        if (layer2FilledWithFirstChip(mapId)) {
            fillWithFirstChip(out, store, state.left, state.right, state.top, state.bottom);
        } else {
            draw(kGridLayer2, kNoMapTable);
        }
    }
    return true;
}

// Composes each layer in turn into one buffer and uploads it as a texture. A layer whose texture
// cannot be made keeps its old one together with the colour records that describe it.
void FieldLayerSet::buildLayerTextures(const FieldChipStore& store, int mapId) {
    LayerBuildState state;
    if (gameWork != nullptr) {
        const FieldScrollData& scroll = gameWork->fieldScrollData;
        state.left = scroll.windowLeft;
        state.right = scroll.windowRight;
        state.top = scroll.windowTop;
        state.bottom = scroll.windowBottom;
    }
    // The count is part of the paint key, so targets painted before this build no longer match and
    // are painted again.
    ++textureBuilds;
    LayerPixelBuffer buffer;
    // Layer 2 must come last: it widens the shared window to its own size, and its missing picture
    // on some maps ends the loop without costing another layer.
    for (int layer : {0, 1, kOverlayLayer, 2}) {
        if (!composeLayer(layer, store, mapId, state, buffer)) break;
        auto* texture = new (std::nothrow) cocos2d::Texture2D();
        if (texture == nullptr) continue;
        if (!texture->initWithData(buffer.pixels.data(), static_cast<ssize_t>(buffer.pixels.size() * sizeof(LayerPixel)),
                                   cocos2d::Texture2D::PixelFormat::RGBA8888, buffer.width, buffer.height,
                                   cocos2d::Size(static_cast<float>(buffer.width), static_cast<float>(buffer.height)))) {
            delete texture;  // the layer keeps the texture it had
            continue;
        }
        const int sizeOf = layer % 3;
        cocos2d::Texture2D::TexParams params;
        // Texels hold colour indexes, so blending two neighbours would yield an index that belongs
        // to neither; nearest filtering keeps them exact.
        params.minFilter = GL_NEAREST;
        params.magFilter = GL_NEAREST;
        // Wrapping follows the layer's size in chips, not the padded texture's, and is chosen for
        // each axis separately.
        params.wrapS = layerSideRepeats(layerWidth[sizeOf]) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        params.wrapT = layerSideRepeats(layerHeight[sizeOf]) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        texture->setTexParameters(params);
        // The autorelease gives up the reference from new, and the retain is the one this slot
        // owns until it is replaced or releaseTextures runs.
        texture->autorelease();
        texture->retain();
        if (layerTextures[layer] != nullptr) layerTextures[layer]->release();
        layerTextures[layer] = texture;
        // Done after the upload succeeds, so the colours and boxes describe the texture now in the
        // slot.
        markUsedColours(buffer, usedColours[layer], colourTexels[static_cast<size_t>(layer)]);
    }
}

// Each slot is set to null after its release, so a second call does nothing and a later build does
// not release the old texture again.
void FieldLayerSet::releaseTextures() {
    for (cocos2d::Texture2D*& texture : layerTextures) {
        if (texture != nullptr) texture->release();
        texture = nullptr;
    }
    for (cocos2d::Texture2D*& texture : mapchipTextures) {
        if (texture != nullptr) texture->release();
        texture = nullptr;
    }
}
