// The battle screen group of the demo data: background effect 0 (a 4-bit
// bitmap of dusk clouds over a dark sky and a one-layer layout that shows
// it whole), the vanish pattern defeated monsters dissolve through, and a
// monster sprite ("Game/chara/.../c100", a bramble mite drawn in code) for
// the demo fight's foe.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

using ScreenBytes = std::vector<uint8_t>;

constexpr int kBsBgWidth = 128;   // 16 cells across, 4 rows: the whole effect bitmap
constexpr int kBsBgHeight = 32;
constexpr int kBsBgLayoutSize = 0x04;  // 16 columns (nibble 0), 4 rows
constexpr int kBsLayoutWhole = 1;      // one-layer record type: the bitmap drawn whole
constexpr int kBsMonsterSide = 32;
constexpr int kBsMonsterPage = 64;     // console pixels of the monster's page
constexpr int kBsPngScale = 2;
constexpr int kBsVanishSide = 64;      // 8 x 8 cells of 8 x 8 pixels
constexpr int kBsVanishCells = 64;

// Palette of the background (index 0 clear) and of the bramble mite.
constexpr std::array<uint32_t, 16> kSkyPalette = {0x000000, 0x181830, 0x283860, 0x5A4878, 0xC87850, 0xF0B478,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<uint32_t, 16> kMitePalette = {0x000000, 0x2A1808, 0x6A4020, 0xA87038, 0xF0E060,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

void bsPutWord(ScreenBytes& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A 4-bit BMP of an index picture (rows top first in `pixels`).
ScreenBytes bsBitmap4(int width, int height, const std::vector<uint8_t>& pixels, const std::array<uint32_t, 16>& palette) {
    constexpr size_t kBsInfoEnd = 54;
    const size_t pixelOffset = kBsInfoEnd + 4 * palette.size();
    const size_t rowBytes = static_cast<size_t>(width / 2);
    ScreenBytes out(pixelOffset + rowBytes * static_cast<size_t>(height), 0);
    out[0] = 'B';
    out[1] = 'M';
    bsPutWord(out, 2, static_cast<uint32_t>(out.size()), 4);
    bsPutWord(out, 10, static_cast<uint32_t>(pixelOffset), 4);
    bsPutWord(out, 14, 40, 4);
    bsPutWord(out, 18, static_cast<uint32_t>(width), 4);
    bsPutWord(out, 22, static_cast<uint32_t>(height), 4);
    bsPutWord(out, 26, 1, 2);
    bsPutWord(out, 28, 4, 2);
    bsPutWord(out, 34, static_cast<uint32_t>(rowBytes * static_cast<size_t>(height)), 4);
    bsPutWord(out, 46, 16, 4);
    for (size_t i = 0; i < palette.size(); ++i) {
        out[kBsInfoEnd + 4 * i] = static_cast<uint8_t>(palette[i]);
        out[kBsInfoEnd + 4 * i + 1] = static_cast<uint8_t>(palette[i] >> 8);
        out[kBsInfoEnd + 4 * i + 2] = static_cast<uint8_t>(palette[i] >> 16);
    }
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        for (int x = 0; x < width; x += 2) {
            const size_t at = static_cast<size_t>(y * width + x);
            out[pixelOffset + rowBytes * static_cast<size_t>(row) + static_cast<size_t>(x / 2)] =
                static_cast<uint8_t>(pixels[at] << 4 | pixels[at + 1]);
        }
    }
    return out;
}

ScreenBytes bsRgbaPng(int width, int height, const std::vector<uint8_t>& pixels, const std::array<uint32_t, 16>& palette,
                    int scale) {
    const int w = width * scale;
    const int h = height * scale;
    ScreenBytes rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t index = pixels[static_cast<size_t>((y / scale) * width + x / scale)];
            if (index == 0) continue;
            uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            px[0] = static_cast<uint8_t>(palette[index] >> 16);
            px[1] = static_cast<uint8_t>(palette[index] >> 8);
            px[2] = static_cast<uint8_t>(palette[index]);
            px[3] = 0xFF;
        }
    }
    return encodeRgbaPng(w, h, rgba);
}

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

// A bramble mite: a dome with a highlight and two eyes, in the page's top-left
// 32 x 32.
std::vector<uint8_t> bsMitePixels() {
    std::vector<uint8_t> px(static_cast<size_t>(kBsMonsterPage * kBsMonsterSide), 0);
    for (int y = 0; y < kBsMonsterSide; ++y) {
        for (int x = 0; x < kBsMonsterSide; ++x) {
            const int dx = 2 * x - 31;
            const int dy = 2 * (y - 30);
            const bool body = y > 6 && dx * dx + dy * dy / 2 <= 31 * 31 && y < 31;
            if (!body) continue;
            uint8_t c = 2;
            if (dx * dx + dy * dy / 2 > 27 * 27) c = 1;
            if (x > 8 && x < 13 && y > 10 && y < 15) c = 3;
            if ((x == 12 || x == 19) && y >= 17 && y <= 19) c = 4;
            px[static_cast<size_t>(y * kBsMonsterPage + x)] = c;
        }
    }
    return px;
}

// One cel of four 16 x 16 parts (chips 0, 2, 0x40, 0x42) around the origin
// at the bottom centre, short part form, one page.
ScreenBytes bsMiteCels() {
    ScreenBytes out = {1, kBsMonsterPage, 0, 1, 0, 4, 0, 4};
    const int parts[4][3] = {{0x00, -16, -32}, {0x02, 0, -32}, {0x40, -16, -16}, {0x42, 0, -16}};
    for (const auto& p : parts) {
        for (const int b : {p[0], 0, p[1], p[2], 0}) out.push_back(static_cast<uint8_t>(b));
    }
    out.push_back(1);
    return out;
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
    const std::vector<uint8_t> mite = bsMitePixels();
    const fs::path chara = root / "Game/chara";
    return writeDemoBytes(oef / "0_bef.bmp", bsBitmap4(kBsBgWidth, kBsBgHeight, bsSkyPixels(), kSkyPalette), error) &&
           writeDemoBytes(oef / "0_bef.dat", layout, error) &&
           writeDemoBytes(root / "Game/battle/vanish.png", bsVanishPng(), error) &&
           writeDemoBytes(chara / "cell/c100.cel", bsMiteCels(), error) &&
           writeDemoBytes(chara / "png/c100_0.png", bsRgbaPng(kBsMonsterPage, kBsMonsterSide, mite, kMitePalette, kBsPngScale),
                          error) &&
           writeDemoBytes(chara / "bmp/c100_0.bmp", bsBitmap4(kBsMonsterPage, kBsMonsterSide, mite, kMitePalette), error) &&
           writeDemoBytes(chara / "dat/c100.dat", ScreenBytes(6, 0), error);
}
