// The demo world's chips, drawn as rows of letters: each letter a colour of
// the palette row, or the pixel of a ground the chip stands on (grass round
// a cottage, cobbles round a lamp post), so that a chip on grass matches the
// grass beside it.
#include "tools/demodata/world/DemoWorldChips.h"

#include <cstddef>

namespace demoworld {

namespace {

// Colours of the palette row.
enum WorldColour : int {
    kClear = 0,
    kDeepSea = 1,
    kSea = 2,      // the shallows and the river
    kRipple = 3,   // light on the water
    kFoam = 4,
    kGrass = 5,
    kGrassDark = 6,
    kSand = 7,
    kDirt = 8,
    kStone = 9,
    kRoof = 10,
    kRoofDark = 11,
    kWall = 12,
    kWood = 13,
    kGlow = 14,    // a lit window or lamp
    kIron = 15,
};

// What a letter of a chip's rows draws: a colour, or (below) a ground.
int letterColour(char letter) {
    switch (letter) {
    case 'D': return kDeepSea;
    case 'S': return kSea;
    case 'W': return kRipple;
    case 'F': return kFoam;
    case 'g': return kGrass;
    case 'G': return kGrassDark;
    case 's': return kSand;
    case 'd': return kDirt;
    case 'o': return kStone;
    case 'R': return kRoof;
    case 'r': return kRoofDark;
    case 'w': return kWall;
    case 'b': return kWood;
    case 'y': return kGlow;
    case 'i': return kIron;
    default: return kClear;
    }
}
// Letters that draw the pixel of another chip at the same place.
constexpr char kGrassGround = ':';
constexpr char kStreetGround = '+';
constexpr char kRoadGround = '=';

using ChipRows = const char* [kChipPixels];

// The open sea: deep water with darker ripples.
constexpr ChipRows kSeaRows = {
    "DDDDDDDDDDDDDDDD", "DDDSSSDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDSSSDDD",
    "DDDDDDDDDDDDDDDD", "DSSDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD", "DDDDDDSSSDDDDDDD",
    "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDSSS", "DDDDDDDDDDDDDDDD", "DDDSSSDDDDDDDDDD",
    "DDDDDDDDDDDDDDDD", "DDDDDDDDDDSSSDDD", "DDDDDDDDDDDDDDDD", "DDDDDDSSDDDDDDDD",
};

// The layer-0 chips in LandChip order (chip 0 is clear).
constexpr ChipRows kLandRows[kLandChips] = {
    {"________________", "________________", "________________", "________________",
     "________________", "________________", "________________", "________________",
     "________________", "________________", "________________", "________________",
     "________________", "________________", "________________", "________________"},
    // grass
    {"gggggggggggggggg", "gggGgggggggggggg", "gggggggggggGgggg", "gggggggggggggggg",
     "gGgggggggggggggg", "ggggggGggggggggg", "gggggggggggggGgg", "gggggggggggggggg",
     "gggggggggGgggggg", "ggGggggggggggggg", "gggggggggggggggG", "ggggggGggggggggg",
     "gggggggggggggggg", "gggggggggggGgggg", "gggGgggggggggggg", "gggggggggggggggg"},
    // grass with tufts
    {"gggggggggggggggg", "ggGgGggggggggggg", "gggGgggggggggggg", "gggggggggggggggg",
     "ggggggggggGgGggg", "gggggggggggGgggg", "gggggggggggggggg", "gggggggggggggggg",
     "gggggggggggggggg", "gggggGgGgggggggg", "ggggggGggggggggg", "gggggggggggggGgG",
     "ggggggggggggggGg", "gGgGgggggggggggg", "ggGggggggggggggg", "gggggggggggggggg"},
    // grass with flowers
    {"gggggggggggggggg", "ggggggggggGggggg", "gggygggggggggggg", "gggggggggggggggg",
     "gggggggggggggggg", "gGgggggggggggggg", "gggggggggggwgggg", "gggggggggggggggg",
     "gggggggggggggggg", "gggggggggggGgggg", "gggggggggggggggg", "gggggggggggggggg",
     "gggggGgggggggggg", "ggggggwggggggggg", "gggggggggggggygg", "gggggggggggggggg"},
    // beach
    {"ssssssssssssssss", "ssssssssssdsssss", "ssosssssssssssss", "ssssssssssssssss",
     "ssssssdsssssssss", "sssssssssssssoss", "ssssssssssssssss", "sdssssssssssssss",
     "ssssssssosssssss", "ssssssssssssssds", "ssssssssssssssss", "sssssdssssssssss",
     "ssssssssssssssss", "ssoisssssssdssss", "ssssssssssssssss", "sssssssssdssssss"},
    // road: a grass fringe, dirt edges and two broken ruts
    {"gggggggggggggggg", "ggdggggdgggggdgg", "dddddddddddddddd", "ssssssssssssssss",
     "sssdsssssssdssss", "ssssssssssssssss", "ddsdddsddddsddds", "ssssssssssssssss",
     "sssssossssssssss", "ssssssssssssssss", "dddsdddddsddddds", "ssssssssssssssss",
     "ssssssssssdsssss", "dddddddddddddddd", "gggdgggggggdgggg", "gggggggggggggggg"},
    // shallows
    {"SSSSSSSSSSSSSSSS", "SSSSWWSSSSSSSSSS", "SSSSSSSSSSSSFSSS", "SSSSSSSSSSWWWSSS",
     "SSSSSSSSSSSSSSSS", "SWWSSSSSSSSSSSSS", "SSSSSSSFSSSSSSSS", "SSSSSSWWWSSSSSSS",
     "SSSSSSSSSSSSSSSS", "SSSSSSSSSSSSSWWS", "SSFSSSSSSSSSSSSS", "SSSWWWSSSSSSSSSS",
     "SSSSSSSSSSSSSSSS", "SSSSSSSSSSWWSSSS", "SSSSSSSSSSSSSSFS", "SSSSSSSSSSSSSSSS"},
    // a wave crest, clear round it
    {"________________", "________________", "________________", "________________",
     "________________", "_____WW_________", "____WFFW________", "___W____W_______",
     "________________", "________________", "___________WW___", "__________W__W__",
     "________________", "________________", "________________", "________________"},
    // river: grassy banks, ripples running with the water
    {"GSSSSSSSSSSSSSSG", "GSSSWSSSSSSSSSSG", "GSSSWSSSSSSSWSSG", "GSSSSSSSSSSSWSSG",
     "GSSSSSSSWSSSSSSG", "GSSSSSSSWSSSSSSG", "GSSSSSSSSSSSSSSG", "GSSSSSSSSSSSSWSG",
     "GSWSSSSSSSSSSWSG", "GSWSSSSSSSSSSSSG", "GSSSSSSSSWSSSSSG", "GSSSSSSSSWSSSSSG",
     "GSSSSSSSSSSSSSSG", "GSSSSSSSSSSSWSSG", "GSSSWSSSSSSSWSSG", "GSSSWSSSSSSSSSSG"},
    // Cinder Ford: the road goes on through a band of light shallow water
    // over three rows of stepping stones, foam where it spills downstream
    {"GSSSSSSSSSSSSSSG", "GSSSWSSSSSSSWSSG", "dSSSSSSSSSSSSSSd", "sWSWSWSWSWSWSWSs",
     "sWWWWWWWWWWWWWWs", "sWWWWWWWWWWWWWWs", "sWoooWoooWoooWWs", "sWoooWoooWoooWWs",
     "sWiiiWiiiWiiiWWs", "sWWWWWWWWWWWWWWs", "sWWWWWWWWWWWWWWs", "sFWFWFWFWFWFWFWs",
     "sSFSFSFSFSFSFSFs", "dSSSSSSSSSSSSSSd", "GSSSWSSSSSSSSSSG", "GSSSSSSSSWSSSSSG"},
    // the ford's shallows, running into the river
    {"GSWWWWWWWWWWWWSG", "GSSWWoWWWWWWWSSG", "GSSSWWWWWWoWWSSG", "GSSSSWWWWWWWSSSG",
     "GSSSSSWWWWWSSSSG", "GSSSSSSSWSSSSSSG", "GSSSSSSSSSSSSSSG", "GSSSSSSSSSSSSWSG",
     "GSWSSSSSSSSSSWSG", "GSWSSSSSSSSSSSSG", "GSSSSSSSSWSSSSSG", "GSSSSSSSSWSSSSSG",
     "GSSSSSSSSSSSSSSG", "GSSSSSSSSSSSWSSG", "GSSSWSSSSSSSWSSG", "GSSSWSSSSSSSSSSG"},
    // cottage: a red roof, two lit windows and a door on a stone footing
    {"::::::::::::::::", ":::::rrrrrr:::::", "::::rRRRRRRr::::", ":::rRRRRRRRRr:::",
     "::rRRRRRRRRRRr::", ":rRRRRRRRRRRRRr:", ":rrrrrrrrrrrrrr:", "::wwwwwwwwwwww::",
     "::wyywwwwwwyyw::", "::wyywwbbwwyyw::", "::wwwwwbbwwwww::", "::wwwwwbbwwwww::",
     "::ooooobbooooo::", ":::GGGGGGGGGG:::", "::::::::::::::::", "::::::::::::::::"},
    // cottage with a chimney, its door to one side and one wide window
    {":::::::::::ii:::", ":::::rrrrrroo:::", "::::rRRRRRRoo:::", ":::rRRRRRRRRr:::",
     "::rRRRRRRRRRRr::", ":rRRRRRRRRRRRRr:", ":rrrrrrrrrrrrrr:", "::wwwwwwwwwwww::",
     "::wbbwyyiyyyww::", "::wbbwyyiyyyww::", "::wbbwwwwwwwww::", "::wbbwwwwwwwww::",
     "::obbooooooooo::", ":::GGGGGGGGGG:::", "::::::::::::::::", "::::::::::::::::"},
    // street: cobbles in rows of two, laid as Lantern Row's are
    {"dddddddddddddddd", "dooooooodooooooo", "dooooooodooooooo", "dooooooodooooooo",
     "dddddddddddddddd", "oooodooooooodooo", "oooodooooooodooo", "oooodooooooodooo",
     "dddddddddddddddd", "dooooooodooooooo", "dooooooodooooooo", "dooooooodooooooo",
     "dddddddddddddddd", "oooodooooooodooo", "oooodooooooodooo", "oooodooooooodooo"},
    // street with a lit lamp post
    {"++++++++++++++++", "++++++iiii++++++", "+++++iyyyyi+++++", "+++++iyFFyi+++++",
     "+++++iyyyyi+++++", "++++++iiii++++++", "+++++++ii+++++++", "+++++++ii+++++++",
     "+++++++ii+++++++", "+++++++ii+++++++", "+++++++ii+++++++", "+++++++ii+++++++",
     "+++++++ii+++++++", "++++++iiii++++++", "++++++++++++++++", "++++++++++++++++"},
    // Lantern Row Gate: the street's end, two wooden gate posts with their
    // lamps lit either side of the way, the road going on east
    {"++++++iyyi======", "++++++iyyi======", "++++++iiii======", "+++++++bb+======",
     "+++++++bb+======", "++++++++++======", "++++++++++======", "++++++++++======",
     "++++++++++======", "++++++++++======", "++++++iyyi======", "++++++iyyi======",
     "++++++iiii======", "+++++++bb+======", "+++++++bb+======", "+++++++bb+======"},
    // the wayside lantern, dark: an iron post, its glass unlit
    {"::::::::::::::::", "::::::::::::::::", "::::::iiii::::::", ":::::iDDDDi:::::",
     ":::::iDSSDi:::::", ":::::iDDDDi:::::", "::::::iiii::::::", ":::::::ii:::::::",
     ":::::::ii:::::::", ":::::::ii:::::::", ":::::::ii:::::::", ":::::::ii:::::::",
     ":::::::ii:::::::", ":::::::ii:::::::", "::::::iiii::::::", ":::::GGGGGG:::::"},
    // the wayside lantern, lit
    {"::::::::::::::::", ":::::::yy:::::::", "::::::iiii::::::", ":::::iyyyyi:::::",
     ":::::iyFFyi:::::", ":::::iyyyyi:::::", "::::::iiii::::::", ":::::::ii:::::::",
     ":::::::ii:::::::", ":::::::ii:::::::", ":::::::ii:::::::", ":::::::ii:::::::",
     ":::::::ii:::::::", ":::::::ii:::::::", "::::::iiii::::::", ":::::GGGGGG:::::"},
    // the waymark: a milestone with a carved line
    {"::::::::::::::::", "::::::::::::::::", "::::::::::::::::", "::::::::::::::::",
     "::::::::::::::::", ":::::::oo:::::::", "::::::oooo::::::", ":::::oooooo:::::",
     ":::::oooooo:::::", ":::::oiiiio:::::", ":::::oooooo:::::", ":::::oooooo:::::",
     ":::::oooooo:::::", ":::::iiiiii:::::", "::::GGGGGGGG::::", "::::::::::::::::"},
};

constexpr bool rowsAreWhole(const ChipRows& rows) {
    for (const char* row : rows) {
        int length = 0;
        while (row[length] != '\0') ++length;
        if (length != kChipPixels) return false;
    }
    return true;
}

constexpr bool everyChipIsWhole() {
    for (const ChipRows& rows : kLandRows) {
        if (!rowsAreWhole(rows)) return false;
    }
    return rowsAreWhole(kSeaRows);
}
static_assert(everyChipIsWhole(), "every chip is 16 rows of 16 letters");

bool insideChip(int x, int y) { return x >= 0 && x < kChipPixels && y >= 0 && y < kChipPixels; }

}  // namespace

// 5-bit red, green and blue of each colour, in WorldColour order.
const uint16_t kWorldColours[kWorldColourCount] = {
    0x0000,
    2 | 5 << 5 | 17 << 10,    // deep sea
    4 | 9 << 5 | 22 << 10,    // sea
    12 | 19 << 5 | 28 << 10,  // ripple
    27 | 30 << 5 | 31 << 10,  // foam
    9 | 20 << 5 | 7 << 10,    // grass
    6 | 15 << 5 | 5 << 10,    // dark grass
    27 | 24 << 5 | 15 << 10,  // sand
    19 | 15 << 5 | 9 << 10,   // dirt
    18 | 18 << 5 | 17 << 10,  // stone
    25 | 6 << 5 | 4 << 10,    // roof
    15 | 3 << 5 | 3 << 10,    // roof shadow
    29 | 27 << 5 | 22 << 10,  // wall
    12 | 7 << 5 | 3 << 10,    // wood
    31 | 27 << 5 | 10 << 10,  // glow
    5 | 5 << 5 | 7 << 10,     // iron
};

int landChipPixel(int chip, int x, int y) {
    if (chip <= kLandNone || chip >= kLandChips || !insideChip(x, y)) return kClear;
    const char letter = kLandRows[chip][y][x];
    if (letter == kGrassGround) return landChipPixel(kLandGrass, x, y);
    if (letter == kStreetGround) return landChipPixel(kLandStreet, x, y);
    if (letter == kRoadGround) return landChipPixel(kLandRoad, x, y);
    return letterColour(letter);
}

int seaChipPixel(int x, int y) { return insideChip(x, y) ? letterColour(kSeaRows[y][x]) : kClear; }

}  // namespace demoworld
