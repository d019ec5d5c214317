// The field's screen effects drawn from the context's state: the window
// shapes, spot circle and spotlights, the colour flash, the staff text, the
// battle wave, the warp picture and the scanline wipe, with the nodes and
// targets they keep. Free functions over the field context.
#pragma once

#include "field/context/FieldContext.h"

namespace screeneffect {

// The window quad on "rect" when the layer mode has bit 7.
void drawWindowQuadAdditive(FieldContext& c, cocos2d::DrawNode* node, int layerMode);
// The window quad (without bit 7) and the half disc on "DN".
void drawWindowShapes(FieldContext& c, cocos2d::DrawNode* node, int layerMode);
// The black spot circle into the layer-1 target being drawn.
void drawSpotCircle(FieldContext& c, float x, float y);
// Shows or hides the "colorFlash" sprite in the fixed colour.
void updateColorFlash(FieldContext& c, cocos2d::Sprite* sprite);
// Spotlight A or B painted into a kept target (null when neither shows).
cocos2d::RenderTexture* drawSpotlight(FieldContext& c, int z);
// The staff-text screen into the "RT" target being drawn.
void drawStaffTextLayer(FieldContext& c, float x, float y);
// The battle wave: `picture` (the background layers of one frame, a
// 432 x 224 render target's texture) redrawn line by line with a sine
// offset into the target being drawn, each line wrapping round.
void drawWaveLayer(FieldContext& c, cocos2d::Texture2D* picture);
// The kept 432 x 224 target the background layers are drawn into while
// the battle wave runs (null when it cannot be made).
cocos2d::RenderTexture* waveTarget(FieldContext& c);
// Drops the kept effect nodes and targets (the destructor's step).
void releaseEffectNodes(FieldContext& c);
// The kept draw node, emptied, at the origin, normal blending.
cocos2d::DrawNode* effectDrawNode(FieldContext& c);
cocos2d::RenderTexture* effectTarget(FieldContext& c, int which, int width, int height);
// The kept sprite showing `rect` of `texture`, reset to plain drawing.
cocos2d::Sprite* effectSprite(FieldContext& c, cocos2d::Texture2D* texture, const cocos2d::Rect& rect);
// The warp picture into the effect target "RT" (begun and ended here).
void drawWarpEffect(FieldContext& c, cocos2d::RenderTexture* target);
void drawWarpTunnel(FieldContext& c);
// Starts wipe `mode` (1-4 seed the bars from the C runtime's random
// sequence, or from `random` when given; other modes only store it).
void startLineWipe(FieldContext& c, int mode, platform::crt::RandomGenerator* random = nullptr);
// One step, once per display frame.
void stepLineWipe(FieldContext& c);
// The bars into the render target being drawn.
void drawLineWipe(FieldContext& c);

}  // namespace screeneffect
