// The seed corpus of the whole-map-load fuzz target, built in code
// (tests/support/FuzzCorpus.h, tests/support/FuzzFileSet.h): with
// MERIDIAN_WRITE_CORPUS=1 the seeds are written, otherwise each stored seed
// must match what is built here. An input is the target's eight header
// bytes (map number, saved place, restore flag, story step, two bytes of
// story bits), then the map's files by their positions in its list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FieldMapFileBuilder.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"
#include "tests/support/PngBuilder.h"

namespace maploadseeds {

using Bytes = std::vector<uint8_t>;
using fuzzcorpus::joined;
using fuzzcorpus::words;

enum : size_t {
    kMapInfo, kLayerTable, kExtension, kGraphicsSet, kAnimation, kPriorities, kPalette, kSheet, kAnimationSheet,
    kChipTable, kThirdChipTable, kWeatherSheet, kExtensionPicture, kChipPicture, kSecondBackground,
};

constexpr uint8_t kNone = 255;  // no third layer, no animation

// The description: graphics set 1, chip table 1, palette 1, layer table 1,
// script 1, no window; the third layer and the animation as given.
Bytes description(uint8_t thirdLayer, uint8_t animation) {
    Bytes info = words({0, 1, 1, thirdLayer, 1, 0, 1, animation, 1, 0});
    info.insert(info.end(), {0x80, 0, 0, 0});
    return info;
}

Bytes header(int map, uint8_t x, uint8_t y, bool restore, uint8_t story, uint8_t bitsA, uint8_t bitsB) {
    return {static_cast<uint8_t>(map), static_cast<uint8_t>(map >> 8), x, y, static_cast<uint8_t>(restore ? 1 : 0),
            story, bitsA, bitsB};
}

// A layer table of 64 x 64-chip layers 0 and 1, so that the fix-ups'
// patches land inside them: chip (x + y) & 0xFF, one attribute run.
Bytes bigLayerTable() {
    Bytes out{0xFF, 0x00, 0, 0, 0xFE, 0x21};
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 64 * 64; ++i) out.push_back(static_cast<uint8_t>((i % 64 + i / 64 + layer) & 0xFF));
    }
    out.insert(out.end(), {0x81, 2, 3, 0});
    return out;
}

Bytes palette() {
    Bytes out;
    fieldfiles::putU16(out, 256);
    for (int i = 0; i < 256; ++i) fieldfiles::putU16(out, static_cast<uint32_t>(i * 129 % 0x8000));
    return out;
}

TEST(MapLoadFuzzSeedsTest, MapsAndRestoredGames) {
    const Bytes chips = fieldfiles::chipTable({{0, 0, 0, 0}, {0x2000, 0x2001, 0x2010, 0x2011}, {0x0380, 0x1381, 0, 0}},
                                              {0, 1, 2});
    // One animation over tile 1: two frames.
    Bytes animation{1, 2};
    fieldfiles::putU16(animation, 32);
    animation.insert(animation.end(), {64, 64});
    fieldfiles::putU16(animation, 0);
    fieldfiles::putU16(animation, 4 * 32);
    const Bytes picture = testsupport::makeRgbaPng(4, 4, Bytes(64, 200));
    const Bytes plain = fuzzfiles::encode({{kMapInfo, description(kNone, kNone)},
                                           {kLayerTable, fieldfiles::mapTable16ThreeRuns()},
                                           {kGraphicsSet, {1, 255, 255, 255, 255, 255, 255, 255}},
                                           {kPalette, palette()},
                                           {kSheet, fieldfiles::diagonalCg(128, 64)},
                                           {kChipTable, chips}});
    const Bytes layered = fuzzfiles::encode({{kMapInfo, description(1, 1)},
                                             {kLayerTable, fieldfiles::mapTable16ThreeRuns()},
                                             {kGraphicsSet, {1, 255, 255, 255, 255, 255, 2, 255}},
                                             {kAnimation, animation},
                                             {kPriorities, {3, 2, 1, 0}},
                                             {kPalette, palette()},
                                             {kSheet, fieldfiles::diagonalCg(128, 64)},
                                             {kAnimationSheet, fieldfiles::diagonalCg(128, 16)},
                                             {kChipTable, chips},
                                             {kThirdChipTable, chips},
                                             {kWeatherSheet, fieldfiles::diagonalCg(64, 32)},
                                             {kChipPicture, picture},
                                             {kSecondBackground, picture}});
    const Bytes big = fuzzfiles::encode({{kMapInfo, description(kNone, kNone)},
                                         {kLayerTable, bigLayerTable()},
                                         {kGraphicsSet, {1, 255, 255, 255, 255, 255, 255, 255}},
                                         {kPalette, palette()},
                                         {kSheet, fieldfiles::diagonalCg(128, 64)},
                                         {kChipTable, chips}});
    const Bytes cutShort = fuzzfiles::encode({{kMapInfo, Bytes{0, 0, 1, 0, 1}},
                                              {kLayerTable, Bytes{0xFF, 0x00, 0, 0, 0xFE, 0x21, 1, 2, 3}},
                                              {kExtension, {40, 1, 2}},
                                              {kGraphicsSet, {1}},
                                              {kSheet, {0x80, 0x00, 0x40}},
                                              {kChipTable, {1, 2, 3, 4, 5}}});
    fuzzcorpus::expectSeeds(
        "field", "MapLoadFuzz",
        {
            {"plain_map", joined(header(12, 3, 4, false, 0, 0, 0), plain)},
            // A map with its second background, a third layer and an animation.
            {"layered_map", joined(header(27, 3, 4, false, 0, 0, 0), layered)},
            // Saved games restored where the fix-ups patch doors, bridges and
            // passages and choose the music.
            {"doors_restored", joined(header(72, 40, 5, true, 46, 0, 0), big)},
            {"gates_restored", joined(header(71, 20, 30, true, 0, 0, 0x04), big)},
            {"bridge_restored", joined(header(216, 34, 35, true, 54, 0x60, 0), big)},
            {"passage_restored", joined(header(430, 20, 9, true, 0, 0, 0), big)},
            {"before_load", joined(header(412, 8, 5, true, 0, 0, 0), plain)},
            {"upper_passage_restored", joined(header(440, 8, 5, true, 0, 0, 0), big)},
            {"cut_short", joined(header(646, 0, 0, true, 0, 0, 0), cutShort)},
        });
}

}  // namespace maploadseeds
