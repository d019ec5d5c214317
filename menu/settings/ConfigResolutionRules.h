// The rules of the resolution list window as plain functions: which sizes
// may be chosen, and where the focus goes when the list is dragged.
#pragma once

#include <functional>
#include <vector>

#include "shell/ScreenSettings.h"

namespace nsMenu {

// A size may be chosen in window and full-screen mode always; in borderless
// mode when it fits the desktop (is in fitting) or is the borderless size
// stored when the screen opened.
bool resolutionAllowed(int id, bool borderless, int borderlessAtOpen, const std::vector<ResolutionEntry>& fitting);

// From row focus, the row the focus follows to after a drag: offsetOf(n) is
// the vertical move that would bring row n wholly into view (0 when it is).
// Steps towards the view while the offset is not 0, stopping at either end.
int followScrolledFocus(int focus, int count, const std::function<float(int)>& offsetOf);

}  // namespace nsMenu
