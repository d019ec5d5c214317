#pragma once

// The high-speed ending's star lanes in the demo data: a command list for
// the ending's second list object, run every frame before the star field
// moves its stars, that keeps the stars off the rows where the epilogue's
// lines and the closing card are drawn. The star field sends each star out
// from the screen's middle along its lane (its height off the middle,
// which the list sets every frame, since a star that comes round again
// takes a new one at random); the lines are drawn over the stars, so a
// star on a line's rows would show between its letters. While the epilogue
// rises from the bottom the stars fly above it; as it passes the middle
// they move to lanes it has left (held far off, out of sight, while none
// is clear); once it stands they fly between it and the card.

#include <cstdint>
#include <vector>

namespace demoending {

// The list's bytes, for the place `at` (a bank-2 address) it is written to:
// its loops and jumps name places in it.
std::vector<uint8_t> starLaneList(uint32_t at);

}  // namespace demoending
