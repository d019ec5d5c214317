// Seeds of the staff roll's fuzz target beyond its hand-written line-break
// ones, built in code (tests/support/FuzzCorpus.h): with
// MERIDIAN_WRITE_CORPUS=1 they are written, otherwise each stored seed must
// match what is built here. An input is the roll's file; every 32 bytes of
// it are also an ending's text-roll line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FuzzSeeds.h"

namespace staffrollseeds {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(StaffRollFuzzSeedsTest, RollFilesAndRollBytes) {
    // Every byte value once: the roll's blank tiles, its full stop, letters
    // and bytes that stand for no text.
    Bytes everyByte;
    for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<uint8_t>(b));
    fuzzcorpus::expectSeeds(
        "event", "StaffRollTextFuzz",
        {{"markers_and_empty_lines", text(">Director\n=Music\n\nWick Lantern\n>\n=\n\r\nLast line\n")},
         {"not_text", text("\xC3\x28 broken\n>\xFF\xFE\n=\xE2\x82\n")},
         {"every_byte", everyByte}});
}

}  // namespace staffrollseeds
