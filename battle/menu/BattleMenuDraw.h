// Placement and one-shot drawing helpers of the battle menus: the two frames
// of reference of the interface (design-top and visible-top), the wide-screen
// quantities E and R, and sprites and labels (from the caller's pools) that
// are placed and drawn at once into the render target being drawn.
#pragma once

#include <string>

#include "engine/base/Types.h"

class LabelPool;

namespace cocos2d {
class SpritePool;
class Texture2D;
}

namespace battledraw {

// Layer point of design-top (x, y): (contentOffsetX + x, 320 - y).
cocos2d::Vec2 designTop(float x, float y);
// Layer point of visible-top (x, y): measured down from the visible top.
cocos2d::Vec2 visibleTop(float x, float y);
// Text rows above the middle of the design height are placed from the
// visible top, the others from the design top.
cocos2d::Vec2 halfPlaced(float x, float y);
// Wide screens: E = 0.5 x visible origin x + 1.25 x wideVisibleRect.x.
float wideE();
// Wide screens: the right edge of layoutRect, truncated.
float wideR();
// Wide screens: x0 of the panel's button row for a panel side.
float wideButtonX(bool panelOnRight);

// A cell of `texture` anchored top-left at `topLeft` (a layer point), drawn.
void drawCell(cocos2d::SpritePool& pool, cocos2d::Texture2D* texture, const cocos2d::Rect& cell, const cocos2d::Vec2& topLeft);
// drawCell stretched to width x height points.
void drawScaledCell(cocos2d::SpritePool& pool, cocos2d::Texture2D* texture, const cocos2d::Rect& cell, const cocos2d::Vec2& topLeft, float width,
                    float height);
// A solid rectangle anchored top-left at `topLeft`, drawn.
void drawBox(cocos2d::SpritePool& pool, const cocos2d::Vec2& topLeft, float width, float height, const cocos2d::Color3B& colour, uint8_t alpha);
// A 12-point label of the battle menus (from the caller's pool) at `point`
// with the anchor given, black shadow (1, -1) unless the colour is black,
// drawn.
void drawText(LabelPool& labels, const std::string& text, const cocos2d::Vec2& point, const cocos2d::Vec2& anchor,
              const cocos2d::Color3B& colour);

}  // namespace battledraw
