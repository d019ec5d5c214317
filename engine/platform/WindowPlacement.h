// Where a borderless window opens on the desktop: at the desktop's top-left
// corner when it is at least the desktop's size, else centred on it.
#pragma once

#include "engine/base/Types.h"

namespace cocos2d {

// The window's top-left corner in pixels from the desktop's top-left corner
// (y downwards), for a window and a desktop of these sizes in pixels.
Vec2 borderlessWindowPlacement(const Size& window, const Size& desktop);

}  // namespace cocos2d
