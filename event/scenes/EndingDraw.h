// Drawing steps the ending events share; every call draws at once into the
// render target being filled (192 points high, y upwards), with sprites,
// targets, shapes and textures the ending's draw kit keeps from frame to
// frame, so that a steady frame makes none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/SpritePool.h"
#include "engine/base/Types.h"
#include "event/engine/CelAnimationState.h"

namespace cocos2d {
class DrawNode;
class Image;
class RenderTexture;
class Texture2D;
}  // namespace cocos2d

namespace ending {

// What one ending's drawing steps reuse. Targets and shapes are handed out
// once a frame each (a step's picture is sampled later in the frame), and
// handed out again from the first once the director has begun a new frame.
class DrawKit {
public:
    DrawKit() = default;
    ~DrawKit();
    DrawKit(const DrawKit&) = delete;
    DrawKit& operator=(const DrawKit&) = delete;

    // A 256 x 192 target not used yet this frame, its sprite at full
    // opacity with the blend it was made with; null when none can be made.
    cocos2d::RenderTexture* target();
    // An empty shape node not used yet this frame; null when none can be made.
    cocos2d::DrawNode* shapes();
    // The texture of the pixel buffer, uploaded anew each frame (retained).
    cocos2d::Texture2D* pixelTexture = nullptr;
    cocos2d::SpritePool sprites;

private:
    struct KeptTarget {
        cocos2d::RenderTexture* target;  // retained
        cocos2d::BlendFunc blend;        // its sprite's blend when made
    };
    void startFrame();

    std::vector<KeptTarget> targets_;
    std::vector<cocos2d::DrawNode*> shapes_;  // retained
    size_t nextTarget_ = 0;
    size_t nextShapes_ = 0;
    unsigned int frame_ = 0;
};

// A retained picture: loading releases the one held before; a missing file
// leaves null (nothing is drawn from it).
void replaceTexture(cocos2d::Texture2D*& held, const std::string& path, bool linearRepeat = false);
// The picture also decoded into `image` as RGBA (4 bytes a pixel) whatever
// the file holds, so the sampler's stride is fixed.
void replaceTextureAndImage(cocos2d::Texture2D*& held, std::vector<uint8_t>& rgba, int& width, int& height,
                            const std::string& path);

// The texture (or its rectangle, in points) with its top-left at (x, y).
void drawPictureAt(DrawKit& kit, cocos2d::Texture2D* t, float x, float y, int opacity = 255);
void drawPictureRectAt(DrawKit& kit, cocos2d::Texture2D* t, float x, float y, const cocos2d::Rect& rect);
// The glow picture: the rectangle (0, 0, 256, 256) bottom-left at (0, 0)
// with the given opacity and the glow blending.
void drawGlow(DrawKit& kit, cocos2d::Texture2D* t, int opacity);
// A 256 x 1 black line per shade line with level > 0, opacity level x 255 / 16.
void drawShadeLines(DrawKit& kit, const int* shade, int lines, float width = 256.0f);
// The records in order with the given opacity.
void drawRecords(std::vector<CelAnimationState>& records, int opacity = 255);
// The `count` records from `first` drawn into a 256 x 192 target of their
// own whose sprite is drawn centred with the opacity (and additive blending
// when `glow`).
void drawRecordsLayer(DrawKit& kit, CelAnimationState* first, size_t count, int opacity, bool glow);
// A 256 x 192 RGBA buffer (rows from the top) drawn as a texture at scale 2
// anchored top-left at (0, 192).
void drawPixelBuffer(DrawKit& kit, const std::vector<uint8_t>& rgba, int rows);
// The perspective globe: the picture drawn into a 256 x 192 target, then
// copied line by line, each line widened towards the bottom.
void drawWidenedGlobe(DrawKit& kit, cocos2d::Texture2D* globe, float anchorX, float anchorY, float rotation, float x, float y);
// The polygon window over the backdrop: only what lies inside the four
// points stays.
void drawPolygonWindow(DrawKit& kit, cocos2d::Texture2D* backdrop, const int (&polygon)[4][2], int backdropX, int backdropY);
// A flat globe: anchor, rotation, scale and position; skipped when the
// scale is not finite.
void drawGlobeSprite(DrawKit& kit, cocos2d::Texture2D* globe, float anchorX, float anchorY, float rotation, float scale, float x,
                     float y);

// The PalAnima channel's level as an opacity (0 without game work).
int channelLevel(int channel);

}  // namespace ending
