// Where the focus of a gallery list goes when the player drags the list
// with a finger: the nearest fully visible row on the side the list moved
// to.
#pragma once

#include <functional>

// The row to focus after a drag, starting from focus (0 or more; rowCount or
// more stands for the back tile below the rows). rowOffsetY(n) is the
// vertical offset that would bring row n into view: 0 when it is fully
// visible, above 0 when it sticks out above the view, below 0 when below.
// The walk moves one row at a time toward the view and stops at the first
// fully visible row or at the first or last row; it takes at most
// rowCount + 1 steps, so a view too small for any row still ends.
int galleryTouchFollowFocus(int focus, int rowCount, const std::function<float(int)>& rowOffsetY);
