// The world map group of the demo data: world 0 (map 496) as the world load
// reads it, an island in a calm sea with one road between two places
// (DemoWorldLayout.cpp), drawn in the chips of DemoWorldChips.cpp. Tile
// graphics, palette, chip set, layout, the high-resolution chip pictures,
// the weather pictures, the minimap marks, the age name, the places' names,
// the labels of the world's buttons and the world header.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "tools/demodata/world/DemoWorldLayout.h"
#include "world/WorldStartAddresses.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void putWorldWord(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// World 0's files: banks 0-6, palette 4, chip set 0, layout 0, weather
// picture 0 (the file-set table's row 0).
constexpr int kDemoWorldBanks = 7;
constexpr int kDemoWorldPalette = 4;
constexpr int kDemoWorldChipSet = 0;
constexpr int kDemoWorldLayout = 0;
constexpr int kDemoWeatherPicture = 0;

// Every chip's 16-pixel drawing (DemoWorldChips.h) is cut into its four
// 8 x 8 quarters, each a tile of bank 0 of its own: the land chips' from
// tile 0 (chip n's at 4n), the sea's after them. All are drawn in palette 0, and no quarter
// carries the priority bit (which would draw it over the party's figures):
// the party stands on a place to enter it, and is seen whole there.
constexpr int kQuarters = 4;
constexpr int kTilePixels = demoworld::kChipPixels / 2;
constexpr int kTilesPerLine = 16;  // a bank line is 128 pixels wide
constexpr int kBankLineBytes = 64;
constexpr int kBankLines = 64;
constexpr int kSeaArt = demoworld::kLandChips;
constexpr int kTiles = kQuarters * (kSeaArt + 1);
constexpr int kTileLines = (kTiles + kTilesPerLine - 1) / kTilesPerLine * kTilePixels;
static_assert(kTileLines <= kBankLines, "the chips' tiles fit in bank 0");
constexpr int kChipSetChips = 256;

// The colour of pixel (x, y) of drawing `art`: a land chip's, or the sea's.
int artPixel(int art, int x, int y) {
    return art == kSeaArt ? demoworld::seaChipPixel(x, y) : demoworld::landChipPixel(art, x, y);
}

Bytes bankZero() {
    Bytes out = {0, 0};
    putWorldWord(out, kTileLines);
    Bytes lines(static_cast<size_t>(kTileLines * kBankLineBytes), 0);
    for (int tile = 0; tile < kTiles; ++tile) {
        const int art = tile / kQuarters;
        const int left = tile % kQuarters % 2 * kTilePixels;
        const int top = tile % kQuarters / 2 * kTilePixels;
        for (int y = 0; y < kTilePixels; ++y) {
            const int line = tile / kTilesPerLine * kTilePixels + y;
            for (int x = 0; x < kTilePixels; x += 2) {
                lines[static_cast<size_t>(line * kBankLineBytes + tile % kTilesPerLine * kTilePixels / 2 + x / 2)] =
                    static_cast<uint8_t>(artPixel(art, left + x, top + y) << 4 | artPixel(art, left + x + 1, top + y));
            }
        }
    }
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

Bytes worldPalette() {
    Bytes out;
    putWorldWord(out, demoworld::kWorldColourCount);
    for (uint16_t colour : demoworld::kWorldColours) putWorldWord(out, colour);
    return out;
}

// The drawing a layer's chip n shows: layer 0's land chips their own, layer
// 1's three chips the sea; -1 for none.
int chipArt(int layer, int n) {
    if (n <= 0) return -1;
    if (layer == 0) return n < demoworld::kLandChips ? n : -1;
    return n <= demoworld::kSeaChips ? kSeaArt : -1;
}

// Chip set: 2 layers x 256 chips x four tile words (palette 0, no flags).
Bytes chipSet() {
    Bytes out;
    for (int layer = 0; layer < 2; ++layer) {
        for (int n = 0; n < kChipSetChips; ++n) {
            const int art = chipArt(layer, n);
            for (int quarter = 0; quarter < kQuarters; ++quarter) {
                putWorldWord(out, art < 0 ? 0 : static_cast<uint32_t>(art * kQuarters + quarter));
            }
        }
    }
    return out;
}

// The colour of a BGR555 word, each channel rounded to the nearest byte as
// the world's palette load rounds it.
uint8_t channelByte(int channel) {
    constexpr int kChannelMax = 0x1F;
    return static_cast<uint8_t>((channel * 255 + kChannelMax / 2) / kChannelMax);
}

DemoColour bgrColour(uint16_t bgr) {
    constexpr int kChannelMask = 0x1F;
    return {channelByte(bgr & kChannelMask), channelByte(bgr >> 5 & kChannelMask), channelByte(bgr >> 10 & kChannelMask),
            255};
}

// A chip picture: 16 x 16 cells of 32 x 32 pixels (twice the console's
// resolution), each chip of the layer in its cell, every pixel of the chip
// drawn two by two.
constexpr int kPictureSide = 512;
constexpr int kPictureCells = 16;
constexpr int kPictureScale = 2;
constexpr int kPictureCell = kPictureScale * demoworld::kChipPixels;

Bytes chipPicture(int layer) {
    DemoCanvas picture(kPictureSide, kPictureSide);
    for (int n = 1; n < kChipSetChips; ++n) {
        const int art = chipArt(layer, n);
        if (art < 0) continue;
        const int left = n % kPictureCells * kPictureCell;
        const int top = n / kPictureCells * kPictureCell;
        for (int y = 0; y < kPictureCell; ++y) {
            for (int x = 0; x < kPictureCell; ++x) {
                const int colour = artPixel(art, x / kPictureScale, y / kPictureScale);
                if (colour != 0) picture.put(left + x, top + y, bgrColour(demoworld::kWorldColours[colour]));
            }
        }
    }
    return picture.png();
}

// A weather picture: scattered pale specks on a clear ground.
Bytes weatherPicture(int seed) {
    constexpr int kSide = 512;
    std::vector<uint8_t> px(static_cast<size_t>(kSide * kSide * 4), 0);
    for (int i = 0; i < 400; ++i) {
        const int x = (i * 97 + seed * 31) % kSide;
        const int y = (i * 53 + seed * 17) % kSide;
        for (int k = 0; k < 4; ++k) {
            const size_t at = (static_cast<size_t>(y + k / 2) % kSide * kSide + (x + k % 2) % kSide) * 4;
            px[at] = px[at + 1] = px[at + 2] = 240;
            px[at + 3] = 200;
        }
    }
    return encodeRgbaPng(kSide, kSide, px);
}

// The minimap marks: 8 x 8-point cells, the player's at x 8 in red, the
// vehicle's at 16 in blue.
constexpr uint16_t kPlayerMarkColour = 0x001F;
constexpr uint16_t kVehicleMarkColour = 0x7C00;

Bytes markPicture() {
    constexpr int kMarkCell = 16;
    DemoCanvas marks(3 * kMarkCell, kMarkCell);
    marks.fill(kMarkCell, 0, kMarkCell, kMarkCell, bgrColour(kPlayerMarkColour));
    marks.fill(2 * kMarkCell, 0, kMarkCell, kMarkCell, bgrColour(kVehicleMarkColour));
    return marks.png();
}

// The world headers' bank, "Game/common/bankc6.bin", which every world start
// copies to image 0x40000 (console bank 4): the header table at bank offset
// 0xFD00 gives each world map (496-503) the offset of its header, and the
// one header after the table names world 0's file set throughout (Id, SeId,
// event table and event script 0, every cg bank 0). Without the file a world
// read its header out of whatever an earlier scene (the ending's special
// event) had left in that bank, and found files the demo does not have.
constexpr uint32_t kHeaderBankBase = 0x40000;
constexpr uint32_t kHeaderTableOffset = worldstart::kHeaderTable - kHeaderBankBase;
constexpr uint32_t kWorldMaps = 8;
constexpr uint32_t kWorldHeaderOffset = kHeaderTableOffset + 2 * kWorldMaps;
constexpr size_t kWorldHeaderSize = 32;

Bytes headerBank() {
    Bytes out(kHeaderTableOffset, 0);
    for (uint32_t map = 0; map < kWorldMaps; ++map) putWorldWord(out, kWorldHeaderOffset);
    out.resize(out.size() + kWorldHeaderSize, 0);
    return out;
}

// The age names and the place names: message slot 70 ("w_map"), line 106
// for world 0's age, the places' numbers for their names.
constexpr int kAgeNameSlot = 70;
constexpr size_t kWorldZeroAgeLine = 106;
// The world's button labels in message file "menu" (slot 35): the carrier's
// destination button at the top left and the map button at the bottom
// right (the menu button's line 174 is the field group's).
constexpr int kWorldMenuSlot = 35;
constexpr size_t kCarrierButtonLine = 175;
constexpr size_t kMapButtonLine = 176;

}  // namespace

bool writeWorldDemoData(const fs::path& root, std::string* error) {
    const fs::path world = root / "Game/world";
    bool ok = writeDemoBytes(world / "map_bin/cg0.bin", bankZero(), error);
    for (int bank = 1; bank < kDemoWorldBanks && ok; ++bank) {
        ok = writeDemoBytes(world / ("map_bin/cg" + std::to_string(bank) + ".bin"), Bytes{0, 0, 0, 0}, error);
    }
    ok = ok && writeDemoBytes(world / ("plt_bin/plt" + std::to_string(kDemoWorldPalette) + ".bin"), worldPalette(), error);
    ok = ok && writeDemoBytes(world / "colanim_bin/0_colanim.bin", Bytes(16, 0), error);
    ok = ok && writeDemoBytes(world / "Chip/Chip_0000.dat", chipSet(), error);
    ok = ok && writeDemoBytes(world / "Map/Map_0000.dat", demoworld::islandLayout(), error);
    for (int layer = 0; layer < 2 && ok; ++layer) {
        const std::string name = "worldchip_" + std::to_string(kDemoWorldChipSet) + "_" +
                                 std::to_string(kDemoWorldPalette) + "_" + std::to_string(layer) + ".png";
        ok = writeDemoBytes(world / name, chipPicture(layer), error);
    }
    for (int half = 2; half <= 3 && ok; ++half) {
        const std::string name =
            "worldchipScr3_" + std::to_string(kDemoWeatherPicture) + "_" + std::to_string(half) + ".png";
        ok = writeDemoBytes(world / name, weatherPicture(half), error);
    }
    ok = ok && writeDemoBytes(root / "Game/common/minimap_mark.png", markPicture(), error);
    ok = ok && writeDemoBytes(root / "Game/common/bankc6.bin", headerBank(), error);
    static_assert(kDemoWorldLayout == 0 && kDemoWorldChipSet == 0, "the file names above are of set 0");
    return ok && forEachDemoLanguage(root, [error](const fs::path& localize, int) {
               return setDemoMessageLines(localize / MsgData::fileNameOfSlot(kAgeNameSlot),
                                          {{demoworld::kWestPlaceNumber, demoworld::kWestPlaceName},
                                           {demoworld::kEastPlaceNumber, demoworld::kEastPlaceName},
                                           {kWorldZeroAgeLine, "Age of Lanterns"}},
                                          error) &&
                      setDemoMessageLines(localize / MsgData::fileNameOfSlot(kWorldMenuSlot),
                                          {{kCarrierButtonLine, "Travel"}, {kMapButtonLine, "Map"}}, error);
           });
}
