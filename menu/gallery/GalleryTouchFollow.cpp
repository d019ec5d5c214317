/*
 * Finds the row by testing one offset per turn, with no state kept between calls.
 */
#include "menu/gallery/GalleryTouchFollow.h"

int galleryTouchFollowFocus(int focus, int rowCount, const std::function<float(int)>& rowOffsetY) {
    if (rowCount <= 0) return focus;
    int n = focus;
    // Leaving the back tile costs a turn too: with 5 rows and focus 5, the first turn only moves
    // to row 4.
    for (int steps = 0; steps <= rowCount + 1; ++steps) {
        if (n < 0) return 0;
        if (n >= rowCount) {
            n = rowCount - 1;  // from the back tile, the last row first
            continue;
        }
        const float y = rowOffsetY(n);
        if (y == 0.0f) return n;
        if ((y < 0.0f && n < 1) || (y > 0.0f && n >= rowCount - 1)) return n;
        n += y > 0.0f ? 1 : -1;
    }
    return n;
}
