/*
 * Computes a window's corner in whole pixels, truncating both sizes first.
 */
#include "engine/platform/WindowPlacement.h"

namespace cocos2d {

Vec2 borderlessWindowPlacement(const Size& window, const Size& desktop) {
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    const int desktopWidth = static_cast<int>(desktop.width);
    const int desktopHeight = static_cast<int>(desktop.height);
    if (width >= desktopWidth && height >= desktopHeight) return Vec2(0, 0);
    // A window larger on one axis only gets a negative offset there: 2000 x 600 on 1920 x 1080
    // gives (-40, 240).
    return Vec2(static_cast<float>((desktopWidth - width) / 2), static_cast<float>((desktopHeight - height) / 2));
}

}  // namespace cocos2d
