// The seed corpus of the field warp's fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written, otherwise each stored seed
// must match what is built here. An input is the kind byte (bits 3-4: the
// logic frames a display frame holds, less one), the frame count in fours,
// the restore start, 32 pulsed and 15 cycled console colours, then the
// background and object pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/BmpBuilder.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"

namespace warpseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;

enum : size_t { kBackground = 0, kObject = 1 };

std::vector<uint32_t> rainbow(size_t count) {
    std::vector<uint32_t> colours;
    for (size_t k = 0; k < count; ++k) colours.push_back(static_cast<uint32_t>(k * 0x010305 + 0x102030) & 0xFFFFFF);
    return colours;
}

// A picture of `bits` per pixel whose pixels count through the palette.
Bytes picture(int width, int height, uint16_t bits) {
    const size_t colours = size_t{1} << bits;
    Bytes rows;
    const size_t rowBytes = static_cast<size_t>(width) * bits / 8;
    for (int y = 0; y < height; ++y) {
        for (size_t x = 0; x < rowBytes; ++x) rows.push_back(static_cast<uint8_t>((x + static_cast<size_t>(y)) * 17));
    }
    return testsupport::makePalettedBmp(width, height, bits, rainbow(colours), rows, static_cast<uint32_t>(colours));
}

// The lead bytes and the console colours: a blue part in every colour,
// so that the pulse keeps it.
Bytes head(uint8_t kind, uint8_t frameFours, uint16_t restoreStart) {
    Bytes out = {kind, frameFours, static_cast<uint8_t>(restoreStart), static_cast<uint8_t>(restoreStart >> 8)};
    for (int k = 0; k < 32 + 15; ++k) {
        const uint16_t colour = static_cast<uint16_t>(0x7C00 | (k * 0x21));
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(static_cast<uint8_t>(colour >> 8));
    }
    return out;
}

TEST(WarpPicturesFuzzSeedsTest, KindsAndPictures) {
    const Bytes pictures = fuzzfiles::encode({{kBackground, picture(256, 64, 8)}, {kObject, picture(32, 32, 4)}});
    // Sixteen background colours (none of them pulsed) and a 256-colour object.
    const Bytes swapped = fuzzfiles::encode({{kBackground, picture(64, 16, 4)}, {kObject, picture(16, 16, 8)}});
    const Bytes bg = picture(256, 64, 8);
    const Bytes cut = fuzzfiles::encode({{kBackground, Bytes(bg.begin(), bg.begin() + 600)}, {kObject, {'B', 'M'}}});
    fuzzcorpus::expectSeeds(
        "field", "WarpPicturesFuzz",
        {
            {"kind_two_to_its_end", joined(head(2, 40, 0), pictures)},
            {"kind_three_pulse", joined(head(3 | 3 << 3, 200, 0), pictures)},
            {"kind_zero_restore", joined(head(0 | 1 << 3, 192, 0x1F0), pictures)},
            {"kind_above_three", joined(head(6, 30, 0xFFFF), pictures)},
            {"sixteen_colour_background", joined(head(1, 70, 0), swapped)},
            {"cut_pictures", joined(head(2, 40, 0), cut)},
            // Both pictures load with their palette programs and a few frames
            // run: once the field is gone nothing of them is left.
            {"pictures_freed_with_the_field",
             joined(head(2, 1, 0), fuzzfiles::encode({{kBackground, picture(8, 2, 8)}, {kObject, picture(8, 2, 4)}}))},
        });
}

}  // namespace warpseeds
