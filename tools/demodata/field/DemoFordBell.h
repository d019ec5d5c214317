// What Cinder Ford's script and the ending's night at the ford (the
// gallery's "Watch again") share: the party's bodies taking their places,
// and the bell rung and the lamps lit, as the bell's keeper does when the
// player says yes to her and as the night plays it by itself.
#pragma once

#include <cstdint>
#include <optional>

namespace demoscript {
class DemoScript;
}

namespace demoford {

// Emits the start-up of the party's bodies, objects 0 (Pell) and 1 (Dov),
// on tile (column, row), turned to `facing` when one is given: each is the
// leader when the party order puts the member first, else a follower, and a
// member not in the party has no body. Object 0's second function, the
// map's start-up list, does nothing; both then take the party bodies' turns.
void partyBodiesOnTile(demoscript::DemoScript& script, uint8_t column, uint8_t row,
                       std::optional<uint8_t> facing = std::nullopt);

// Emits a wait of `halfSeconds` times 32 turns (about half a second each).
void waitHalfSeconds(demoscript::DemoScript& script, int halfSeconds);

// Emits the bell's sound, a second's wait, then the lamps along the river
// lit one by one from the ferry's lamp, west to east, each half a second
// after the one before and the last burning a second; then the ending word
// set and the high-speed ending started (the field leaves for it at its
// next step). The party should be held still before it.
void ringBellAndLightLamps(demoscript::DemoScript& script);

}  // namespace demoford
