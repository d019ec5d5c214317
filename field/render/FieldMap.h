// The layer that holds one field map: its background layers and chips, the
// two paletted-shader states, the stage of render targets the frame drawing
// fills, the camera limits and the frame-time accumulator. The field scene
// creates one and keeps it for its life; the field context's map entry
// loads the map into it (loadMap) and builds the stage (createRenderTargets).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/2d/SpritePool.h"
#include "engine/base/Types.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/LayerPaintKey.h"
#include "field/render/PaletteTexture.h"

class FieldContext;
struct FieldChipStore;
namespace cocos2d {
class GLProgramState;
class Node;
class RenderTexture;
class SpriteFrame;
}  // namespace cocos2d

// Timer of one background animation: a phase 0 to below 4 and four rates in
// frames per second.
struct BgAnimeTimer {
    float phase = 0.0f;
    float rate[4] = {};
};

class FieldMap : public cocos2d::Layer {
public:
    static constexpr int kStageLayers = 4;    // stage layers 0-3 with a priority each
    static constexpr int kStageEntries = 6;   // entries 0-5 of stageOrder
    static constexpr int kLowSpriteEntry = 4;
    static constexpr int kHighSpriteEntry = 5;
    static constexpr int kNoStageEntry = 0xFF;
    static constexpr int kRedrawLayer0 = FieldLayerSet::kRedrawLayer0;
    static constexpr int kRedrawLayer1 = FieldLayerSet::kRedrawLayer1;
    static constexpr int kRedrawLayer2 = FieldLayerSet::kRedrawLayer2;
    static constexpr float kLogicStep = 1.0f / 60.0f;
    static constexpr float kLongestFrame = 0.2f;  // a longer frame counts as one logic step

    // A zero-filled map layer, autoreleased; null when it cannot be made.
    // init is called separately by the field scene.
    static FieldMap* create();
    ~FieldMap() override;

    using cocos2d::Layer::init;
    // Reports the progress achievements, keeps the context, builds the two
    // shader states and the touch listener and schedules the update; false
    // only when the layer cannot be made.
    bool init(FieldContext* context);

    // Loads and builds the map (the map entry's step).
    void loadMap(int id);
    void setupView();
    void sortLayers();
    void update(float dt) override;
    // Asks for the layers of `bits` (kRedrawLayer0-2) to be built and drawn
    // again after this frame: the field engine calls it when it changes
    // tiles. The layer set keeps a copy for its build.
    void requestRedraw(int bits);
    void redrawLayers();
    void updatePaletteTextures();
    // Has the paletted states tell the renderer which texels of the layer
    // textures a change of their palettes' colours reaches (or stop: false).
    // The map does so for the states it makes; whoever gives it states of
    // its own calls it after.
    void tellChangedTexels(bool tell);
    void resetScrollState();

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onKeyPressed(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;

    // One display frame: the logic steps, then the field picture.
    void drawFrame(float dt);
    // The first steps of drawFrame: the logic-step count of this frame and
    // the decide input, then the logic itself.
    void countLogicFrames(float dt);
    void latchDecide();
    // The picture of the frame (steps after the logic), dt 0 on the first.
    void paintFrame(float dt);
    // Builds the stage once the map entry has finished.
    void createRenderTargets();
    // Stops all drawing for the rest of the scene; the logic still runs.
    void dropRenderTargets();
    // Refills the pre-rendered full-colour map and extension targets of the
    // stage after the map's chips changed.
    void redrawStageTargets();

    // The overlay palette: transparent where the output bank equals the
    // source bank; and the whole output bank. 256 colours each, from the
    // common data's banks (colour 0 of the output bank made transparent).
    static void buildOverlayPalette(std::vector<cocos2d::Color4B>& out);
    static void buildFullPalette(std::vector<cocos2d::Color4B>& out);
    // The third layer inside the spotlights, into the target being drawn.
    void drawThirdLayerWindow();

    // Test: the stage entries' nodes used by sortLayers (any may be null).
    struct StageNodes {
        cocos2d::Node* thirdLayer = nullptr;
        cocos2d::Node* highTarget = nullptr;
        cocos2d::Node* rect = nullptr;
        cocos2d::Node* layer0Strip = nullptr;
        cocos2d::Node* layer0Target = nullptr;
        cocos2d::Node* layer1Target = nullptr;
        cocos2d::Node* lowSprites = nullptr;
        cocos2d::Node* highSprites = nullptr;
        cocos2d::Node* colorFlash = nullptr;
        cocos2d::Node* tail = nullptr;
        cocos2d::Node* effect = nullptr;
    };

    uint8_t layerPriority[kStageLayers] = {};
    uint8_t defaultPriority[kStageLayers] = {};
    uint8_t stageOrder[kStageEntries] = {};
    int stageOrderCount = 0;
    int mapId = 0;
    int mapWidth = 0;   // pixels
    int mapHeight = 0;  // pixels; 0 becomes 192 when the stage is built
    int extensionOffsetX = 0;
    int mapOffsetX = 0;
    uint8_t animChipsOn = 1;
    int alternatePosition = 0;
    uint8_t sideBars = 0;
    int viewHeight = 0;
    cocos2d::Vec2 layerPosition[4];
    cocos2d::Vec2 touchLocation;
    cocos2d::Vec2 positionMin;
    cocos2d::Vec2 positionMax;
    StageNodes stage;
    cocos2d::GLProgramState* overlayState = nullptr;  // retained
    cocos2d::GLProgramState* fullState = nullptr;     // retained
    cocos2d::RenderTexture* mapTargets[3] = {};        // retained
    cocos2d::RenderTexture* extensionTargets[3] = {};  // retained
    float frameTimeRest = 0.0f;
    uint8_t battleShown = 0;
    uint8_t stageDropped = 0;
    std::vector<cocos2d::SpriteFrame*> animChipFrames;  // retained
    FieldContext* fieldContext = nullptr;
    std::unique_ptr<FieldChipStore> chipStore;
    FieldLayerSet layerSet;
    std::vector<BgAnimeTimer> bgAnimeTimers;
    int redrawBits = 0;  // set through requestRedraw, cleared after the redraw
    uint8_t scriptWindowFlag = 0;  // set by a script's byte write (0x4A) to memory window 63: the value was not 0
    // Animated-chip placements of the map and extension targets of stage
    // entries 1, 2 and 3, collected when the targets are filled.
    std::vector<AnimChipPlacement> animPlacements[3];
    cocos2d::Node* thirdLayerAgain = nullptr;  // a second third-layer target (entry 10 after entry 0)
    // The battle screen's switches as last read while its logic was parked:
    // layer 1 drawn as scanline strips, the third layer hidden, and the
    // background layers drawn through the wave.
    uint8_t battleScanlines = 0;
    uint8_t battleHidesThirdLayer = 0;
    uint8_t battleWave = 0;

private:
    FieldMap();
    bool buildProgramStates();
    void placeSpriteNodes();
    // The texels of the layer texture `drawn` whose colour `palette` changed
    // since its texture `uniform` held generation `from`: what a paletted
    // state tells the renderer (FieldPaletteTextures.cpp). False for a
    // texture that is no layer's.
    bool paletteChangedTexels(const PaletteTexture& palette, const cocos2d::Texture2D* drawn,
                              const cocos2d::Texture2D* uniform, unsigned int from, cocos2d::PixelBox* texels) const;

    std::vector<cocos2d::Color4B> paletteScratch_;
    cocos2d::SpritePool paintSprites_;  // the layer cuts and animated chips of a frame
    PaletteTexture overlayPalette_;  // the colours the scripts changed, for overlayState
    PaletteTexture fullPalette_;     // every output colour, for fullState

    // The stage build (FieldStage.cpp).
    void blendLayerTarget(cocos2d::RenderTexture* target, int type) const;
    cocos2d::RenderTexture* addLayerTarget(cocos2d::Node* stageNode, int z, int blendType);
    cocos2d::Node* addSpriteNode(cocos2d::Node* stageNode, int z);
    void fillMapTargets(int entry);
    // The frame's picture (FieldFramePaint.cpp).
    struct FramePositions;
    void computePositions(FramePositions& p);
    // Entry 3, 2 or 1 into its own target, or into `wave` (begun without
    // clearing) while the battle wave runs, its own target then left empty.
    void paintBackgroundLayer(int entry, const FramePositions& p, cocos2d::RenderTexture* wave = nullptr);
    void paintWaveLayers(const FramePositions& p);
    // True when entry 3, 2 or 1 paints nothing its key does not name.
    bool paintsFromItsKey(int entry, const FramePositions& p) const;
    void paintThirdLayer(cocos2d::RenderTexture* target, const FramePositions& p);
    void drawLayerTexture(int layer, int x, int yPrime, cocos2d::GLProgramState* state, int cutWidth,
                          float offsetY = 0.0f);
    void drawAnimChips(int entry, float originX, float originY, bool skipHidden);
    void drawSecondBackground(int yPrime);

    // Repainting a layer target only when what it shows changed
    // (FieldLayerRepaint.cpp). The key of this frame for a target showing
    // layer texture textureLayer landing at (x, yPrime), with or without
    // the animated chips (which may show any colour); variant names
    // whatever else picks the drawing.
    LayerPaintKey paintKey(cocos2d::RenderTexture* target, int textureLayer, bool animChips, int x, int yPrime,
                           int pictureX, int variant) const;
    // True when the target was painted with this key and still shows it;
    // otherwise the key is kept as the one it is now painted with.
    static bool stillShown(LayerPaintKey& painted, const LayerPaintKey& now);
    // Every target is to be painted again (a new stage, new pictures, or
    // a frame that painted them another way).
    void forgetPaintedLayers();
    // Clips the drawing into the begun target to the part the window shows.
    static void clipToShownPart(const LayerPaintKey& key);
    static void endClip();
    // Where the window lies in the target, in its points: whole points,
    // within the target.
    void shownPartOf(cocos2d::RenderTexture* target, LayerPaintKey& key) const;

    LayerPaintKey paintedLayers_[3];  // stage entries 1, 2 and 3
    LayerPaintKey paintedThird_[2];   // the third layer's target and its second one
    unsigned animStep_ = 0;
    unsigned pictureFills_ = 0;
};
