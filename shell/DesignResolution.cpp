#include "shell/DesignResolution.h"

#include <cmath>

#include "engine/platform/GLView.h"
#include "shell/ScreenSettings.h"

using cocos2d::Rect;
using cocos2d::ResolutionPolicy;
using cocos2d::Size;

namespace {

constexpr float kDesignWidth = 568.0f;
constexpr float kDesignHeight = 320.0f;
constexpr float kContentWidth = 480.0f;
constexpr float kNarrowLimit = 1.5f;
constexpr float kWideLimit = 1.7777778f;
constexpr float kWideVisibleX = 22.0f;

}  // namespace

Size designSize(kDesignWidth, kDesignHeight);
uint8_t isWideScreen = 0;
float contentOffsetX = 44.0f;
Rect layoutRect;
Rect wideVisibleRect;
int centerShiftX = 0;

void applyDesignResolution(cocos2d::GLView* view, const LaunchWindow& launch) {
    if (view == nullptr) return;
    // Each start decides the shape afresh: a start in a narrower window
    // after a wide one in the same process keeps nothing of it.
    isWideScreen = 0;
    designSize = Size(kDesignWidth, kDesignHeight);
    wideVisibleRect = Rect();
    const int mode = launch.mode;
    Size frame = view->getFrameSize();
    ResolutionPolicy policy = ResolutionPolicy::NO_BORDER;
    const bool storedSize = launch.index > 0 && launch.index < kResolutionCount;
    if (mode == kScreenBorderless && storedSize) {
        policy = ResolutionPolicy::SHOW_ALL;
        frame = Size(std::fabs(launch.size.width), std::fabs(launch.size.height));
    }
    const float ratio = frame.height > 0.0f ? frame.width / frame.height : kNarrowLimit;
    if (ratio < kNarrowLimit) {
        view->setDesignResolutionSize(kDesignWidth, frame.height * kContentWidth / frame.width, policy);
    } else if (ratio <= kWideLimit) {
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
    } else {
        isWideScreen = 1;
        float width = kDesignWidth;
        if ((mode == kScreenBorderless || mode == kScreenWindow) && storedSize) {
            width = ratio * kDesignHeight;
            designSize.width = width;
        }
        view->setDesignResolutionSize(width, kDesignHeight, policy);
        wideVisibleRect = view->getSafeAreaRect();
        wideVisibleRect.origin.x = kWideVisibleX;
    }
    computeLayoutGlobals(view);
}

void computeLayoutGlobals(cocos2d::GLView* view) {
    if (view == nullptr) return;
    const Rect visible = view->getVisibleRect();
    const float x = visible.origin.x;
    contentOffsetX = (visible.size.width - kContentWidth) * 0.5f + x;
    layoutRect = Rect(contentOffsetX - 44.0f + x, 0.0f, kDesignWidth - 2.0f * x, visible.size.height);
    centerShiftX = static_cast<int>(156.0f - contentOffsetX);
}
