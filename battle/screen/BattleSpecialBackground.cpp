// The special full-screen background: a 256 x 256 index picture built from
// a tile map, six pages of console tiles and a 48-colour set, which the
// field draw then shows as scanline strips.
#include <cstdlib>
#include <new>
#include <vector>

#include "battle/screen/BattleScreen.h"
#include "core/files/FileAccess.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "engine/renderer/Texture2D.h"

namespace {

// The two path patterns below take a number through snprintf: the mode for the tile map, the page
// number for a cg file.
constexpr const char* kLassColourPath = "Game/lass/LassScreenColor.bin";
constexpr const char* kLassTileMapPath = "Game/lass/LassScreenVec_000%d.dat";
constexpr const char* kLassPagePath = "Game/field/map_bin/cg%d.bin";
constexpr int kLassFirstMode = 1;
constexpr int kLassLastMode = 5;
constexpr int kLassSameAsMode4 = 5;   // mode 5 shows mode 4's picture
constexpr int kLassPages = 6;
constexpr int kLassNoPage = 255;
// A page is 64 pixel rows of 64 bytes, which makes 8 rows of 16 tiles: 128 tiles.
constexpr size_t kLassPageBytes = 4096;
constexpr size_t kLassPageHeader = 4;  // cg files start with a 4-byte header
constexpr int kLassColours = 48;
constexpr int kLassFirstColour = 32;   // background colours 32-79 of the banks
constexpr int kLassSourceBank = 0;
constexpr int kLassWorkBank = 1;
constexpr int kLassMapSide = 32;       // tile-map entries across and down
constexpr int kLassPictureSide = 256;
constexpr int kLassTileSide = 8;
constexpr int kLassPictureBytesPerRow = 64;  // two 4-bit pixels a byte, 128 pixels a row
// Six pages of 128 tiles are 768 tiles, so map numbers 0x100 to 0x3FF cover the pages exactly.
constexpr int kLassTileBase = 0x100;   // tile numbers start at 0x100 in the map
constexpr int kLassTileMask = 0x3FF;
constexpr int kLassTileColumns = 16;
constexpr int kLassTileFlipX = 0x4000;
constexpr int kLassTileFlipY = 0x8000;

struct LassMode {
    // A set takes 96 bytes, 48 colours of two bytes, hence the steps of 96 in the table.
    int colourOffset;  // bytes into the colour file
    // Slot p holds the map's tiles from 0x100 + 128 * p on, so the last slot answers for 0x380 to
    // 0x3FF. A slot without a page stays zero and its tiles come out transparent.
    int pages[kLassPages];
};

// Indexed by special background mode 0-4.
constexpr LassMode kLassLassModes[] = {
    {0, {109, 91, 93, 94, kLassNoPage, 180}},
    {96, {118, 119, 120, 121, kLassNoPage, 180}},
    {192, {34, 35, 36, 38, kLassNoPage, 180}},
    {288, {126, 130, 131, 133, kLassNoPage, 180}},
    {384, {74, 75, 76, 77, kLassNoPage, 180}},
};

// The buffer from readFile is copied and then freed here. An unreadable file gives an empty
// vector, which the callers treat as zeros, not as an error.
std::vector<uint8_t> lassReadLassFile(const char* path) {
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    std::vector<uint8_t> out;
    if (bytes != nullptr) out.assign(bytes, bytes + size);
    std::free(bytes);
    return out;
}

// Reads a little-endian word. Past the end it gives 0, so a short tile map is filled up with entry
// 0, a transparent tile.
uint16_t lassWordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    if (offset + 2 > bytes.size()) return 0;
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

// Column and row must lie in 0-31: reads from the pages are checked against pageBytes, but writes
// to the picture are not.
void BattleScreen::blitSpecialTile(const uint8_t* pages, size_t pageBytes, uint16_t entry, int column, int row,
                                   cocos2d::Color4B* picture) {
    // Entry 0x105 gives tile 5. Entry 0 wraps round to 0x300, row 48, whose first byte is 48 * 8 *
    // 64 = 24576, just past the six pages.
    const int t = ((entry & kLassTileMask) - kLassTileBase) & kLassTileMask;
    const int tileRow = t >> 4;
    const int tileColumn = t & (kLassTileColumns - 1);
    const int palette = (entry >> 10) & 7;
    const bool flipX = (entry & kLassTileFlipX) != 0;
    const bool flipY = (entry & kLassTileFlipY) != 0;
    for (int y = 0; y < kLassTileSide; ++y) {
        for (int x = 0; x < kLassTileSide; ++x) {
            const int sx = flipX ? kLassTileSide - 1 - x : x;
            const int sy = flipY ? kLassTileSide - 1 - y : y;
            // Entry 0x4111 is tile 0x11, row 1 and column 1, flipped across. Its top left pixel
            // has sx = 7, so the byte is 8 * 64 + 15 / 2 = 519, and the odd sx picks the low four
            // bits.
            const size_t at = static_cast<size_t>((tileRow * kLassTileSide + sy) * kLassPictureBytesPerRow +
                                                  (tileColumn * kLassTileSide + sx) / 2);
            // Tiles below 0x100 name rows the pages do not hold: transparent.
            int v = 0;
            if (at < pageBytes) v = (sx & 1) == 0 ? pages[at] >> 4 : pages[at] & 0x0F;
            cocos2d::Color4B& out = picture[(row * kLassTileSide + y) * kLassPictureSide + column * kLassTileSide + x];
            // The red channel carries the colour index: palette 2 with pixel 5 is 37, the set's
            // sixth colour. Pixel 0 gives index 0 whatever the palette, so one index marks every
            // transparent pixel.
            out = cocos2d::Color4B(static_cast<GLubyte>(v != 0 ? palette * 16 + v : 0), 0, 0, 0);
        }
    }
}

void BattleScreen::buildLassScreen() {
    int mode = specialRequest;
    // The request is used up before it is checked, so a bad one is not tried again; it leaves the
    // current texture and specialActive as they were.
    specialRequest = -1;
    // No page list exists outside modes 1-5: such a request builds nothing.
    if (mode < kLassFirstMode || mode > kLassLastMode) return;
    // This comes before every lookup, so mode 5 takes its colours, pages and tile map from mode 4;
    // the table has no row 5.
    if (mode == kLassSameAsMode4) mode = 4;
    const LassMode& set = kLassLassModes[mode];
    // Drops the reference kept by the previous build. The null pointer also lets the last line
    // tell a failed build from a good one.
    if (specialTexture != nullptr) {
        specialTexture->release();
        specialTexture = nullptr;
    }

    const std::vector<uint8_t> colours = lassReadLassFile(kLassColourPath);
    if (gameWork != nullptr) {
        CommonData& common = gameWork->commonData;
        for (int i = 0; i < kLassColours; ++i) {
            int r = 0;
            int g = 0;
            int b = 0;
            bgr555ToRgb(lassWordAt(colours, static_cast<size_t>(set.colourOffset + 2 * i)), r, g, b);
            const cocos2d::Color4B c(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b), 255);
            common.paletteBanks[kLassSourceBank][kLassFirstColour + i] = c;
            common.paletteBanks[kLassWorkBank][kLassFirstColour + i] = c;
        }
    }

    std::vector<uint8_t> pages(kLassPages * kLassPageBytes, 0);
    for (int p = 0; p < kLassPages; ++p) {
        if (set.pages[p] == kLassNoPage) continue;
        char path[64];
        std::snprintf(path, sizeof(path), kLassPagePath, set.pages[p]);
        const std::vector<uint8_t> page = lassReadLassFile(path);
        const size_t skip = page.size() >= kLassPageHeader ? kLassPageHeader : 0;
        // Bytes missing from a short file stay zero, and anything beyond 4096 bytes after the
        // header is ignored.
        for (size_t i = 0; i < kLassPageBytes && skip + i < page.size(); ++i) pages[p * kLassPageBytes + i] = page[skip + i];
    }

    char mapPath[64];
    std::snprintf(mapPath, sizeof(mapPath), kLassTileMapPath, mode);
    const std::vector<uint8_t> tileMap = lassReadLassFile(mapPath);
    std::vector<cocos2d::Color4B> picture(static_cast<size_t>(kLassPictureSide * kLassPictureSide));
    for (int r = 0; r < kLassMapSide; ++r) {
        for (int c = 0; c < kLassMapSide; ++c) {
            blitSpecialTile(pages.data(), pages.size(), lassWordAt(tileMap, static_cast<size_t>(2 * (r * kLassMapSide + c))), c,
                            r, picture.data());
        }
    }

    auto* texture = new (std::nothrow) cocos2d::Texture2D();
    if (texture != nullptr &&
        texture->initWithData(picture.data(), static_cast<ssize_t>(picture.size() * sizeof(cocos2d::Color4B)),
                              cocos2d::Texture2D::PixelFormat::RGBA8888, kLassPictureSide, kLassPictureSide,
                              cocos2d::Size(static_cast<float>(kLassPictureSide), static_cast<float>(kLassPictureSide)))) {
        // The pixels are indexes, so they must not be blended: halfway between 37 and 53 lies 45,
        // an unrelated colour.
        texture->setAliasTexParameters();
        texture->autorelease();
        // This reference outlives the autorelease pool and is the one the next build releases.
        texture->retain();
        specialTexture = texture;
    } else {
        delete texture;
    }
    // Strips drawn from a missing picture would sample nothing: without a
    // texture the special background stays off.
    specialActive = specialTexture != nullptr ? 1 : 0;
}
