#include "tools/demodata/field/DemoFieldMap.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"

namespace fs = std::filesystem;

namespace demofield {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kNoThirdLayer = 255;
constexpr int kNoBackgroundAnimation = 0;
constexpr int kNoMapFlags = 0;
constexpr uint8_t kNoWindow = 0x80;  // window-left byte: the whole map scrolls
constexpr uint8_t kNoSheet = 255;
constexpr int kGraphicsSetSlots = 8;
constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 64;
constexpr int kChipTableChips = 512;
constexpr int kChipQuarters = 4;
constexpr int kTopQuarters = 2;          // quarters 0 and 1 are the chip's upper half
constexpr int kPaletteColours = 256;
constexpr int kPageCells = 16;           // a chip page is 16 x 16 chips
constexpr int kPageCell = 2 * kChipSide;  // drawn at twice their size
constexpr int kSizeUnit = 16;

void putWord(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

bool validSide(int chips) { return chips >= kSizeUnit && chips <= 4 * kSizeUnit && chips % kSizeUnit == 0; }

// Two bits per side: (code + 1) x 16 chips.
uint8_t sizeCode(int chips) { return static_cast<uint8_t>(chips / kSizeUnit - 1); }

Bytes mapInfo(const DemoFieldMap& m) {
    Bytes out;
    // music, graphics set, chip table, third layer (none), palette, palette
    // animation set, layer table, background animation, script, map flags
    for (int value : {m.music, m.set, m.set, kNoThirdLayer, m.set, m.paletteAnimation, m.set, kNoBackgroundAnimation,
                      m.map, kNoMapFlags}) {
        putWord(out, static_cast<uint32_t>(value));
    }
    out.insert(out.end(), {kNoWindow, 0, 0, 0});
    return out;
}

// Two layers of the map's size (layer 1 empty), no third layer, no
// auto-scroll; then the attribute triples, one per cell: walking level in C.
Bytes layerTable(const DemoFieldMap& m) {
    const uint8_t sizes = static_cast<uint8_t>(sizeCode(m.width) | sizeCode(m.height) << 2 | sizeCode(m.width) << 4 |
                                               sizeCode(m.height) << 6);
    Bytes out{sizes, 0x00, 0, 0, 0, 0};
    out.insert(out.end(), m.layer0.begin(), m.layer0.end());
    out.insert(out.end(), m.layer0.size(), 0);
    for (uint8_t level : m.levels) out.insert(out.end(), {0, 0, level});
    return out;
}

// The extension grids: a byte width and height, four grids of 1-based chip
// numbers (the overlay's front and back, layer 0 and layer 1), then a zero
// word, no extension layer. Layer 0's grid holds the chips beyond the map's
// sides, and the overlay's front grid those of them whose tops the map draws
// over the people, so that the map's overlay meets the same chip at its
// edge and shows no seam there; the cells over the map itself stay empty,
// so the map's own chips show there.
Bytes extensionGrids(const DemoFieldMap& m) {
    const int width = m.width + 2 * kBeyondColumns;
    Bytes out{static_cast<uint8_t>(width), static_cast<uint8_t>(m.height)};
    enum Grid { kOverlayFront, kOverlayBack, kLayer0, kLayer1, kGrids };
    for (int grid = 0; grid < kGrids; ++grid) {
        for (int row = 0; row < m.height; ++row) {
            for (int cell = 0; cell < width; ++cell) {
                const int column = cell - kBeyondColumns;
                const bool outside = column < 0 || column >= m.width;
                int chip = outside && m.beyond ? m.beyond(column, row) : 0;
                const bool high = std::find(m.highChips.begin(), m.highChips.end(), chip) != m.highChips.end();
                if (grid != kLayer0 && !(grid == kOverlayFront && high)) chip = 0;
                putWord(out, chip > 0 ? static_cast<uint32_t>(chip + 1) : 0);
            }
        }
    }
    putWord(out, 0);
    return out;
}

// The map's sheet in slot 0, no other sheet, no animation.
Bytes graphicsSet(const DemoFieldMap& m) {
    Bytes out(kGraphicsSetSlots, kNoSheet);
    out[0] = static_cast<uint8_t>(m.set);
    return out;
}

// 128 x 64 pixels; the tile of chip t at column 8t of the top row.
Bytes graphicsSheet(const DemoFieldMap& m) {
    Bytes out;
    putWord(out, kSheetWidth);
    putWord(out, kSheetHeight);
    auto at = [&](int x, int y) {
        const int chip = x / kSheetTileSide;
        return y < kSheetTileSide && chip > 0 && chip < m.chips ? m.tilePixel(chip, x % kSheetTileSide, y) : 0;
    };
    for (int y = 0; y < kSheetHeight; ++y) {
        for (int x = 0; x < kSheetWidth; x += 2) out.push_back(static_cast<uint8_t>(at(x, y) << 4 | at(x + 1, y)));
    }
    return out;
}

// Each chip repeats its tile in the map's palette row; a high chip's upper
// quarters are drawn over the people.
Bytes chipTable(const DemoFieldMap& m) {
    Bytes out;
    for (int chip = 0; chip < kChipTableChips; ++chip) {
        const bool used = chip > 0 && chip < m.chips;
        const bool high = std::find(m.highChips.begin(), m.highChips.end(), chip) != m.highChips.end();
        for (int quarter = 0; quarter < kChipQuarters; ++quarter) {
            putWord(out, used ? static_cast<uint32_t>(m.paletteRow << 12 | chip) : 0);
            out.push_back(high && quarter < kTopQuarters ? 1 : 0);
        }
    }
    return out;
}

// Stage priorities of the four layer entries (third layer, high quarters,
// layer 0, layer 1): 3 is drawn first, 0 last; the low sprites go just
// before priority 1 and the high sprites just after it, so people walk over
// the floor and under the wall tops and the weather.
Bytes layerPriorities() { return {0, 1, 2, 3}; }

Bytes palette(const DemoFieldMap& m) {
    Bytes out;
    putWord(out, kPaletteColours);
    for (int i = 0; i < kPaletteColours; ++i) {
        const int row = i / kPaletteRowColours;
        const DemoColour c = row == m.paletteRow ? m.colours[static_cast<size_t>(i % kPaletteRowColours)] : DemoColour{};
        putWord(out, static_cast<uint32_t>(c[0] | c[1] << 5 | c[2] << 10));
    }
    return out;
}

// A chip picture page: a 16 x 16 grid of 32 x 32-pixel cells, the chips of
// page 0 in the palette's colours; page 1 is clear.
Bytes mapchipPage(const DemoFieldMap& m, int page) {
    constexpr int kSide = kPageCells * kPageCell;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int chip = 1; page == 0 && chip < m.chips; ++chip) {
        for (int y = 0; y < kPageCell; ++y) {
            for (int x = 0; x < kPageCell; ++x) {
                const int v = m.tilePixel(chip, (x / 2) % kSheetTileSide, (y / 2) % kSheetTileSide);
                if (v == 0) continue;
                const DemoColour& c = m.colours[static_cast<size_t>(v)];
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(chip * kPageCell + x)) * 4];
                for (size_t k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(c[k] * 255 / 31);
                p[3] = 255;
            }
        }
    }
    return encodeRgbaPng(kSide, kSide, rgba);
}

bool consistent(const DemoFieldMap& m, std::string* error) {
    const size_t cells = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
    const bool ok = validSide(m.width) && validSide(m.height) && m.layer0.size() == cells && m.levels.size() == cells &&
                    m.chips > 0 && m.chips <= kMaxSheetTiles && m.tilePixel != nullptr && m.paletteRow >= 0 &&
                    m.paletteRow < kPaletteColours / kPaletteRowColours;
    if (!ok && error != nullptr) *error = "demo field map " + std::to_string(m.map) + ": inconsistent table";
    return ok;
}

}  // namespace

bool writeDemoFieldMap(const fs::path& root, const DemoFieldMap& m, std::string* error) {
    if (!consistent(m, error)) return false;
    const fs::path field = root / "Game/field";
    const std::string set = std::to_string(m.set);
    char table[32];
    std::snprintf(table, sizeof table, "%04d.dat", m.set);
    const std::pair<fs::path, Bytes> files[] = {
        {field / "Mapinfo" / ("mapinfo_" + std::to_string(m.map) + ".dat"), mapInfo(m)},
        {field / "MapTable" / ("MapTable_" + std::string(table)), layerTable(m)},
        {field / "mapext_bin" / ("mapext_" + std::to_string(m.map) + ".bin"), extensionGrids(m)},
        {field / "BGSetTable" / ("bgsettable_" + set + ".dat"), graphicsSet(m)},
        {field / "map_bin" / ("cg" + set + ".bin"), graphicsSheet(m)},
        {field / "ChipTable" / ("ChipTable_" + std::string(table)), chipTable(m)},
        {field / "PrioMap" / ("PrioMap" + std::to_string(m.map) + ".dat"), layerPriorities()},
        {field / "palette_bin" / ("plt" + set + ".bin"), palette(m)},
        {field / "mapchip" / ("mapchip_" + set + "_" + set + "_0.png"), mapchipPage(m, 0)},
        {field / "mapchip" / ("mapchip_" + set + "_" + set + "_1.png"), mapchipPage(m, 1)},
    };
    for (const auto& [path, bytes] : files) {
        if (!writeDemoBytes(path, bytes, error)) return false;
    }
    return true;
}

void setFlameColours(DemoFieldMap& map) {
    for (int i = 0; i < kFlameColours; ++i) map.colours[static_cast<size_t>(kFlameFirst + i)] = {31, 12 + 3 * i, 2 * i};
}

void fillLayer0(DemoFieldMap& map, const std::function<int(int column, int row)>& chipAt,
                const std::function<uint8_t(int column, int row, int chip)>& levelOf) {
    map.layer0.clear();
    map.levels.clear();
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const int chip = chipAt(column, row);
            map.layer0.push_back(static_cast<uint8_t>(chip));
            map.levels.push_back(levelOf(column, row, chip));
        }
    }
}

}  // namespace demofield
