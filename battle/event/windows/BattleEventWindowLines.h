// The window part of the event-script runner, run every frame while an
// event runs: the per-line intervals of the two event windows, combined
// by the window mode (as they are, one of them, their union, difference
// or window 1 minus window 2) from this frame's window edge table into the
// window line buffer, then the event's colour effect and screen set-up.
#pragma once

class SceneBattle;

namespace bevent {

void buildWindowLines(SceneBattle& b);

}  // namespace bevent
