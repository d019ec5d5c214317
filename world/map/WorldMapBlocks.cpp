// The map blocks of the world layer: the index textures cut from the
// painted index images, the render textures drawn from the chip pictures,
// their placement for the map offset and the palette texture.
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
constexpr int kBlockCells = 32;
constexpr float kBlockChipSide = 16.0f;
constexpr float kBlockQuarterSide = 8.0f;
constexpr int kBlockChipsPerRow = 16;
// Render-texture y of the bottom of a block's top cell row.
constexpr float kBlockTopCellY = 496.0f;

// A 512 x 512 index texture of block k with nearest filtering, autoreleased.
cocos2d::Texture2D* makeIndexTexture(const WorldIndexImage& image, int block, std::vector<uint8_t>& texels) {
    blockTexels(image, block, texels);
    auto* texture = new (std::nothrow) cocos2d::Texture2D();
    if (texture == nullptr) return nullptr;
    const int side = WorldIndexImage::kBlockSide;
    if (!texture->initWithData(texels.data(), static_cast<ssize_t>(texels.size()),
                               cocos2d::Texture2D::PixelFormat::RGBA8888, side, side,
                               cocos2d::Size(static_cast<float>(side), static_cast<float>(side)))) {
        delete texture;
        return nullptr;
    }
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}

void holdTexture(cocos2d::Texture2D*& slot, cocos2d::Texture2D* texture) {
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(slot);
    slot = texture;
}

}  // namespace

void WorldMap::buildIndexTextures(int index) {
    const bool clouds = index == kBlocksCloudWorld;
    WorldIndexImage full;
    WorldIndexImage priority;
    paintLayer(full, mapData, 1, false);
    if (!clouds) paintLayer(full, mapData, 0, false);
    paintLayer(priority, mapData, 0, !clouds);
    std::vector<uint8_t> texels;
    for (int k = 0; k < kBlocks; ++k) holdTexture(mapTexturesPriority[k], makeIndexTexture(priority, k, texels));
    for (int k = 0; k < kBlocks; ++k) holdTexture(mapTexturesFull[k], makeIndexTexture(full, k, texels));
}

void WorldMap::drawChip(const WorldChipStore* chipStore, int layer, float x, float y, int chip) {
    if (chip == 0 || layer < 0 || layer > 1) return;
    cocos2d::Texture2D* picture = chipPictures[layer];
    const float sx = static_cast<float>(chip % kBlockChipsPerRow) * kBlockChipSide;
    const float sy = static_cast<float>(chip / kBlockChipsPerRow) * kBlockChipSide;
    if (chipStore == nullptr) {
        drawTextureRegion(picture, x, y, sx, sy, kBlockChipSide, kBlockChipSide);
        return;
    }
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
    const WorldChipStore* store = worldIndex == kBlocksCloudWorld ? nullptr : mapData.chips.get();
    drawChipBlock(store, 0, k % kBlockColumns, k / kBlockColumns);
    target->end();
}

void WorldMap::redrawChips() {
    buildIndexTextures(worldIndex);
    for (int k = 0; k < kBlocks; ++k) {
        if (!blockDirty[k]) continue;
        blockDirty[k] = false;
        drawBackBlock(k);
        if (backSprites[k] != nullptr && mapTexturesFull[k] != nullptr) {
            backSprites[k]->setTexture(mapTexturesFull[k]);
            backSprites[k]->setGLProgramState(paletteState);
        }
        drawForeBlock(k);
        if (foreSprites[k] != nullptr && mapTexturesPriority[k] != nullptr) {
            foreSprites[k]->setTexture(mapTexturesPriority[k]);
            foreSprites[k]->setGLProgramState(paletteState);
        }
    }
}

void WorldMap::placeBlocks() {
    for (int k = 0; k < kBlocks; ++k) {
        const cocos2d::Vec2 p = worldBlockCentre(k, scroll, !minimapOn);
        if (backTargets[k] != nullptr) backTargets[k]->setPosition(p);
        if (backSprites[k] != nullptr) backSprites[k]->setPosition(p);
        if (foreTargets[k] != nullptr) foreTargets[k]->setPosition(p);
        if (foreSprites[k] != nullptr) foreSprites[k]->setPosition(p);
    }
}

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
    cocos2d::Texture2D* texture = makePaletteTexture(paletteScratch_, WorldMapData::kPaletteEntries);
    if (texture != nullptr) paletteState->setUniformTexture(kPaletteSamplerUniform, texture);
}
