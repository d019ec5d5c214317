// The drawing side of the world's screen overlays: the passes into the map
// layer's underlay, sprite and overlay targets, with the targets, textures
// and nodes it needs kept from frame to frame (the silhouette's target and
// the perspective texture are updated in place, never made per frame).
#pragma once

#include <cstdint>
#include <vector>

class WorldImpl;
class WorldMap;
namespace cocos2d {
class DrawNode;
class LayerGradient;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace cocos2d

class WorldOverlayPainter {
public:
    static constexpr int kPictureWidth = 832;
    static constexpr int kPictureHeight = 224;

    WorldOverlayPainter() = default;
    WorldOverlayPainter(const WorldOverlayPainter&) = delete;
    WorldOverlayPainter& operator=(const WorldOverlayPainter&) = delete;
    ~WorldOverlayPainter();

    // One frame of the overlays into the map's targets.
    void draw(WorldImpl& world, WorldMap& map, float dt);

    // Kept objects, made on first use; counted for the benchmark.
    int textureUploads = 0;
    int targetCreations = 0;
    cocos2d::RenderTexture* silhouetteTarget = nullptr;
    cocos2d::Texture2D* perspectiveTexture = nullptr;

private:
    void drawPerspectivePicture(WorldImpl& world);
    void drawSilhouette(WorldImpl& world, WorldMap& map, cocos2d::RenderTexture* sprites);
    void drawSilhouettePixels(WorldImpl& world, WorldMap& map);
    void drawIconMark(WorldImpl& world);
    void drawGrid(WorldImpl& world);
    void drawLayerOverlay(WorldImpl& world, cocos2d::RenderTexture* target, int layer);
    void drawShape(WorldImpl& world, cocos2d::DrawNode* node, int layer, int x, int y, int size, const float* colour);
    void drawBars(WorldImpl& world, cocos2d::DrawNode* node, int layer);
    cocos2d::DrawNode* freshNode(int index);

    std::vector<uint8_t> pictureBuffer_;
    cocos2d::Sprite* pictureSprite_ = nullptr;
    cocos2d::Sprite* slice_ = nullptr;  // one line of the silhouette's wave
    cocos2d::Sprite* cell_ = nullptr;   // one picture cell of the dissolving picture
    cocos2d::LayerGradient* gradient_ = nullptr;
    // The kept draw nodes: shapes, bars and grid; the cut-out; the cleared
    // pixels of the dissolving picture.
    static constexpr int kNodeShapes = 0;
    static constexpr int kNodeCutOut = 1;
    static constexpr int kNodePixels = 2;
    static constexpr int kNodes = 3;
    cocos2d::DrawNode* nodes_[kNodes] = {};
};
