// The field sprites group of the demo data: the sprite of the demo game's
// leader, party character 0 ("Game/chara/.../c000"): a small walker in a
// tunic, drawn in code, three steps for each of the four facings. The cel
// sheet cuts each figure into an upper and a lower 16 x 16 part in the
// console chip layout; the PNG page holds the art at twice the console
// resolution, the 4-bit bitmap the same figure as palette indexes.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace {

using SpriteBytes = std::vector<uint8_t>;

constexpr int kWalkerFacings = 4;  // up, down, left, right
constexpr int kWalkerSteps = 3;    // standing, left foot, right foot
constexpr int kWalkerWidth = 16;
constexpr int kWalkerHeight = 32;
// The console layout places a figure's chips in 64-pixel blocks per facing,
// 16 pixels apart per step; the lower part lies one 16-pixel row lower.
constexpr int kFacingBlock = 64;
constexpr int kPageWidth = 256;  // console pixels of the sheet's page
constexpr int kPageHeight = 32;
constexpr int kPngScale = 2;     // PNG pages hold two texels per console pixel
constexpr int kLowerRowChips = 0x40;

// Palette indexes of the walker.
enum WalkerColour : uint8_t { kClear = 0, kOutline, kSkin, kHair, kTunic, kTrousers, kBoots, kWalkerColours };
constexpr std::array<uint32_t, 16> kWalkerPalette = {
    0x000000, 0x1E1828, 0xECBC96, 0x784628, 0x3C6EBE, 0x50463C, 0x32281E, 0,
    0,        0,        0,        0,        0,        0,        0,        0,
};

using IndexPage = std::array<std::array<uint8_t, kPageWidth>, kPageHeight>;

void fillRect(IndexPage& page, int left, int top, int width, int height, uint8_t colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) page[y][x] = colour;
    }
}

// One figure at (left, 0): head, hair by facing, eyes, tunic and arms, legs
// by step, then an outline around everything drawn.
void drawWalker(IndexPage& page, int left, int facing, int step) {
    for (int y = 2; y < 10; ++y) {
        for (int x = 4; x < 12; ++x) {
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 11;
            if (dx * dx + dy * dy <= 64) page[y][left + x] = kSkin;
        }
    }
    fillRect(page, left + 4, 1, 8, 3, kHair);
    if (facing == 0) fillRect(page, left + 4, 1, 8, 8, kHair);
    if (facing == 2) fillRect(page, left + 8, 1, 4, 7, kHair);
    if (facing == 3) fillRect(page, left + 4, 1, 4, 7, kHair);
    if (facing == 1) {
        page[6][left + 6] = kOutline;
        page[6][left + 9] = kOutline;
    }
    if (facing == 2) page[6][left + 5] = kOutline;
    if (facing == 3) page[6][left + 10] = kOutline;
    fillRect(page, left + 4, 10, 8, 11, kTunic);
    fillRect(page, left + 3, 11, 1, 8, kSkin);
    fillRect(page, left + 12, 11, 1, 8, kSkin);
    const int leftLeg = step == 1 ? 6 : 8;   // the leg that steps out is longer
    const int rightLeg = step == 2 ? 6 : 8;
    fillRect(page, left + 5, 21, 3, leftLeg - 2, kTrousers);
    fillRect(page, left + 8, 21, 3, rightLeg - 2, kTrousers);
    fillRect(page, left + 5, 21 + leftLeg - 2, 3, 2, kBoots);
    fillRect(page, left + 8, 21 + rightLeg - 2, 3, 2, kBoots);

    IndexPage before = page;
    for (int y = 0; y < kWalkerHeight; ++y) {
        for (int x = left; x < left + kWalkerWidth; ++x) {
            if (before[y][x] != kClear) continue;
            const bool edge = (x > left && before[y][x - 1] != kClear) ||
                              (x + 1 < left + kWalkerWidth && before[y][x + 1] != kClear) ||
                              (y > 0 && before[y - 1][x] != kClear) ||
                              (y + 1 < kWalkerHeight && before[y + 1][x] != kClear);
            if (edge) page[y][x] = kOutline;
        }
    }
}

IndexPage walkerPage() {
    IndexPage page{};
    for (int facing = 0; facing < kWalkerFacings; ++facing) {
        for (int step = 0; step < kWalkerSteps; ++step) {
            drawWalker(page, kFacingBlock * facing + kWalkerWidth * step, facing, step);
        }
    }
    return page;
}

// Cel 3 f + s: facing f, step s, as an upper and a lower part centred on
// the origin (x -8, y -32 and -16), in the short part form.
SpriteBytes walkerCels() {
    const int cels = kWalkerFacings * kWalkerSteps;
    const int parts = 2 * cels;
    SpriteBytes out = {1, kPageWidth & 0xFF, kPageWidth >> 8, static_cast<uint8_t>(cels), 0,
                       static_cast<uint8_t>(parts), 0};
    for (int facing = 0; facing < kWalkerFacings; ++facing) {
        for (int step = 0; step < kWalkerSteps; ++step) {
            const int chip = facing << 4 | 2 * step;
            out.push_back(2);
            for (const auto& [part, y] : {std::pair{chip, -32}, std::pair{chip | kLowerRowChips, -16}}) {
                out.insert(out.end(), {static_cast<uint8_t>(part), static_cast<uint8_t>(part >> 8),
                                       static_cast<uint8_t>(-kWalkerWidth / 2), static_cast<uint8_t>(y), 0});
            }
        }
    }
    out.push_back(1);  // one page
    return out;
}

SpriteBytes walkerPng(const IndexPage& page) {
    const int width = kPageWidth * kPngScale;
    const int height = kPageHeight * kPngScale;
    SpriteBytes rgba(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t index = page[y / kPngScale][x / kPngScale];
            if (index == kClear) continue;
            const uint32_t rgb = kWalkerPalette[index];
            uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = static_cast<uint8_t>(rgb >> 16);
            px[1] = static_cast<uint8_t>(rgb >> 8);
            px[2] = static_cast<uint8_t>(rgb);
            px[3] = 0xFF;
        }
    }
    return encodeRgbaPng(width, height, rgba);
}

void putSpriteWord(SpriteBytes& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The 4-bit BMP of the page: rows bottom-up, two pixels a byte, the left
// one in the high nibble.
SpriteBytes walkerBitmap(const IndexPage& page) {
    constexpr size_t kInfoEnd = 54;
    const size_t pixelOffset = kInfoEnd + 4 * kWalkerPalette.size();
    const size_t rowBytes = kPageWidth / 2;
    SpriteBytes out(pixelOffset + rowBytes * kPageHeight, 0);
    out[0] = 'B';
    out[1] = 'M';
    putSpriteWord(out, 2, static_cast<uint32_t>(out.size()), 4);
    putSpriteWord(out, 10, static_cast<uint32_t>(pixelOffset), 4);
    putSpriteWord(out, 14, 40, 4);
    putSpriteWord(out, 18, kPageWidth, 4);
    putSpriteWord(out, 22, kPageHeight, 4);
    putSpriteWord(out, 26, 1, 2);
    putSpriteWord(out, 28, 4, 2);
    putSpriteWord(out, 34, static_cast<uint32_t>(rowBytes * kPageHeight), 4);
    putSpriteWord(out, 46, kWalkerColours, 4);
    for (size_t i = 0; i < kWalkerPalette.size(); ++i) {
        out[kInfoEnd + 4 * i] = static_cast<uint8_t>(kWalkerPalette[i]);
        out[kInfoEnd + 4 * i + 1] = static_cast<uint8_t>(kWalkerPalette[i] >> 8);
        out[kInfoEnd + 4 * i + 2] = static_cast<uint8_t>(kWalkerPalette[i] >> 16);
    }
    for (int row = 0; row < kPageHeight; ++row) {
        const int y = kPageHeight - 1 - row;
        for (int x = 0; x < kPageWidth; x += 2) {
            out[pixelOffset + rowBytes * row + x / 2] = static_cast<uint8_t>(page[y][x] << 4 | page[y][x + 1]);
        }
    }
    return out;
}

}  // namespace

bool writeFieldSpriteDemoData(const fs::path& root, std::string* error) {
    const IndexPage page = walkerPage();
    const fs::path chara = root / "Game/chara";
    // The short parameters file of a party sprite: six bytes, all 0 here.
    return writeDemoBytes(chara / "cell/c000.cel", walkerCels(), error) &&
           writeDemoBytes(chara / "png/c000_0.png", walkerPng(page), error) &&
           writeDemoBytes(chara / "bmp/c000_0.bmp", walkerBitmap(page), error) &&
           writeDemoBytes(chara / "dat/c000.dat", SpriteBytes(6, 0), error);
}
