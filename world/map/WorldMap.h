// The world's map layer. The map is drawn twice over: render textures hold
// it drawn from the high-resolution chip pictures, and above each one a
// sprite shows the same area as an indexed image through the paletted
// shader, whose palette is made every frame from the live palette the world
// code keeps. The map is 96 x 64 chips cut into six blocks of 512 x 512
// (three across, two down; block k = 3 x row + column, row 0 on top), each
// with a background target and sprite (both layout layers) and a foreground
// target and sprite (the layer-0 quarters with the priority bit). World 5
// draws its layer 0 as clouds under the map instead. The layer also carries
// the weather layers, the world's overlay targets, the place label and the
// minimap.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/base/Types.h"
#include "world/map/WorldCharaImages.h"
#include "world/map/WorldIndexImage.h"
#include "world/map/WorldMapData.h"
#include "world/map/WorldMapPort.h"
#include "world/map/WorldSpriteSlots.h"

namespace cocos2d {
class Event;
class GLProgramState;
class Label;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
class Touch;
}  // namespace cocos2d

class WorldMap : public cocos2d::Layer, public WorldMapPort {
public:
    static constexpr int kBlocks = 6;
    static constexpr int kBlockColumns = 3;
    static constexpr int kBlockSide = 512;
    static constexpr int kOverlayTargetCount = 3;
    static constexpr int kWipeTarget = 2;  // the overlay target of the line wipe
    static constexpr int kConsoleLines = 224;
    static constexpr int kSpriteRecords = 128;
    static constexpr int kSpriteRecordWords = 4;

    // Null when the layer cannot be built.
    static WorldMap* create();
    ~WorldMap() override;
    bool init() override;

    // Map files of world worldIndex (0..7) into mapData and the memory
    // image, then the chip pictures and the twelve index textures; false,
    // with nothing changed, for any other index.
    bool loadMapSet(int worldIndex) override;
    void setLayerVariant(int variant) override { layerVariant = variant; }
    void setLivePalette(int first, const uint32_t* rgba, int count) override;
    // The world's object pictures (the world's own count of them) and the
    // 128 sprite slots; released by the destructor.
    void loadCharaImages(int world, int objectPictureCount);
    void releaseCharaImages();
    void beginObjectSprites() override;
    bool drawObjectSprite(const WorldSpriteDraw& draw) override;
    void showBanner(int n) override;
    void endObjectSprites() override;
    // The two chip pictures of (chip set, palette); a missing one is logged
    // and its layer draws nothing from pictures.
    void loadChipImages(int chipSetId, int paletteId);
    void releaseLayoutTextures();
    void releasePalette() { mapData.releasePalette(); }

    // The node tree; once, after the world has loaded.
    void setupLayers();
    // The twelve index textures from the layout and the chip store.
    void buildIndexTextures(int worldIndex);
    // The changed cells again: their texels of the index textures and their
    // squares of the render textures (whole blocks after many changes).
    void redrawChips();
    // A layout cell has changed: it is drawn again next frame.
    void markCellChanged(int row, int column);
    int layoutCellAt(int layer, int row, int column) const override;
    void setLayoutCell(int layer, int row, int column, int chip) override;
    void refreshPaletteTexture(int colourMathEnable);
    // Draw into the render texture that is begun; chipStore null draws whole
    // chips, else only the quarters with the priority bit.
    void drawChipBlock(const WorldChipStore* chipStore, int layer, int blockColumn, int blockRow);
    void drawChip(const WorldChipStore* chipStore, int layer, float x, float y, int chip);
    // The additive targets of the world's overlays (n = 0 or 1); null
    // before setupLayers.
    cocos2d::RenderTexture* getOverlayTarget(int n);
    // The effect target the world's line wipe draws into.
    bool beginLineWipe() override;
    void endLineWipe() override;
    void setPlaceLabel(bool shown, float dropBelowTop, const std::string& text) override;

    // Weather, clouds, line shift and minimap.
    void buildWeatherLayer(int pictureId, const std::string& name, GLubyte opacity);
    void startCloudWave() override;
    void drawCloudWave();
    // lines: one value per screen line in 1/256 units.
    void drawScanlineShift(const int lines[kConsoleLines]);
    void showMinimap() override;
    void hideMinimap();
    bool minimapShown() const override { return minimapOn; }
    void addMinimapMarks();
    void toMinimapPosition(cocos2d::Vec2& pos) const;
    void addAgeLabel();

    void advance(float dt, int colourMathEnable, bool weatherVisible) override;
    void setMapColour(int n, const float* rgba) override;
    void getMapColour(int n, float* rgba) const override;
    void setColourMathMode(int mode) override { colourMathMode = mode; }
    int mapDisplayState() const override { return displayState; }
    WorldMap* overlayMap() override { return this; }
    bool redrawRequested() const override { return redrawPending; }
    // The world code's view: the map's offset in map units.
    void setCameraPosition(float x, float y) override { scroll = cocos2d::Vec2(x, y); }

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    int worldIndex = 0;
    // colours[1] holds the colour-math amounts (0..1 per channel); the
    // renderer reads no other.
    static constexpr int kColourSlots = 5;
    cocos2d::Color4F colours[kColourSlots];
    int colourMathMode = 0;  // 0 none, 1 add, 2 subtract
    int displayState = 0;    // 2 = grid; read by the world's overlays only
    int layerVariant = 0;    // 0, 1, 2 or 7 (no weather)
    bool waveRows = false;
    int waveRowCount = 0;
    float angle = 0.0f;  // degrees, kept in 0..360
    bool minimapOn = false;
    bool cloudWaveOn = false;
    // The world's object sprites; word 3 of a record shows it.
    int32_t spriteRecords[kSpriteRecords][kSpriteRecordWords] = {};
    int spriteCount = 0;
    WorldMapData mapData;
    cocos2d::Texture2D* chipPictures[2] = {};
    cocos2d::Texture2D* mapTexturesPriority[kBlocks] = {};
    cocos2d::Texture2D* mapTexturesFull[kBlocks] = {};
    cocos2d::Vec2 scroll;
    cocos2d::Vec2 drift;
    cocos2d::RenderTexture* backTargets[kBlocks] = {};
    cocos2d::Sprite* backSprites[kBlocks] = {};
    cocos2d::RenderTexture* foreTargets[kBlocks] = {};
    cocos2d::Sprite* foreSprites[kBlocks] = {};
    cocos2d::GLProgramState* paletteState = nullptr;
    // Underlay, sprite and effect targets of the world's overlays.
    cocos2d::RenderTexture* overlayTargets[kOverlayTargetCount] = {};
    cocos2d::RenderTexture* cloudWaveTarget = nullptr;
    std::function<int(int, int)> tileQuery;
    cocos2d::Label* placeLabel = nullptr;
    cocos2d::Color4B livePalette[WorldMapData::kPaletteEntries];
    bool redrawPending = false;
    bool blockDirty[kBlocks] = {};
    WorldCharaImages charaImages;
    WorldSpriteSlots spriteSlots;

    // Cells changed in one frame beyond this redraw their whole blocks.
    static constexpr int kChangedCellLimit = 128;

private:
    void drawBackBlock(int block);
    void drawForeBlock(int block);
    void redrawBlocks();
    void redrawCells();
    // Block k's sprites show its index textures through the paletted program.
    void showIndexTextures(int block);
    // False when a texture refused the cell's texels.
    bool repaintIndexCell(int row, int column);
    void drawBackCells(int block);
    void drawForeCells(int block);
    void eraseCell(int row, int column);
    cocos2d::Sprite* cellEraser();
    void placeBlocks();
    void moveClouds(float dt);
    void moveWeather(float dt, bool weatherVisible);
    void moveWeather2(float dt, bool weatherVisible);
    cocos2d::Sprite* lineBrush();
    cocos2d::Sprite* shiftBrush();

    cocos2d::Node* mapNode = nullptr;
    cocos2d::Sprite* lineBrush_ = nullptr;
    cocos2d::Sprite* shiftBrush_ = nullptr;
    cocos2d::Color4B paletteScratch_[WorldMapData::kPaletteEntries];
    // The palette texture the indexed sprites look up, refilled in place when
    // the colours change.
    cocos2d::Texture2D* paletteTexture_ = nullptr;
    cocos2d::Color4B paletteUploaded_[WorldMapData::kPaletteEntries];
    // The painted index images the index textures are cut from, kept so that
    // a changed cell is painted again alone; and whether world 5's clouds
    // were painted.
    std::unique_ptr<WorldIndexImage> indexFull_;
    std::unique_ptr<WorldIndexImage> indexPriority_;
    bool indexClouds_ = false;
    std::vector<uint8_t> texelScratch_;
    // Cells (row x 96 + column) changed since the last redraw.
    int changedCells_[kChangedCellLimit] = {};
    int changedCellCount_ = 0;
    bool changedCellsOverflow_ = false;
    cocos2d::Sprite* cellEraser_ = nullptr;
};
