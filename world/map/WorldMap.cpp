/*
 * Runs the map layer's life cycle and its per-frame step. Loading a world fills the map data
 * first, then the chip pictures and index textures that depend on it. Afterwards, world code
 * changes layout cells, palette entries and colours through small setters that mostly just store
 * the value, and advance turns the stored state into drawing once per frame.
 */
#include "world/map/WorldMap.h"

#include <cstdio>
#include <string>

#include "core/files/TextureLoader.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/render/PalettedProgram.h"
#include "shell/AchievementReporter.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/map/WorldColourWord.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldMapNodes.h"

namespace {

constexpr const char* kChipPicturePath = "Game/world/worldchip_%d_%d_%d.png";
// The flag entry whose low six bits hold the story chapter reached.
constexpr int kWorldChapterFlag = 66;
constexpr int kWorldChapterMask = 0x3F;
constexpr int kOverlayTargetTagBase = worldnodes::kAdditiveATag;
constexpr int kOverlayTargetTags = 2;

}  // namespace

WorldMap* WorldMap::create() { return cocos2d::createWithInit<WorldMap>(); }

WorldMap::~WorldMap() {
    tileQuery = nullptr;
    releaseCharaImages();
    releaseLayoutTextures();
    releasePalette();
    CC_SAFE_RELEASE_NULL(paletteState);
    CC_SAFE_RELEASE_NULL(lineBrush_);
    CC_SAFE_RELEASE_NULL(shiftBrush_);
    CC_SAFE_RELEASE_NULL(cellEraser_);
    CC_SAFE_RELEASE_NULL(paletteTexture_);
}

bool WorldMap::init() {
    if (!cocos2d::Layer::init()) return false;
    unlockProgressAchievements();
    if (gameWork != nullptr) {
        // The entry's low six bits give chapters 0..63. Achievements count from 0, so chapter 5
        // unlocks number 4, and chapter 0 unlocks nothing.
        const int chapter = gameWork->commonData.flagEntry(kWorldChapterFlag) & kWorldChapterMask;
        if (chapter != 0) unlockAchievement(chapter - 1);
    }
    paletteState = makePalettedProgramState();
    // A missing shader does not fail init: the layer is still created, and only the indexed map
    // goes undrawn.
    if (paletteState != nullptr) {
        paletteState->setUniformFloat("offset", 0.0f);
    } else {
        cocos2d::logOnce("world: the paletted shader could not be built; the indexed map is not drawn");
    }
    return true;
}

bool WorldMap::loadMapSet(int index) {
    MemoryImage* image = createMemoryImage();
    // This comes before any member is assigned, so a refused index keeps the current world number,
    // pictures and textures.
    if (!mapData.loadMapSet(index, *image)) return false;
    worldIndex = index;
    uint16_t ids[kWorldFileSetColumns] = {};
    worldFileSetIds(ids, index);
    // World 2 has chip set 2 and palette file 7, so its pictures are worldchip_2_7_0.png and
    // worldchip_2_7_1.png.
    loadChipImages(ids[kWorldFileChipSet], ids[kWorldFilePalette]);
    buildIndexTextures(index);
    return true;
}

void WorldMap::setLivePalette(int first, const uint32_t* rgba, int count) {
    for (int i = 0; i < count; ++i) {
        const int entry = first + i;
        // Entries outside the palette are skipped one by one, not the whole call: first = -2 with
        // count 5 still sets entries 0..2 from rgba[2..4].
        if (entry < 0 || entry >= WorldMapData::kPaletteEntries) continue;
        livePalette[entry] = unpackWorldColour(rgba[i]);
    }
}

void WorldMap::loadChipImages(int chipSetId, int paletteId) {
    for (int layer = 0; layer < 2; ++layer) {
        char path[64];
        std::snprintf(path, sizeof path, kChipPicturePath, chipSetId, paletteId, layer);
        cocos2d::Image image;
        cocos2d::Texture2D* picture = loadTextureWithImage(path, image);
        if (picture == nullptr) cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: chip picture %s not found; its layer draws no picture", path));
        // Retaining the new picture before releasing the old one keeps it alive when both are the
        // same texture. A picture that was not found replaces the old one with null.
        CC_SAFE_RETAIN(picture);
        CC_SAFE_RELEASE(chipPictures[layer]);
        chipPictures[layer] = picture;
    }
}

// The loops bind references to the array slots, so each slot is nulled as it is released and a
// second call does nothing.
void WorldMap::releaseLayoutTextures() {
    for (cocos2d::Texture2D*& picture : chipPictures) CC_SAFE_RELEASE_NULL(picture);
    for (cocos2d::Texture2D*& texture : mapTexturesPriority) CC_SAFE_RELEASE_NULL(texture);
    for (cocos2d::Texture2D*& texture : mapTexturesFull) CC_SAFE_RELEASE_NULL(texture);
}

namespace {
// The world code edits layout layers 0 and 1.
constexpr int kWmEditedLayers = 2;
bool wmInsideLayout(int layer, int row, int column) {
    return layer >= 0 && layer < kWmEditedLayers && row >= 0 && row < WorldMapData::kLayoutRows && column >= 0 &&
           column < WorldMapData::kLayoutColumns;
}
}  // namespace

int WorldMap::layoutCellAt(int layer, int row, int column) const {
    // Outside the layout the answer is -1, which stays distinct from 0, the empty chip.
    return wmInsideLayout(layer, row, column) ? mapData.layoutCell(layer, row, column) : -1;
}

void WorldMap::setLayoutCell(int layer, int row, int column, int chip) {
    if (!wmInsideLayout(layer, row, column)) return;
    // Layers lie one after another, each stored row by row: layer 0, row 2, column 5 is byte 2 x
    // 96 + 5 = 197. Only the low byte of chip is kept, so 256 would store the empty chip 0.
    mapData.layout[layer * WorldMapData::kLayoutLayerBytes + row * WorldMapData::kLayoutColumns + column] =
        static_cast<uint8_t>(chip);
    markCellChanged(row, column);
}

cocos2d::RenderTexture* WorldMap::getOverlayTarget(int n) {
    if (mapNode == nullptr || n < 0 || n >= kOverlayTargetTags) return nullptr;
    // The targets are found by consecutive tags under the map node; a child of another type gives
    // null through the cast.
    return dynamic_cast<cocos2d::RenderTexture*>(mapNode->getChildByTag(kOverlayTargetTagBase + n));
}

// Call endLineWipe only after this has returned true, since that function checks for the target
// but not whether drawing into it was begun.
bool WorldMap::beginLineWipe() {
    cocos2d::RenderTexture* target = overlayTargets[kWipeTarget];
    if (target == nullptr) return false;
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

void WorldMap::endLineWipe() {
    if (overlayTargets[kWipeTarget] != nullptr) overlayTargets[kWipeTarget]->end();
}

// Changed cells are redrawn and blocks placed even under the minimap, but palette, clouds and
// weather stand still while it is up. The frame in which cancel closes it also returns early, so
// they resume on the next one.
void WorldMap::advance(float dt, int colourMathEnable, bool weatherVisible) {
    if (redrawPending) {
        redrawChips();
        redrawPending = false;
    }
    placeBlocks();
    if (minimapOn) {
        if ((currentVirtualController().getPressed() & PadButton::kCancel) != 0) hideMinimap();
        return;
    }
    refreshPaletteTexture(colourMathEnable);
    moveClouds(dt);
    moveWeather(dt, weatherVisible);
}

void WorldMap::setMapColour(int n, const float* rgba) {
    if (n < 0 || n >= kColourSlots) return;
    colours[n] = cocos2d::Color4F(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void WorldMap::getMapColour(int n, float* rgba) const {
    // A slot out of range reads as four zeros, so the caller's array is filled in either case; it
    // must have room for four floats.
    const cocos2d::Color4F c = n >= 0 && n < kColourSlots ? colours[n] : cocos2d::Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    rgba[0] = c.r;
    rgba[1] = c.g;
    rgba[2] = c.b;
    rgba[3] = c.a;
}

// Returning true claims the touch; without that the dispatcher would not deliver the end event
// that closes the minimap.
bool WorldMap::onTouchBegan(cocos2d::Touch*, cocos2d::Event*) { return true; }

void WorldMap::onTouchMoved(cocos2d::Touch*, cocos2d::Event*) {}

void WorldMap::onTouchEnded(cocos2d::Touch*, cocos2d::Event*) {
    if (minimapOn) hideMinimap();
}
