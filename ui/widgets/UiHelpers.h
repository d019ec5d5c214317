#pragma once

// Small builders and helpers shared by every screen: registering sprite
// frames cut from a texture, stretchable bars from a three-part texture
// region, swipe detection, tree walks, the shadowed and outlined labels of
// the menus and running a function on the next frame.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class Action;
class Label;
class Layer;
class Node;
class SpriteFrame;
class Texture2D;
}  // namespace cocos2d

// One entry of a sprite-frame table.
struct SpriteFrameDef {
    std::string name;                        // without the prefix
    cocos2d::Texture2D* texture = nullptr;   // not owned; null when the picture is missing
    cocos2d::Rect rect;                      // texels, origin at the picture's top-left
};

// Registers count entries of defs in the sprite-frame cache under prefix +
// name, with the rectangles turned from texels into points. A name already in
// the cache keeps its frame; an entry without a texture registers nothing.
void registerSpriteFrames(const SpriteFrameDef* defs, size_t count, const std::string& prefix);

// A new layer of destRect's size at destRect's origin (anchored at its
// top-left corner) showing a bar cut from the three-part region srcRect
// (points) of texture: a left end leftCap wide, a middle repeated and cut to
// fit, a right end rightCap wide (caps of 0 mean no end piece). The pieces
// hang down from the layer's origin; with a left cap each piece after the
// first reaches one point back under its neighbour to hide seams.
cocos2d::Layer* createTiledBar(const cocos2d::Rect& destRect, cocos2d::Texture2D* texture,
                               const cocos2d::Rect& srcRect, float leftCap, float rightCap);
// createTiledBar with the frame's texture and rectangle; null without a frame.
cocos2d::Layer* createTiledBarFromFrame(const cocos2d::Rect& destRect, cocos2d::SpriteFrame* frame, float leftCap,
                                        float rightCap);

// A new invisible node whose touch listener (not swallowing) reports swipes
// of the first finger: onSwipe(dx, 0) when the horizontal distance is the
// larger, else onSwipe(0, dy). A distance shorter than its threshold, or on
// an axis whose threshold is 0 or less, counts as 0; nothing is reported when
// both count as 0.
cocos2d::Node* createSwipeDetector(const std::function<void(float, float)>& onSwipe, float minX, float minY);

// Calls function on node and then on every descendant, parents first.
void forEachNodeRecursive(cocos2d::Node* node, const std::function<void(cocos2d::Node*)>& function);

// Points the shadow of a createShadowLabel label lies right of and below
// its letters.
constexpr float kLabelShadowOffset = 1.0f;

// A new menu label: createLabel with a black shadow kLabelShadowOffset
// right and down, the given anchor and position; not added to any parent.
cocos2d::Label* createShadowLabel(const cocos2d::Vec2& position, const std::string& text,
                                  const cocos2d::Vec2& anchor, float fontSize);
// A new node holding text outlined in black: four black shadow labels at
// (0, 1), (1, 0), (-1, 0), (0, -1) under one in colour at (0, 0).
cocos2d::Node* createOutlinedLabel(const std::string& text, const cocos2d::Color3B& colour,
                                   const cocos2d::Vec2& anchor);

// Runs function on node after 1/120 s (the next frame at 60 frames a
// second); returns the action.
cocos2d::Action* runNextFrame(cocos2d::Node* node, const std::function<void()>& function);
