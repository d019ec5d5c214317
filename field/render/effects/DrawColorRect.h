#pragma once

// One solid rectangle drawn at once into the render target currently begun:
// the field's line wipe, the world map's line wipe and the battle screen all
// paint their bars with it.

#include <cstdint>

#include "engine/renderer/RenderTypes.h"

namespace field {

// Bottom-left corner at (x, y), size width x height, in the target's pixels,
// with the given opacity (opaque by default). A width or height of zero or
// less draws nothing.
void drawColorRect(float x, float y, float width, float height, const cocos2d::Color3B& colour,
                   uint8_t opacity = 255);

}  // namespace field
