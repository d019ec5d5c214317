// What the race plays: its music, started with the race, and the bump of
// the boats, sent on every frame they touch.
#pragma once

namespace racesound {

constexpr int kRaceMusic = 0x2C;
constexpr int kBumpEffect = 0x98;

}  // namespace racesound
