/*
 * Fits a picture into a box by comparing the two width-to-height ratios and halving the space left
 * over to centre it.
 */
#include "engine/video/VideoLetterbox.h"

namespace cocos2d {
namespace experimental {
namespace ui {

Rect letterboxRect(const Rect& box, float aspectRatio, bool keepAspectRatio) {
    const float width = box.size.width;
    const float height = box.size.height;
    if (!keepAspectRatio || !(aspectRatio > 0.0f) || width <= 0.0f || height <= 0.0f) return box;
    // A 400 x 200 box with ratio 1.5: 2 > 1.5, so shown is 300 and x moves by 50.
    if (width / height > aspectRatio) {
        const float shown = height * aspectRatio;  // bars left and right
        return Rect(box.origin.x + (width - shown) * 0.5f, box.origin.y, shown, height);
    }
    const float shown = width / aspectRatio;  // bars above and below
    return Rect(box.origin.x, box.origin.y + (height - shown) * 0.5f, width, shown);
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
