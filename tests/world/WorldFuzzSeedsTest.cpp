// The seed corpus of the world's bank-image fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 it is written, otherwise each stored seed must
// match what is built here. File numbers are positions in the target's
// list (tests/fuzz/world/WorldFuzzFiles.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/world/WorldFuzzFiles.h"
#include "tests/support/DemoFileSeeds.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/PngBuilder.h"
#include "tools/demodata/DemoDataGroups.h"

namespace worldseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;

// The setup bytes: map choice, story progress, switches (vars 496-502 and
// 499), then the sampled lines' x step, x start, y step and y start.
Bytes setup(uint8_t map, uint8_t progress, uint8_t switches, uint8_t vars499, int32_t xStep, int32_t xStart,
            int32_t yStep, int32_t yStart) {
    Bytes out = {map, progress, switches, vars499};
    for (const int32_t w : {xStep, xStart, yStep, yStart}) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> shift));
    }
    EXPECT_EQ(out.size(), worldfuzz::kSetupBytes);
    return out;
}

TEST(WorldFuzzSeedsTest, BankImagesColoursAndPicture) {
    enum : size_t { kBank0 = 1, kBank6 = 3, kExtraColours = 5, kWornPalette = 6, kAltPalette = 7, kPicture = 8 };
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeWorldPlayerDemoData}, worldfuzz::bankImageFiles(), demo, &error)) << error;
    ASSERT_FALSE(demo.empty());
    Bytes rgba(16 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13);
    const Bytes colours = {0xAA, 0xBB, 0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0xFF};  // header, three colours, a half
    const Bytes palettes = fuzzfiles::encode({
        {kExtraColours, colours},
        {kWornPalette, Bytes(0x240, 0x21)},  // longer than the room it lands in
        {kAltPalette, Bytes(0x30, 0x42)},
        {kPicture, testsupport::makeRgbaPng(16, 8, rgba)},
    });
    // A bank longer than its limit and one running to the image's end.
    const Bytes banks = fuzzfiles::encode({{kBank0, Bytes(0x6100, 0x11)}, {kBank6, Bytes(0xFFFF, 0x66)}, {kExtraColours, {1}}});
    fuzzcorpus::expectSeeds("world", "WorldBankImagesFuzz", {
        // A plain map early in the story.
        {"demo", joined(setup(7, 0, 0, 0, 256, 0, 0, 0), fuzzfiles::encode(demo))},
        // Map 496 late in the story with every switch on: worn and variant
        // palettes and the perspective view, sampled across the picture.
        {"palettes_picture", joined(setup(0, 220, 0xFF, 0xFF, 64, -512, 32, 6 * 256), palettes)},
        // Lines that start far off the picture and step back across it.
        {"far_lines", joined(setup(0, 220, 0x01, 0, -0x40000000, 0x7FFFFFFF, 0x40000000, -0x7FFFFFFF), palettes)},
        {"long_banks", joined(setup(1, 0, 0, 0, 0, 0, 0, 0), banks)},
    });
}

// The demo's character picture, then pictures of every kind smaller than
// their cells (the character picture too), a banner picture of one row and
// a picture far wider than its file.
TEST(WorldFuzzSeedsTest, CharaPictures) {
    enum : size_t { kChara = 0, kBird = 1, kFortressBitmap = 4, kBanners = 7, kBoat = 8, kObject0 = 9 };
    const std::vector<std::string> files = worldfuzz::charaPictureFiles("Localize/en/");
    fuzzcorpus::NumberedFiles demo;
    std::string error;
    ASSERT_TRUE(fuzzcorpus::demoFiles({writeWorldPlayerDemoData}, files, demo, &error)) << error;
    ASSERT_FALSE(demo.empty());
    const Bytes small = testsupport::makeRgbaPng(20, 10, Bytes(20 * 10 * 4, 0x60));
    const Bytes bitmap = testsupport::makePalettedBmp(16, 8, 8, {0x000000, 0x808080}, Bytes(128, 1), 2);
    const Bytes wide = testsupport::makeRgbaPng(4000, 1, Bytes(4000 * 4, 0x20));
    fuzzcorpus::expectSeeds("world", "WorldCharaImagesFuzz",
                {{"demo", joined({2}, fuzzfiles::encode(demo))},
                 {"small_pictures", joined({5}, fuzzfiles::encode({{kChara, small}, {kBird, small}, {kFortressBitmap, bitmap},
                                                                   {kBanners, small}, {kBoat, bitmap}, {kObject0, bitmap}}))},
                 {"wide_picture", joined({1}, fuzzfiles::encode({{kBird, wide}, {kBanners, wide}}))}});
}

}  // namespace worldseeds
