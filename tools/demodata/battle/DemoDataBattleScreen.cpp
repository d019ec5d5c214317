// The battle screen group of the demo data: background effect 0 (a 4-bit
// bitmap of dusk clouds over a dark sky and a one-layer layout that shows
// it whole) and the vanish pattern defeated monsters dissolve through. The
// demo fight's foe wears its field figure (the field sprites group).
#include <array>
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldFigure.h"

namespace fs = std::filesystem;

namespace {

using ScreenBytes = std::vector<uint8_t>;

constexpr int kBsBgWidth = 128;   // 16 cells across, 4 rows: the whole effect bitmap
constexpr int kBsBgHeight = 32;
constexpr int kBsBgLayoutSize = 0x04;  // 16 columns (nibble 0), 4 rows
constexpr int kBsLayoutWhole = 1;      // one-layer record type: the bitmap drawn whole
constexpr int kBsVanishSide = 64;      // 8 x 8 cells of 8 x 8 pixels
constexpr int kBsVanishCells = 64;

// Palette of the background (index 0 clear).
constexpr std::array<uint32_t, 16> kSkyPalette = {0x000000, 0x181830, 0x283860, 0x5A4878, 0xC87850, 0xF0B478,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Dark sky bands with a few warm cloud streaks.
std::vector<uint8_t> bsSkyPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(kBsBgWidth * kBsBgHeight));
    for (int y = 0; y < kBsBgHeight; ++y) {
        for (int x = 0; x < kBsBgWidth; ++x) {
            uint8_t c = y < 10 ? 1 : (y < 22 ? 2 : 3);
            const int wave = (x * 3 + y * 7) % 29;
            if ((y == 12 || y == 13 || y == 24) && wave < 11) c = wave < 4 ? 5 : 4;
            px[static_cast<size_t>(y * kBsBgWidth + x)] = c;
        }
    }
    return px;
}

// Cell k of the vanish pattern keeps the pixels whose dither rank is k or
// more: 64 steps from whole to gone.
ScreenBytes bsVanishPng() {
    static constexpr int kBsBayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
    };
    ScreenBytes rgba(static_cast<size_t>(kBsVanishSide * kBsVanishSide * 4), 0);
    for (int y = 0; y < kBsVanishSide; ++y) {
        for (int x = 0; x < kBsVanishSide; ++x) {
            const int cell = (y / 8) * 8 + x / 8;
            if (kBsBayer[y % 8][x % 8] < cell) continue;
            uint8_t* px = &rgba[static_cast<size_t>((y * kBsVanishSide + x) * 4)];
            px[0] = px[1] = px[2] = px[3] = 0xFF;
        }
    }
    static_assert(kBsVanishCells == 64, "the dissolve has 64 steps");
    return encodeRgbaPng(kBsVanishSide, kBsVanishSide, rgba);
}

}  // namespace

bool writeBattleScreenDemoData(const fs::path& root, std::string* error) {
    const fs::path oef = root / "Game/battle/oef";
    const ScreenBytes layout = {1, kBsBgLayoutSize, 1, 0, kBsLayoutWhole};
    return writeDemoBytes(oef / "0_bef.bmp", demofield::demoIndexBitmap(kBsBgWidth, kBsBgHeight, bsSkyPixels(), kSkyPalette),
                          error) &&
           writeDemoBytes(oef / "0_bef.dat", layout, error) &&
           writeDemoBytes(root / "Game/battle/vanish.png", bsVanishPng(), error);
}
