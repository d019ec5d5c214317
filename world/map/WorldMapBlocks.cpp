// The map blocks of the world layer: the index textures cut from the
// painted index images, the render textures drawn from the chip pictures,
// their placement for the map offset and the palette texture. A changed
// layout cell is painted, uploaded and drawn again alone; only a frame with
// more changed cells than the list holds draws its blocks whole.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/PalettedProgram.h"
#include "field/render/TextureRegion.h"
#include "world/effects/WorldPaletteMath.h"
#include "world/map/WorldBlockPlacement.h"
#include "world/map/WorldIndexImage.h"
#include "world/map/WorldMap.h"

namespace {

// World 5 draws its layer 0 as clouds under the map, not over it.
constexpr int kBlocksCloudWorld = 5;
// The 96 by 64 layout is cut into blocks of 32 by 32 cells, three across and two down. At 16 units
// a cell, a block's render texture is 512 on a side.
constexpr int kBlockCells = 32;
constexpr float kBlockChipSide = 16.0f;
constexpr float kBlockQuarterSide = 8.0f;
constexpr int kBlockChipsPerRow = 16;
// Render-texture y of the bottom of a block's top cell row.
constexpr float kBlockTopCellY = 496.0f;
constexpr int kCellTexels = WorldIndexImage::kCellSide;

// A 512 x 512 index texture of the texels with nearest filtering, autoreleased.
cocos2d::Texture2D* makeIndexTexture(const std::vector<uint8_t>& texels) {
    auto* texture = new (std::nothrow) cocos2d::Texture2D();
    if (texture == nullptr) return nullptr;
    const int side = WorldIndexImage::kBlockSide;
    if (!texture->initWithData(texels.data(), static_cast<ssize_t>(texels.size()),
                               cocos2d::Texture2D::PixelFormat::RGBA8888, side, side,
                               cocos2d::Size(static_cast<float>(side), static_cast<float>(side)))) {
        // The texture is not autoreleased yet at this point, so a failed init has to free it by
        // hand.
        delete texture;
        return nullptr;
    }
    // The texels are indices, not colours: blending two neighbours would give a third index that
    // has nothing to do with either.
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

// The slot owns one reference. Retaining before releasing keeps the texture alive when the slot
// already holds the same one; a null texture just empties the slot.
void holdTexture(cocos2d::Texture2D*& slot, cocos2d::Texture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(slot);
    slot = texture;
}

// The slot's index texture refilled in place with the texels, or a new one.
void fillIndexTexture(cocos2d::Texture2D*& slot, const std::vector<uint8_t>& texels) {
    const int side = WorldIndexImage::kBlockSide;
    if (slot != nullptr && slot->getPixelsWide() == side && slot->getPixelsHigh() == side &&
        slot->getPixelFormat() == cocos2d::Texture2D::PixelFormat::RGBA8888 &&
        slot->updateRegion(texels.data(), 0, 0, side, side)) {
        return;
    }
    // Reached when the slot is empty, has another size or format, or refuses the update. The
    // slot's pointer changes here, so a sprite made from the old texture needs showIndexTextures
    // to show the new one.
    holdTexture(slot, makeIndexTexture(texels));
}

void resetIndexImage(std::unique_ptr<WorldIndexImage>& image) {
    if (image == nullptr) {
        image = std::make_unique<WorldIndexImage>();
    } else {
        std::fill(image->pixels.begin(), image->pixels.end(), uint8_t{0});
    }
}

// Blocks are numbered row by row from the top left. Cell (40, 70) gives 40 / 32 = 1 and 70 / 32 =
// 2, so it lies in block kBlockColumns + 2.
int cellBlock(int row, int column) {
    return (row / kBlockCells) * WorldMap::kBlockColumns + column / kBlockCells;
}

// Render-texture corner of a cell inside its block.
float cellX(int column) { return kBlockChipSide * static_cast<float>(column % kBlockCells); }
// Layout rows count downwards while render-texture y grows upwards: row 33 is the second row of
// its block and lands at 496 - 16 = 480.
float cellY(int row) { return kBlockTopCellY - kBlockChipSide * static_cast<float>(row % kBlockCells); }

}  // namespace

// Layer 1 is painted first so that layer 0 covers it. In the cloud world layer 0 stays out of the
// full image and goes unfiltered into the priority image. indexClouds_ keeps that choice, because
// repaintIndexCell must later paint single cells by the same rule. The texel scratch buffer is
// shared, so one block has to be uploaded before the next is cut.
void WorldMap::buildIndexTextures(int index) {
    const bool clouds = index == kBlocksCloudWorld;
    resetIndexImage(indexFull_);
    resetIndexImage(indexPriority_);
    paintLayer(*indexFull_, mapData, 1, false);
    if (!clouds) paintLayer(*indexFull_, mapData, 0, false);
    paintLayer(*indexPriority_, mapData, 0, !clouds);
    indexClouds_ = clouds;
    for (int k = 0; k < kBlocks; ++k) {
        blockTexels(*indexPriority_, k, texelScratch_);
        fillIndexTexture(mapTexturesPriority[k], texelScratch_);
    }
    for (int k = 0; k < kBlocks; ++k) {
        blockTexels(*indexFull_, k, texelScratch_);
        fillIndexTexture(mapTexturesFull[k], texelScratch_);
    }
}

// Chip 0 means an empty cell and draws nothing. The chip number picks a 16 by 16 square from a
// picture of 16 chips a row: chip 35 is column 3, row 2, so its source corner is (48, 32). Without
// a chip store the whole square is drawn; with one, only the quarters named by the chip's priority
// mask.
void WorldMap::drawChip(const WorldChipStore* chipStore, int layer, float x, float y, int chip) {
    if (chip == 0 || layer < 0 || layer > 1) return;
    cocos2d::Texture2D* picture = chipPictures[layer];
    const float sx = static_cast<float>(chip % kBlockChipsPerRow) * kBlockChipSide;
    const float sy = static_cast<float>(chip / kBlockChipsPerRow) * kBlockChipSide;
    if (chipStore == nullptr) {
        drawTextureRegion(picture, x, y, sx, sy, kBlockChipSide, kBlockChipSide);
        return;
    }
    // Bits 1, 2, 4 and 8 stand for the upper left, upper right, lower left and lower right
    // quarter. Source y runs down and target y runs up, so the upper quarters read from sy but
    // draw at y + q. A mask of 5 draws the left half.
    const int mask = chipStore->priorityMasks[layer][chip];
    const float q = kBlockQuarterSide;
    if ((mask & 1) != 0) drawTextureRegion(picture, x, y + q, sx, sy, q, q);
    if ((mask & 2) != 0) drawTextureRegion(picture, x + q, y + q, sx + q, sy, q, q);
    if ((mask & 4) != 0) drawTextureRegion(picture, x, y, sx, sy + q, q, q);
    if ((mask & 8) != 0) drawTextureRegion(picture, x + q, y, sx + q, sy + q, q, q);
}

void WorldMap::drawChipBlock(const WorldChipStore* chipStore, int layer, int blockColumn, int blockRow) {
    for (int i = 0; i < kBlockCells; ++i) {
        for (int j = 0; j < kBlockCells; ++j) {
            const int chip = mapData.layoutCell(layer, kBlockCells * blockRow + i, kBlockCells * blockColumn + j);
            drawChip(chipStore, layer, kBlockChipSide * static_cast<float>(j),
                     kBlockTopCellY - kBlockChipSide * static_cast<float>(i), chip);
        }
    }
}

// Drawing layer 1 before layer 0 gives the same stacking as the full index image; drawBackCells
// has to keep this order too.
void WorldMap::drawBackBlock(int k) {
    cocos2d::RenderTexture* target = backTargets[k];
    if (target == nullptr) return;
    target->beginWithClear(0, 0, 0, 0);
    drawChipBlock(nullptr, 1, k % kBlockColumns, k / kBlockColumns);
    if (worldIndex != kBlocksCloudWorld) drawChipBlock(nullptr, 0, k % kBlockColumns, k / kBlockColumns);
    target->end();
}

void WorldMap::drawForeBlock(int k) {
    cocos2d::RenderTexture* target = foreTargets[k];
    if (target == nullptr) return;
    target->beginWithClear(0, 0, 0, 0);
    // With the store, only the priority quarters of layer 0 come to the front. The cloud world
    // passes null, so its layer 0 is drawn as whole chips.
    const WorldChipStore* store = worldIndex == kBlocksCloudWorld ? nullptr : mapData.chips.get();
    drawChipBlock(store, 0, k % kBlockColumns, k / kBlockColumns);
    target->end();
}

// Cells outside the layout are ignored. Others are stored as one number, row * 96 + column: cell
// (2, 5) becomes 197, and 197 / 96 and 197 % 96 give it back. The block is marked dirty even when
// the cell is not added to the list, since redrawBlocks relies on the block marks alone.
void WorldMap::markCellChanged(int row, int column) {
    if (row < 0 || row >= WorldMapData::kLayoutRows || column < 0 || column >= WorldMapData::kLayoutColumns) return;
    blockDirty[cellBlock(row, column)] = true;
    redrawPending = true;
    const int cell = row * WorldMapData::kLayoutColumns + column;
    int* const end = changedCells_ + changedCellCount_;
    // A cell changed twice is listed once; the redraw reads its latest chip from the layout
    // anyway.
    if (changedCellsOverflow_ || std::find(changedCells_, end, cell) != end) return;
    if (changedCellCount_ < kChangedCellLimit) {
        changedCells_[changedCellCount_++] = cell;
    } else {
        changedCellsOverflow_ = true;
    }
}

// The cell path needs a complete list and both index images, which repaintIndexCell dereferences
// unchecked. An empty list also takes the block path. The list, its overflow mark and the block
// marks are cleared only after drawing, because both paths read them.
void WorldMap::redrawChips() {
    if (changedCellCount_ > 0 && !changedCellsOverflow_ && indexFull_ != nullptr && indexPriority_ != nullptr) {
        redrawCells();
    } else {
        redrawBlocks();
    }
    changedCellCount_ = 0;
    changedCellsOverflow_ = false;
    std::fill(std::begin(blockDirty), std::end(blockDirty), false);
}

// The index images are repainted for the whole map, but chips are drawn again only in the dirty
// blocks.
void WorldMap::redrawBlocks() {
    buildIndexTextures(worldIndex);
    for (int k = 0; k < kBlocks; ++k) {
        if (!blockDirty[k]) continue;
        drawBackBlock(k);
        drawForeBlock(k);
        showIndexTextures(k);
    }
}

void WorldMap::showIndexTextures(int k) {
    if (backSprites[k] != nullptr && mapTexturesFull[k] != nullptr) {
        backSprites[k]->setTexture(mapTexturesFull[k]);
        backSprites[k]->setGLProgramState(paletteState);
    }
    // setupLayers makes no foreground index sprites in the cloud world, so there this branch is
    // skipped.
    if (foreSprites[k] != nullptr && mapTexturesPriority[k] != nullptr) {
        foreSprites[k]->setTexture(mapTexturesPriority[k]);
        foreSprites[k]->setGLProgramState(paletteState);
    }
}

void WorldMap::redrawCells() {
    bool uploaded = true;
    for (int i = 0; i < changedCellCount_; ++i) {
        // The call stands before && uploaded on purpose: after one failed upload the remaining
        // cells must still be repainted.
        uploaded = repaintIndexCell(changedCells_[i] / WorldMapData::kLayoutColumns,
                                    changedCells_[i] % WorldMapData::kLayoutColumns) &&
                   uploaded;
    }
    // A texture that took no texels (its back end lost it) is made again whole.
    if (!uploaded) {
        buildIndexTextures(worldIndex);
        // The rebuild may have put new textures in the slots, so the sprites of clean blocks are
        // pointed at them as well.
        for (int k = 0; k < kBlocks; ++k) showIndexTextures(k);
    }
    // Grouping by block opens a render texture once for its cells instead of once per cell.
    for (int k = 0; k < kBlocks; ++k) {
        if (!blockDirty[k]) continue;
        drawBackCells(k);
        drawForeCells(k);
    }
}

// Repaints one cell in both index images, then uploads just that square. Clearing comes first, or
// the old chip would remain wherever the new one paints nothing. A block without a texture is
// skipped and does not count as a failure.
bool WorldMap::repaintIndexCell(int row, int column) {
    clearCell(*indexFull_, row, column);
    paintCell(*indexFull_, mapData, 1, false, row, column);
    if (!indexClouds_) paintCell(*indexFull_, mapData, 0, false, row, column);
    clearCell(*indexPriority_, row, column);
    paintCell(*indexPriority_, mapData, 0, !indexClouds_, row, column);
    const int block = cellBlock(row, column);
    const int x = (column % kBlockCells) * kCellTexels;
    // Unlike cellY, this is not flipped: texel rows run down with the layout rows, so cell (33,
    // 34) starts two cells across and one cell down.
    const int y = (row % kBlockCells) * kCellTexels;
    bool uploaded = true;
    if (cocos2d::Texture2D* texture = mapTexturesFull[block]) {
        cellTexels(*indexFull_, row, column, texelScratch_);
        uploaded = texture->updateRegion(texelScratch_.data(), x, y, kCellTexels, kCellTexels);
    }
    if (cocos2d::Texture2D* texture = mapTexturesPriority[block]) {
        cellTexels(*indexPriority_, row, column, texelScratch_);
        uploaded = texture->updateRegion(texelScratch_.data(), x, y, kCellTexels, kCellTexels) && uploaded;
    }
    return uploaded;
}

void WorldMap::drawBackCells(int k) {
    cocos2d::RenderTexture* target = backTargets[k];
    if (target == nullptr) return;
    // Plain begin keeps the block's other cells; beginWithClear would wipe them.
    target->begin();
    for (int i = 0; i < changedCellCount_; ++i) {
        const int row = changedCells_[i] / WorldMapData::kLayoutColumns;
        const int column = changedCells_[i] % WorldMapData::kLayoutColumns;
        if (cellBlock(row, column) != k) continue;
        eraseCell(row, column);
        drawChip(nullptr, 1, cellX(column), cellY(row), mapData.layoutCell(1, row, column));
        if (worldIndex != kBlocksCloudWorld) drawChip(nullptr, 0, cellX(column), cellY(row), mapData.layoutCell(0, row, column));
    }
    target->end();
}

void WorldMap::drawForeCells(int k) {
    cocos2d::RenderTexture* target = foreTargets[k];
    if (target == nullptr) return;
    target->begin();
    const WorldChipStore* store = worldIndex == kBlocksCloudWorld ? nullptr : mapData.chips.get();
    for (int i = 0; i < changedCellCount_; ++i) {
        const int row = changedCells_[i] / WorldMapData::kLayoutColumns;
        const int column = changedCells_[i] % WorldMapData::kLayoutColumns;
        if (cellBlock(row, column) != k) continue;
        // The erase matters even when the new chip is 0 or has no priority quarters, as drawChip
        // then draws nothing over the old picture.
        eraseCell(row, column);
        drawChip(store, 0, cellX(column), cellY(row), mapData.layoutCell(0, row, column));
    }
    target->end();
}

// One sprite, made on first use and retained because create returns it autoreleased. Its anchor is
// the lower left corner, so it takes the same cell coordinates as drawChip.
cocos2d::Sprite* WorldMap::cellEraser() {
    if (cellEraser_ == nullptr) {
        cellEraser_ = cocos2d::Sprite::create();
        if (cellEraser_ == nullptr) return nullptr;
        cellEraser_->retain();
        cellEraser_->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
        cellEraser_->setTextureRect(cocos2d::Rect(0.0f, 0.0f, kBlockChipSide, kBlockChipSide));
        // Replaces what is under it with clear black.
        cellEraser_->setColor(cocos2d::Color3B(0, 0, 0));
        cellEraser_->setOpacity(0);
        // With blending off, the zero alpha is written into the target; with normal blending a
        // fully transparent sprite would change nothing.
        cellEraser_->setBlendFunc(cocos2d::BlendFunc::DISABLE);
    }
    return cellEraser_;
}

// Call it between begin and end of the cell's own block, since the coordinates are relative to
// that block's render texture.
void WorldMap::eraseCell(int row, int column) {
    cocos2d::Sprite* eraser = cellEraser();
    if (eraser == nullptr) return;
    eraser->setPosition(cocos2d::Vec2(cellX(column), cellY(row)));
    eraser->visit();
}

// A block's chip targets and index sprites share one centre, so they stay aligned as the map
// scrolls.
void WorldMap::placeBlocks() {
    for (int k = 0; k < kBlocks; ++k) {
        const cocos2d::Vec2 p = worldBlockCentre(k, scroll, !minimapOn);
        if (backTargets[k] != nullptr) backTargets[k]->setPosition(p);
        if (backSprites[k] != nullptr) backSprites[k]->setPosition(p);
        if (foreTargets[k] != nullptr) foreTargets[k]->setPosition(p);
        if (foreSprites[k] != nullptr) foreSprites[k]->setPosition(p);
    }
}

// Builds the colours in the scratch buffer first, even when there is no program state to show
// them. Without game work, graphic mode 1 is assumed.
void WorldMap::refreshPaletteTexture(int colourMathEnable) {
    WorldPaletteInputs in;
    in.live = livePalette;
    in.loaded = &mapData.palette;
    in.colourMathEnable = colourMathEnable;
    in.colourMathMode = colourMathMode;
    in.amounts = colours[1];
    in.graphicMode = gameWork != nullptr ? gameWork->optionData.graphicMode : 1;
    buildWorldPaletteColours(in, paletteScratch_, WorldMapData::kPaletteEntries);
    if (paletteState == nullptr) return;
    // Unchanged colours skip the upload. A changed palette is written into the existing texture,
    // and a new texture is made only if there is none or the update fails.
    const bool same = paletteTexture_ != nullptr && std::memcmp(paletteUploaded_, paletteScratch_, sizeof paletteScratch_) == 0;
    if (!same && (paletteTexture_ == nullptr ||
                  !paletteTexture_->updateRegion(paletteScratch_, 0, 0, WorldMapData::kPaletteEntries, 1))) {
        holdTexture(paletteTexture_, makePaletteTexture(paletteScratch_, WorldMapData::kPaletteEntries));
    }
    // Leaving before the copy keeps paletteUploaded_ to colours that reached a texture; the next
    // call then tries again to make one.
    if (paletteTexture_ == nullptr) return;
    std::memcpy(paletteUploaded_, paletteScratch_, sizeof paletteScratch_);
    paletteState->setUniformTexture(kPaletteSamplerUniform, paletteTexture_);
}
