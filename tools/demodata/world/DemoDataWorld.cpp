// The world map group of the demo data: world 0 (map 496) as the world load
// reads it, an island in a calm sea with one road between two places. Tile
// graphics, palette, chip set, layout, the high-resolution chip pictures,
// the weather pictures, the minimap marks, the age name, the places' names,
// the labels of the world's buttons and the world header.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/MsgData.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/world/DemoWorldIsland.h"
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
constexpr int kLayoutColumns = 96;
constexpr int kLayoutRows = 64;

// Tiles of bank 0 (one colour pair each) and the chips built from them:
// layer 1 is sea everywhere (the open sea, the shore chip under the
// island, which the tile attributes let the party walk on, and the event
// ground under the places and the waymark); layer 0 holds grass, road and
// the two places. No quarter carries the priority bit (which would draw it
// over the party's figures): the party stands on a place to enter it, and
// is seen whole there.
enum DemoWorldTile { kTileSea = 1, kTileGrass = 2, kTileRoad = 3, kTilePlace = 4, kDemoTiles = 5 };
enum DemoWorldChip { kChipEmpty = 0, kChipSea = 1, kChipShore = 2, kChipGrass = 1, kChipRoad = 2, kChipPlace = 3 };
constexpr int kLayerOneChips = demoworld::kEventGroundChip;
// Colour pairs (light, dark) of the tiles in palette 0.
constexpr int kTileColours[kDemoTiles][2] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}, {7, 8}};
// BGR555 colours 1-8: two blues, two greens, two sands, roof red and wall white.
constexpr uint16_t kWorldColours[] = {0x0000, 0x5D04, 0x4C82, 0x0B44, 0x0663, 0x2B5B, 0x1E96, 0x083B, 0x6F7B};
constexpr int kPaletteCount = 16;

// The island: an ellipse round the map's middle; the road runs between the
// two places (DemoWorldIsland.h).
constexpr int kIslandCentreX = 48;
constexpr int kIslandCentreY = 32;
constexpr int kIslandRadiusX = 20;
constexpr int kIslandRadiusY = 12;
constexpr int kRoadRow = demoworld::kRoadRow;
constexpr int kWestPlace = demoworld::kWestPlaceColumn;
constexpr int kEastPlace = demoworld::kEastPlaceColumn;

bool isEventGround(int r, int c) {
    return (r == kRoadRow && (c == kWestPlace || c == kEastPlace)) ||
           (r == demoworld::kWaymarkRow && c == demoworld::kWaymarkColumn);
}

// The 4-bit pixel (x, y) of a tile: a light field with a dark diagonal grain.
int worldTilePixel(int tile, int x, int y) { return kTileColours[tile][(x + y) % 4 == 0 ? 1 : 0]; }

Bytes bankZero() {
    Bytes out = {0, 0};
    putWorldWord(out, 8);  // one line of tiles: 8 lines of 64 bytes
    Bytes lines(8 * 64, 0);
    for (int tile = 1; tile < kDemoTiles; ++tile) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; x += 2) {
                lines[static_cast<size_t>(y * 64 + tile * 4 + x / 2)] =
                    static_cast<uint8_t>(worldTilePixel(tile, x, y) << 4 | worldTilePixel(tile, x + 1, y));
            }
        }
    }
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

Bytes worldPalette() {
    Bytes out;
    putWorldWord(out, kPaletteCount);
    for (int i = 0; i < kPaletteCount; ++i) {
        putWorldWord(out, i < static_cast<int>(std::size(kWorldColours)) ? kWorldColours[i] : 0);
    }
    return out;
}

// Chip set: 2 layers x 256 chips x four tile words (palette 0, no flags).
Bytes chipSet() {
    Bytes out;
    auto chip = [&out](uint32_t tile) {
        for (int quarter = 0; quarter < 4; ++quarter) putWorldWord(out, tile);
    };
    const DemoWorldTile layerZero[] = {kTileGrass, kTileRoad, kTilePlace};
    for (int layer = 0; layer < 2; ++layer) {
        for (int n = 0; n < 256; ++n) {
            if (n == 0) {
                chip(0);
            } else if (layer == 1 && n <= kLayerOneChips) {
                chip(kTileSea);
            } else if (layer == 0 && n <= kChipPlace) {
                chip(layerZero[n - 1]);
            } else {
                chip(0);
            }
        }
    }
    return out;
}

Bytes layout() {
    Bytes out(static_cast<size_t>(2 * kLayoutRows * kLayoutColumns), 0);
    for (int r = 0; r < kLayoutRows; ++r) {
        for (int c = 0; c < kLayoutColumns; ++c) {
            const int dx = (c - kIslandCentreX) * kIslandRadiusY;
            const int dy = (r - kIslandCentreY) * kIslandRadiusX;
            const bool island = dx * dx + dy * dy <= kIslandRadiusX * kIslandRadiusX * kIslandRadiusY * kIslandRadiusY;
            uint8_t chip = island ? kChipGrass : kChipEmpty;
            if (r == kRoadRow && c > kWestPlace && c < kEastPlace) chip = kChipRoad;
            if (r == kRoadRow && (c == kWestPlace || c == kEastPlace)) chip = kChipPlace;
            out[static_cast<size_t>(r * kLayoutColumns + c)] = chip;
            uint8_t ground = island ? kChipShore : kChipSea;
            if (island && isEventGround(r, c)) ground = demoworld::kEventGroundChip;
            out[static_cast<size_t>((kLayoutRows + r) * kLayoutColumns + c)] = ground;
        }
    }
    return out;
}

// The RGBA of a BGR555 colour.
void putRgba(std::vector<uint8_t>& px, size_t at, uint16_t bgr) {
    px[at] = static_cast<uint8_t>((bgr & 0x1F) * 255 / 31);
    px[at + 1] = static_cast<uint8_t>((bgr >> 5 & 0x1F) * 255 / 31);
    px[at + 2] = static_cast<uint8_t>((bgr >> 10 & 0x1F) * 255 / 31);
    px[at + 3] = 255;
}

// A chip picture: 16 x 16 chips of 32 x 32 pixels (twice the console's
// resolution); the chips of the layer drawn from their tiles' colours.
Bytes chipPicture(int layer) {
    constexpr int kSide = 512;
    std::vector<uint8_t> px(static_cast<size_t>(kSide * kSide * 4), 0);
    const DemoWorldTile tiles[2][4] = {{kTileGrass, kTileRoad, kTilePlace, kTileSea}, {kTileSea, kTileSea, kTileSea, kTileSea}};
    const int chips = layer == 0 ? 3 : kLayerOneChips;
    for (int n = 1; n <= chips; ++n) {
        const int tile = tiles[layer][n - 1];
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int colour = worldTilePixel(tile, x / 2 % 8, y / 2 % 8);
                putRgba(px, (static_cast<size_t>(y) * kSide + n * 32 + x) * 4, kWorldColours[colour]);
            }
        }
    }
    return encodeRgbaPng(kSide, kSide, px);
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

// The minimap marks: 8 x 8-point cells, the player's at x 8, the vehicle's at 16.
Bytes markPicture() {
    std::vector<uint8_t> px(static_cast<size_t>(48 * 16 * 4), 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 48; ++x) putRgba(px, (static_cast<size_t>(y) * 48 + x) * 4, x < 32 ? 0x001F : 0x7C00);
    }
    return encodeRgbaPng(48, 16, px);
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
    ok = ok && writeDemoBytes(world / "Map/Map_0000.dat", layout(), error);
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
