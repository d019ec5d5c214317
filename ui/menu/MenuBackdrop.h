// The backdrop of the menu screens: the full-screen background picture and
// the layer that fits the 480 x 320 design area into the window.
#pragma once

#include "engine/base/Types.h"

namespace cocos2d {
class Layer;
class Sprite;
}  // namespace cocos2d

namespace nsMenu {
// The design area of all menu pages, in points.
inline constexpr float kMenuDesignWidth = 480.0f;
inline constexpr float kMenuDesignHeight = 320.0f;
}  // namespace nsMenu

// The design area of all menu pages, 480 x 320 points.
extern const cocos2d::Size menuDesignSize;

// A new sprite of "menu/Background" centred on the visible area and scaled
// by the picture's size over the visible size (its height ratio when the
// picture is at least as wide as the visible area in proportion, else its
// width ratio); not added anywhere. Null when the frame is missing.
cocos2d::Sprite* createMenuBackground();

// A new layer of designSize (anchored at its bottom-left corner) fitted into
// the visible area: scaled to the visible height and centred horizontally
// when the window is at least as wide as the design in proportion, else
// scaled to the visible width; it sits on the bottom of the visible area.
// Not added anywhere.
cocos2d::Layer* createFitLayer(const cocos2d::Size& designSize);
