#pragma once

// Cinder Ford, the demo game's last field map (map 2): a river across the
// top of the map with four dark lamps on its near bank and the ferry's lamp,
// always lit, at the landing; the bell post with its keeper; the ferryman.
// The map group draws it (its layout, DemoFordLayout.h, which the ending's
// night at the ford draws too), the script group places the people and
// runs the bell's event (DemoFordBell.h, which that night plays too), the
// sound group writes its music and the bell, and the display tests walk
// there. Cells are 16 x 16-pixel chips.

#include <cstdint>

#include "event/engine/SpecialEventRaceSounds.h"

namespace demoford {

constexpr int kFordMap = 2;
constexpr int kFordSide = 16;  // 16 x 16 chips

// The river's rows and the near bank's row below them, where the lamps
// stand. The river and the far bank above it run on past the map's sides;
// the side hedges close the place from the near bank down.
constexpr int kRiverFirstRow = 3;
constexpr int kRiverLastRow = 5;
constexpr int kBankRow = 6;
// The four lamps along the river, lit one by one west to east, and the
// ferry's lamp at the landing, whose lit chip the others copy.
constexpr int kLampColumns[] = {2, 5, 8, 11};
constexpr int kFerryLampColumn = 14;

// Where the world's road sets the party down: the east end of the grass,
// facing west (field facing 2).
constexpr int kEntryColumn = 13;
constexpr int kEntryRow = 11;
constexpr int kEntryFacing = 2;
// The ways back out: a gap in the east hedge, a doorway (kDoorwayRows,
// DemoFieldMap.h) centred on the entry's row, where the grass runs off the
// map's edge, and one level with it in the west hedge; a window wider than
// the 256-pixel view shows each going on as grass through the hedge beyond
// the map. A step into either leads out to the world beside the ford, on
// the road on that side of the stones (DemoMapJumps.cpp; DemoWorldIsland.h
// says where the party stands there). The entry stands a chip short of the
// east one, so arriving does not leave again.
constexpr int kExitColumn = kFordSide - 1;
constexpr int kWestExitColumn = 0;
constexpr int kExitTopRow = kEntryRow - 1;

// The bell post and its keeper, who rings it when the leader talks to her;
// the ferryman at the landing, beside the ferry's lamp, who takes the
// leader to the race.
constexpr int kBellColumn = 6;
constexpr int kBellRow = 9;
constexpr int kKeeperColumn = 7;
constexpr int kKeeperRow = 9;
constexpr int kFerrymanColumn = 13;
constexpr int kFerrymanRow = 7;

// Chips of the ford's layer 0.
enum FordChip : uint8_t {
    kChipNone = 0,
    kChipGrass = 1,
    kChipWater = 2,
    kChipBank = 3,
    kChipDarkLamp = 4,
    kChipLitLamp = 5,
    kChipBell = 6,
    kChipHedge = 7,
    kFordChips = 8,
};

// The ford's music and the bell's sound effect (sound-port numbers: a music
// bank and an effect bank of their own).
constexpr int kFordMusic = 13;
constexpr int kBellEffect = 90;

// The script's objects: Pell's body (whose second function, as object 0's,
// is the map's start-up list), Dov's body, the bell's keeper and the
// ferryman; the party order makes one of the two bodies the leader. The
// party's bodies come first: the field draws the leader in front of the
// follower standing on its spot (as both stand on arrival, until the
// leader walks) only when the map's last object is not a party body.
constexpr int kPellBodyObject = 0;
constexpr int kDovBodyObject = 1;
constexpr int kKeeperObject = 2;
constexpr int kFerrymanObject = 3;
constexpr int kFordObjects = 4;

// The special-event kind of the race the ferryman opens.
constexpr uint8_t kRaceKind = 0;
// The music the race starts (its bank is written with the events' music).
constexpr int kRaceMusic = racesound::kRaceMusic;

}  // namespace demoford
