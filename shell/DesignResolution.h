// The design resolution set at launch and the layout values every screen
// places its content by. Written once by the launch, read everywhere.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"
#include "shell/ScreenSettings.h"

namespace cocos2d {
class GLView;
}

extern cocos2d::Size designSize;        // 568 x 320; wider in the wide case
extern uint8_t isWideScreen;            // 1 when the frame is wider than 16:9
extern float contentOffsetX;            // x of the centred 480-point content area
extern cocos2d::Rect layoutRect;        // the strip screens lay their bars out in
extern cocos2d::Rect wideVisibleRect;   // the wide case only; zero otherwise
extern int centerShiftX;                // 156 - contentOffsetX, truncated

// Sets the view's design resolution for the mode and index the launch runs
// with, from the view's frame size (or, borderless with an index, from the
// size of the borderless window the launch asked for), then the layout values.
void applyDesignResolution(cocos2d::GLView* view, const LaunchWindow& launch);
// The layout values from the view's visible rectangle.
void computeLayoutGlobals(cocos2d::GLView* view);
