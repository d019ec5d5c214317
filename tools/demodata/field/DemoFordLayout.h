// Cinder Ford's layout as a table map, in colours the caller gives: the
// river across the top with the far bank beyond it, both running on past
// the map's sides, the near bank's stones with the four dark lamps and the
// ferry's lit lamp, grass below with the bell post, and hedges round the
// grass from the near bank down, with the ways out through their gaps. The
// ford's own map draws it by day and the ending's night at the ford (the
// gallery's "Watch again") by night, so the two places always agree.
#pragma once

#include "tools/demodata/field/DemoFieldMap.h"

namespace demoford {

// The colours the ford's chips are drawn in, past the flame colours of the
// palette row (which every demo map shares).
struct FordColours {
    demofield::DemoColour grassLight;  // the grass, the far bank and the bell's ground
    demofield::DemoColour grassDark;   // the grass's tufts and the hedge's shade
    demofield::DemoColour waterLight;  // the river's ripples
    demofield::DemoColour waterDark;   // the river
    demofield::DemoColour stone;       // the near bank's stones and the lamps' ground
    demofield::DemoColour iron;        // the stones' joints, the lamp posts and the bell's beam
    demofield::DemoColour bronze;      // the bell
    demofield::DemoColour reedLeaf;    // the hedge
};

// The ford's map in those colours: its chips and their pictures, layer 0,
// the walking levels, the hedges drawn over the people, what lies beyond
// its sides and the palette animation that makes the flames flicker. The
// caller gives it its number, graphics set and music.
demofield::DemoFieldMap fordLayout(const FordColours& colours);

}  // namespace demoford
