// The overview picture and the perspective view over the world context:
// native routines of the event script that build the overview picture of
// the map into console bank 1 and set up and run the tilted view of it
// (the per-line transfer tables in the image, the line records in
// WorldPerspectiveState for the painter).
#pragma once

#include <cstdint>

class WorldImpl;

namespace worldview {

// The overview picture from the two layout layers' rows and chips, and its
// transfer to video memory; one chip's two pixels at output.
void buildOverviewImage(WorldImpl& w);
void plotOverviewChip(WorldImpl& w, uint32_t chipAddress, uint32_t output);
// The transfer channels and the view's start values on the current object;
// ends by running the update once.
void startPerspectiveView(WorldImpl& w);
// One frame of the view: rotation, zoom, distances and tilt into the
// line tables of the buffer set of this frame and into the line records.
void updatePerspectiveView(WorldImpl& w);
// The per-line quotients of the two distances' high bytes (0x2E00C,
// 0x2E00E) into the words 0x2E000..0x2E006.
void perspectiveLineScale(WorldImpl& w);
// 16-by-8 division; a divisor of 0 gives 0xFFFF.
uint32_t perspectiveQuotient(uint32_t dividend, uint32_t divisor);
// o x magnitude / 256 rounded half up, negated (16 bits) when asked.
uint32_t perspectiveCentreOffset(uint32_t o, uint32_t magnitude, bool negative);

}  // namespace worldview
