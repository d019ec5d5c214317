// The demo people's colours as the field shows them (DemoPeople.h), for the
// display tests that tell one person's figure from another's on a picture
// of the field.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/app/gl/FieldMapPixels.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/field/DemoPeople.h"

namespace apptest {

inline ShownColour shownColour(uint32_t rgb) {
    const DemoColour c = demoRgb(rgb);
    return {c.r, c.g, c.b};
}

// A walker's hair, skin, tunic, trousers and boots, in this order.
inline std::vector<ShownColour> walkerShownColours(const demofield::WalkerColours& c) {
    return {shownColour(c.hair), shownColour(c.skin), shownColour(c.tunic), shownColour(c.trousers),
            shownColour(c.boots)};
}

}  // namespace apptest
