// The bell rung at Cinder Ford and the lamps lit, as the bell's keeper does
// when the player says yes to her, and as the ending's night at the ford
// (the gallery's "Watch again") plays it by itself.
#pragma once

namespace demoscript {
class DemoScript;
}

namespace demoford {

// Emits a wait of `halfSeconds` times 32 turns (about half a second each).
void waitHalfSeconds(demoscript::DemoScript& script, int halfSeconds);

// Emits the bell's sound, a second's wait, then the lamps along the river
// lit one by one from the ferry's lamp, west to east, each half a second
// after the one before and the last burning a second; then the ending word
// set and the high-speed ending started (the field leaves for it at its
// next step). The party should be held still before it.
void ringBellAndLightLamps(demoscript::DemoScript& script);

}  // namespace demoford
