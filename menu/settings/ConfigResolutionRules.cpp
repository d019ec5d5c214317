/*
 * Both functions work from their arguments alone and keep no state between calls.
 */
#include "menu/settings/ConfigResolutionRules.h"

namespace nsMenu {

bool resolutionAllowed(int id, bool borderless, int borderlessAtOpen, const std::vector<ResolutionEntry>& fitting) {
    if (!borderless) return true;
    if (id == borderlessAtOpen) return true;
    for (const ResolutionEntry& entry : fitting) {
        if (entry.id == id) return true;
    }
    return false;
}

int followScrolledFocus(int focus, int count, const std::function<float(int)>& offsetOf) {
    // A focus outside the rows, or a count of 0, skips the loop and comes back unchanged.
    int n = focus;
    // Each row is visited at most once, whatever the offsets say.
    for (int steps = 0; steps <= count && n >= 0 && n < count; ++steps) {
        const float offset = offsetOf(n);
        if (offset == 0) break;
        if (offset < 0 && n == 0) break;
        if (offset > 0 && n == count - 1) break;
        // With offsets 30, 10 and 0 for rows 0 to 2, focus 0 steps to 1, then stops at 2.
        n += offset > 0 ? 1 : -1;
    }
    return n;
}

}  // namespace nsMenu
