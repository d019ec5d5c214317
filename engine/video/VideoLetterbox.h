#pragma once

#include "engine/base/Types.h"

namespace cocos2d {
namespace experimental {
namespace ui {

// Where a picture of the given shown aspect ratio (width over height) goes
// inside box: centred and as large as fits, with bars on two sides; the whole
// box when the aspect ratio is not kept or not usable.
Rect letterboxRect(const Rect& box, float aspectRatio, bool keepAspectRatio);

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
