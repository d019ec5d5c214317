#pragma once

// Where a draw can change or read pixels, as whole-pixel boxes. The GL back
// end keeps, for every render target, the box drawn since it was last
// cleared to transparent black: a clear then only touches that box, and a
// draw that samples the target with a program and blend that leave the
// destination as it is where the texels are transparent black is limited
// to the pixels that can sample the box (and skipped when the box is empty).
// A draw that reaches each pixel once, over pixels that still hold the
// clear's transparent black, needs no blending when its blend writes the
// source as it is there.

#include "engine/renderer/PixelBox.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

// The target pixels a triangle list can touch (its bounding box, a pixel
// wider each way for rasterisation), within the target's texture.
PixelBox touchedPixels(const RenderVertex* vertices, int count, const RenderTarget& target);

// How a texture is sampled past its edges, along each axis: clamped (the
// edge texels reach every coordinate past them) or repeated (the texture
// tiles the plane).
struct SampleWrap {
    bool repeatS = false;
    bool repeatT = false;
};

// The target pixels of a triangle list where the texture it samples (w x h
// texels) can return a texel of sampled: by each triangle's own mapping of
// texture coordinates to positions, widened by a texel for linear filtering
// and by a pixel for rasterisation; along a clamped axis texels past an edge
// of the box that lies on the texture's edge count as the box's, along a
// repeated one every repeat of the box counts. Within the target's texture,
// or its viewport for the frame.
PixelBox samplingPixels(const RenderVertex* vertices, int count, const PixelBox& sampled, int textureWide,
                        int textureHigh, const RenderTarget& target, SampleWrap wrap = {});

// True when drawing transparent black (0, 0, 0, 0) with the blend leaves
// every destination pixel as it is.
bool blendKeepsDestinationUnderBlack(const BlendFunc& blend);

// True when every vertex of the list is transparent black: with an untextured
// (white) look and such a blend, the draw changes no pixel.
bool allVerticesTransparentBlack(const RenderVertex* vertices, int count);

// True when the blend writes the source as it is over a transparent black
// destination (its source factor is one): a draw over pixels still holding
// the transparent black of a clear then equals the same draw unblended.
bool blendWritesSourceOverBlack(const BlendFunc& blend);

// True when the triangle list reaches no pixel twice: one triangle, or two
// sharing an edge with their third corners on either side of it (a quad).
// Blending order cannot matter within such a list.
bool reachesEachPixelOnce(const RenderVertex* vertices, int count);

}  // namespace cocos2d
