// The battle screen's switches for an event frame: the window switches and
// mask options every frame sets, then what the event's screen rule adds
// (tiling and silhouettes, colour windows, line spans, quads, blends).
#pragma once

class SceneBattle;

namespace bevent {

void configureEventScreen(SceneBattle& b, int eventId, int windowMode);

}  // namespace bevent
