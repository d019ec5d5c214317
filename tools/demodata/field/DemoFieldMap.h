// A demo field map as a table: its number, size, chips, palette row, layers,
// walking levels and what lies beyond its side edges; writeDemoFieldMap
// turns it into the files the field map load reads (description, layer
// table, extension grids, graphics set, one 4-bit sheet, chip table, layer
// priorities, palette and the full-colour chip pages).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace demofield {

constexpr int kChipSide = 16;        // a chip is 16 x 16 pixels
constexpr int kSheetTileSide = 8;    // it repeats one 8 x 8 sheet tile in its four quarters
constexpr int kPaletteRowColours = 16;
constexpr int kMaxSheetTiles = 16;   // one row of the 128-pixel sheet

// A door or gate in a side wall, and the map jump on it, is three chips
// tall, twice the height of the people who walk through it. A player lines
// a figure up with the door, not its feet, and the leader's foot box (seven
// pixels high) slips past a wall only a few pixels deep: the leader goes
// through with its feet from two pixels below the doorway's top to six below
// its bottom, so a doorway this tall takes a figure that stands level with
// it, even with half of it below the door.
constexpr int kDoorwayRows = 3;
// Whether `row` is one of the rows of a doorway whose top row is `top`.
inline bool inDoorway(int row, int top) { return row >= top && row < top + kDoorwayRows; }

// A window wider than 4:3 shows more than a map's own chips beside it. The
// map's extension grids hold what stands there: kBeyondColumns columns on
// each side of the map, which the field centres on the map (it starts the
// map at extension column 4 + (extension width - last column - 8) / 2,
// which is 6 for an extension 12 columns wider than the map). Six columns
// are 96 pixels, more than the widest window (3840 x 1600) shows beside a
// map or past a scrolling map's end.
constexpr int kBeyondColumns = 6;

// Pixel values 1-7 of every demo map's palette row are a lamp flame's
// colours, which the palette animation turns so the flames flicker.
constexpr int kFlameFirst = 1;
constexpr int kFlameColours = 7;

// A colour in 5-bit red, green and blue.
using DemoColour = std::array<int, 3>;

struct DemoFieldMap {
    int map = 0;         // map number: its description and its script
    int set = 0;         // graphics set, chip table, palette and layer table number
    int music = 0;       // music number played on arrival
    int paletteAnimation = 0;  // palette animation set
    int paletteRow = 1;  // the palette row the chips are drawn in
    // Layer size in chips: 16, 32, 48 or 64 each way.
    int width = 16;
    int height = 16;
    // Chips 1 to chips - 1 are drawn; chip 0 is empty.
    int chips = 0;
    // The 4-bit pixel (x, y) of a chip's sheet tile.
    int (*tilePixel)(int chip, int x, int y) = nullptr;
    // The palette row's colours (entry 0 is clear).
    std::array<DemoColour, kPaletteRowColours> colours{};
    // Chips whose upper quarters are drawn over the people (wall tops).
    std::vector<int> highChips;
    // Layer 0's chip and walking level per cell, row by row (level 0 is
    // where no one walks).
    std::vector<uint8_t> layer0;
    std::vector<uint8_t> levels;
    // The chip shown beyond the side edges at (column, row): column < 0 is
    // west of the map, column >= width east of it. Chip 0, or no function,
    // leaves the place dark. No one walks there: the map ends at its edges.
    std::function<int(int column, int row)> beyond;
};

// Fills the flame colours of the map's palette row, from deep red to yellow.
void setFlameColours(DemoFieldMap& map);

// Fills layer 0 and the walking levels row by row from the map's size:
// chipAt gives a cell's chip, levelOf the walking level of that chip there.
void fillLayer0(DemoFieldMap& map, const std::function<int(int column, int row)>& chipAt,
                const std::function<uint8_t(int column, int row, int chip)>& levelOf);

// False with error set when a file cannot be written or the table is
// inconsistent (sizes, chip count).
bool writeDemoFieldMap(const std::filesystem::path& root, const DemoFieldMap& map, std::string* error);

}  // namespace demofield
