// The world map files: the file-set table, the tile-graphics banks, the
// palette, the colour-animation table, the chip set and its tile decode, the
// layout and world 7's built-in layout, on exact, short, oversized and
// missing files built here.
#include "tests/support/FreshLogOnce.h"
#include "world/map/WorldMapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "engine/base/LogOnce.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/world/WorldFilesFixture.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldSevenLayout.h"

namespace {

using worldtest::Bytes;
using worldtest::putU16;

// A bank file: two skipped bytes, the line count, then lines of 64 bytes
// whose every byte is the line's fill value.
Bytes bankFile(uint32_t count, const std::vector<uint8_t>& lineFills) {
    // The count is written as given and not checked against the lines, so a case can claim more
    // lines than the file holds: bankFile(5, {0x11, 0x11}) says five and carries two.
    Bytes out = {0xEE, 0xEE};
    putU16(out, count);
    for (uint8_t fill : lineFills) out.insert(out.end(), WorldTileGraphics::kLineBytes, fill);
    return out;
}

// Files go into the sandbox folder under the game's paths and the loaders find them there by id.
// The image is cleared before each test, so a check on a byte left alone depends only on what that
// test wrote. Files stay in the sandbox for the length of a test, which is why the cases below
// pick their ids with care.
class WorldMapDataTest : public ::testing::Test {
protected:
    void SetUp() override { image->clear(); }
    void write(const std::string& path, const Bytes& bytes) { sandbox.folder.write(path, bytes); }

    testsupport::FileLayerSandbox sandbox;
    MemoryImage* image = createMemoryImage();
    WorldMapData data;
};

// One id array serves every call: the row of world 7 leaves 7 in ids[2], and that value then shows
// whether a refused index wrote anything.
TEST_F(WorldMapDataTest, FileSetRowsExistForWorldsZeroToSevenOnly) {
    uint16_t ids[kWorldFileSetColumns] = {};
    ASSERT_TRUE(worldFileSetIds(ids, 3));
    EXPECT_EQ(ids[0], 27);
    EXPECT_EQ(ids[kWorldFilePalette], 8);
    EXPECT_EQ(ids[kWorldFileChipSet], 3);
    EXPECT_EQ(ids[kWorldFileLayout], 4);
    ASSERT_TRUE(worldFileSetIds(ids, 7));
    EXPECT_EQ(ids[kWorldFileObjectPictures], 1);
    EXPECT_EQ(ids[2], 7);
    // Map ids 504..506 and below 496 give indexes without a row.
    for (int index : {-1, 8, 10, 11}) {
        EXPECT_FALSE(worldFileSetIds(ids, index)) << index;
        EXPECT_EQ(ids[2], 7) << "ids left as they were";
    }
}

// Each case loads into slot 2 of a fresh set of banks, so there is a slot on either side to show a
// write outside it. The lines copied are the smallest of the file's count, the lines really
// present and the 64 a bank holds: a count of 70 gives 64, a count of 5 with two lines gives 2.
// Bank id 128 copies nothing although its file exists.
TEST_F(WorldMapDataTest, CgBankCopiesTheLinesPresentAndNeverPastItsBank) {
    struct Case {
        const char* name;
        bool writeFile;
        Bytes file;
        int fileId;
        int linesExpected;  // lines of the slot that hold 0x11
    };
    // The missing case asks for id 2 because the cases before it have already written cg1.bin into
    // the sandbox.
    const Case cases[] = {
        {"one line", true, bankFile(1, {0x11}), 1, 1},
        {"count above 64", true, bankFile(70, std::vector<uint8_t>(70, 0x11)), 1, 64},
        {"count beyond the file", true, bankFile(5, {0x11, 0x11}), 1, 2},
        {"only the skipped bytes", true, Bytes{1, 2}, 1, 0},
        {"one byte", true, Bytes{1}, 1, 0},
        {"missing", false, {}, 2, 0},
        {"bank id 128", true, bankFile(3, {0x11, 0x11, 0x11}), 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto banks = std::make_unique<WorldTileGraphics>();
        // 0x77 differs both from the files' 0x11 and from 0, so a line that was cleared instead of
        // left alone fails too.
        std::fill(std::begin(banks->bytes), std::end(banks->bytes), 0x77);
        if (c.writeFile) write("Game/world/map_bin/cg" + std::to_string(c.fileId) + ".bin", c.file);
        WorldMapData::loadCgBank(*banks, c.fileId, 2);
        const uint8_t* slot = &banks->bytes[2 * WorldTileGraphics::kBankBytes];
        for (int line = 0; line < WorldTileGraphics::kLinesPerBank; ++line) {
            // One byte stands for its whole line, since bankFile fills a line with a single value.
            EXPECT_EQ(slot[line * WorldTileGraphics::kLineBytes + 5], line < c.linesExpected ? 0x11 : 0x77) << line;
        }
        EXPECT_EQ(banks->bytes[3 * WorldTileGraphics::kBankBytes], 0x77) << "next bank untouched";
        EXPECT_EQ(banks->bytes[2 * WorldTileGraphics::kBankBytes - 1], 0x77) << "previous bank untouched";
    }
}

// Only the alpha of entry 0 is dropped: its red stays 255, and the image receives the file's
// colour words unchanged.
TEST_F(WorldMapDataTest, PaletteColoursAreTheFilesWithATransparentFirstEntry) {
    Bytes two;
    putU16(two, 2);
    putU16(two, 0x7FFF);
    // Red sits in the low five bits and green in the next five, so the word is 0x001F + 0x0200 =
    // 0x021F, the value read back from the image below.
    putU16(two, 0x001F | (0x10 << 5));  // red full, green half
    write("Game/world/plt_bin/plt4.bin", two);
    data.loadPalette(4, *image);
    ASSERT_EQ(data.palette.size(), 2u);
    EXPECT_EQ(data.palette[0].a, 0) << "entry 0 is transparent";
    EXPECT_EQ(data.palette[0].r, 255);
    EXPECT_EQ(data.palette[1].r, 255);
    // 16 * 255 / 31 is 131.6, so the tolerance of 1 accepts a conversion that cuts the fraction as
    // well as one that rounds it.
    EXPECT_NEAR(data.palette[1].g, 16 * 255 / 31, 1);
    EXPECT_EQ(data.palette[1].b, 0);
    EXPECT_EQ(data.palette[1].a, 255);
    EXPECT_EQ(image->read16(0x18C00), 0x7FFFu);
    EXPECT_EQ(image->read16(0x18C02), 0x021Fu);
    data.releasePalette();
    EXPECT_TRUE(data.palette.empty());
}

// The palette holds the file's count of entries (at most the 256 of the
// image area) and writes that many words; what lies after them in the image
// stays. A missing file leaves the palette empty and the image as it was.
TEST_F(WorldMapDataTest, PaletteWritesOnlyTheWordsOfItsCount) {
    // The image address of palette word 0; word i lies at kWords + 2 * i.
    constexpr uint32_t kWords = 0x18C00;
    constexpr uint16_t kKept = 0xBEEF;
    constexpr uint16_t kColour = 0x1234;
    struct Case {
        const char* name;
        bool present;
        uint32_t count;       // the file's count
        uint32_t wordsHeld;   // colour words the file holds
        size_t entries;       // palette entries after the load
        uint32_t firstKept;   // first image word left as it was
    };
    // With a count of 4 and two words held, words 0 and 1 are the colour, words 2 and 3 are
    // written as 0, and word 4 is the first one kept. A count of 300 stops at 256 entries.
    const Case cases[] = {
        {"three of three", true, 3, 3, 3, 3},
        {"a count past the file's words", true, 4, 2, 4, 4},
        {"a count past the image area", true, 300, 300, 256, 256},
        {"an empty file", true, 0, 0, 0, 0},
        {"a missing file", false, 0, 0, 0, 0},
    };
    int fileId = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 260 words reach past the 256 of the area, so word 256 holds the marker when the largest
        // case checks it. Refilling for each case wipes the words of the one before.
        for (uint32_t i = 0; i < 260; ++i) image->write16(kWords + 2 * i, kKept);
        if (c.present) {
            Bytes file;
            putU16(file, c.count);
            for (uint32_t i = 0; i < c.wordsHeld; ++i) putU16(file, kColour);
            write("Game/world/plt_bin/plt" + std::to_string(fileId) + ".bin", file);
        }
        // The id moves on with every case, so the missing file's case cannot pick up a file
        // written earlier.
        data.loadPalette(fileId++, *image);
        EXPECT_EQ(data.palette.size(), c.entries);
        for (uint32_t i = 0; i < c.firstKept; ++i) {
            EXPECT_EQ(image->read16(kWords + 2 * i), i < c.wordsHeld ? kColour : 0u) << "word " << i;
        }
        EXPECT_EQ(image->read16(kWords + 2 * c.firstKept), kKept);
    }
}

// The area runs from 0x2A000 to 0x2A5FF, 0x600 bytes. A shorter file changes only as many bytes as
// it has, and a longer one, here 0x2000 bytes, is cut at the end of the area.
TEST_F(WorldMapDataTest, ColourAnimationStaysInsideItsArea) {
    write("Game/world/colanim_bin/3_colanim.bin", Bytes{9, 8, 7});
    image->write8(0x2A003, 0x55);
    WorldMapData::loadColourAnimation(3, *image);
    EXPECT_EQ(image->read8(0x2A000), 9);
    EXPECT_EQ(image->read8(0x2A002), 7);
    EXPECT_EQ(image->read8(0x2A003), 0x55) << "bytes past a short table kept";

    write("Game/world/colanim_bin/4_colanim.bin", Bytes(0x2000, 0x42));
    image->write8(0x2A600, 0x66);
    WorldMapData::loadColourAnimation(4, *image);
    EXPECT_EQ(image->read8(0x2A5FF), 0x42);
    EXPECT_EQ(image->read8(0x2A600), 0x66) << "the saved palette bytes after the area untouched";

    // The 0x42 checked next is left from the load of table 4, so a missing file must not clear the
    // area.
    WorldMapData::loadColourAnimation(6, *image);  // missing: nothing copied
    EXPECT_EQ(image->read8(0x2A000), 0x42);
}

// Bank 0 with tile 1 holding, on its top line, colours 1..8 from left to
// right and colour 0 on every other line.
std::unique_ptr<WorldTileGraphics> rampBanks() {
    auto banks = std::make_unique<WorldTileGraphics>();
    // A byte holds two pixels, the left one in its high half: x = 0 puts 0x12 in byte 4 and x = 6
    // puts 0x78 in byte 7. A tile takes 4 bytes of each 64-byte line, so tile 1 starts at byte 4.
    for (int x = 0; x < 8; x += 2) banks->bytes[4 + x / 2] = static_cast<uint8_t>((x + 1) << 4 | (x + 2));
    banks->bytes[7 * 64 + 4] = 0x90;  // line 7 of tile 1: colour 9 at its left
    return banks;
}

// The low ten bits of a tile word are the tile, the next three the palette, 0x4000 flips across
// and 0x8000 flips upside down. A pixel is palette * 16 + colour: 0x0801 is tile 1 in palette 2,
// and its first pixel is 2 * 16 + 1 = 33. Colour 0 gives 0 whatever the palette, so 0x1401 yields
// 0 and not 80.
TEST_F(WorldMapDataTest, TileDecodeFlipsByBitsAndKeepsColourZeroTransparent) {
    auto banks = rampBanks();
    struct Case {
        const char* name;
        uint32_t word;
        int y, x;
        uint8_t pixel;
    };
    const Case cases[] = {
        {"plain, palette 2", 0x0801, 0, 0, 2 * 16 + 1},
        {"plain right end", 0x0001, 0, 7, 8},
        {"horizontal flip", 0x4001, 0, 0, 8},
        {"vertical flip", 0x8001, 7, 0, 1},
        {"both flips", 0xC001, 7, 7, 1},
        {"vertical flip moves line 7 up", 0x8001, 0, 0, 9},
        {"colour 0 transparent in palette 5", 0x1401, 3, 3, 0},
        {"tile 896 transparent", 0x0380 | 0x0400, 0, 0, 0},
        {"tile 1023 transparent", 0x03FF, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_unique<WorldChipStore>();
        // The pixel starts as 0xAA, so a transparent result has to be written as 0; a decode that
        // merely skipped the pixel would fail.
        store->pixels[1][8 + c.y][16 + c.x] = 0xAA;
        // The 2 is the tile column, which puts the tile at x = 16; layer and tile row are both 1,
        // hence y = 8.
        store->decodeTile(*banks, 1, 2, 1, c.word);
        EXPECT_EQ(store->pixels[1][8 + c.y][16 + c.x], c.pixel);
    }
}

// A chip is four words in the order top left, top right, bottom left, bottom right, and bit n of
// its mask is set when word n has 0x2000. Words 0, 2 and 3 of chip 0 have it, giving 0b1101. Chip
// 1 starts at tile column 2.
TEST_F(WorldMapDataTest, ChipSetFillsTileWordsAndPriorityMasksShortFileReadsZero) {
    Bytes chip;
    for (uint32_t word : {0x2001u, 0x0002u, 0x2003u, 0x6004u}) putU16(chip, word);
    putU16(chip, 0x2005);  // chip 1 top-left only, then the file ends
    write("Game/world/Chip/Chip_0009.dat", chip);
    auto store = std::make_unique<WorldChipStore>();
    // A leftover in the very last word shows that a short file clears everything after its end.
    store->tileWords[1][31][31] = 7;
    EXPECT_TRUE(store->load(9));
    EXPECT_EQ(store->tileWords[0][0][0], 0x2001);
    EXPECT_EQ(store->tileWords[0][0][1], 0x0002);
    EXPECT_EQ(store->tileWords[0][1][0], 0x2003);
    EXPECT_EQ(store->tileWords[0][1][1], 0x6004);
    EXPECT_EQ(store->priorityMasks[0][0], 0b1101);
    EXPECT_EQ(store->tileWords[0][0][2], 0x2005);
    EXPECT_EQ(store->priorityMasks[0][1], 0b0001);
    EXPECT_EQ(store->tileWords[0][0][3], 0);
    EXPECT_EQ(store->tileWords[1][31][31], 0) << "words past the end read 0";
    // A failed load also empties the store: the words of chip set 9 do not survive it.
    EXPECT_FALSE(store->load(10)) << "missing chip set";
    EXPECT_EQ(store->tileWords[0][0][0], 0);
}

TEST_F(WorldMapDataTest, LayoutReadsShortAndMissingFilesAsEmptyCells) {
    // The 0x99 stands for an older layout, so the zeros below must come from the load itself.
    std::fill(std::begin(data.layout), std::end(data.layout), 0x99);
    write("Game/world/Map/Map_0003.dat", Bytes{5, 6});
    data.loadLayout(3);
    EXPECT_EQ(data.layoutCell(0, 0, 0), 5);
    EXPECT_EQ(data.layoutCell(0, 0, 1), 6);
    EXPECT_EQ(data.layoutCell(0, 0, 2), 0);
    EXPECT_EQ(data.layoutCell(1, 63, 95), 0);
    data.loadLayout(4);
    EXPECT_EQ(data.layoutCell(0, 0, 0), 0);
}

TEST_F(WorldMapDataTest, BuiltInLayoutGivesItsTellingCells) {
    data.loadBuiltInLayout();
    struct Cell {
        int layer, row, column;
        uint8_t byte;
    };
    const Cell cells[] = {
        {1, 20, 6, 7},    {1, 20, 9, 126}, {1, 20, 10, 18}, {1, 20, 12, 36}, {1, 20, 56, 32}, {1, 20, 57, 33},
        {1, 20, 58, 19},  {1, 10, 56, 255}, {0, 20, 6, 255}, {0, 20, 9, 255}, {0, 20, 10, 37}, {0, 20, 11, 62},
        {0, 20, 12, 15},  {0, 32, 12, 16},  {0, 0, 0, 0},     {1, 0, 0, 0},    {0, 63, 95, 0},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(data.layoutCell(c.layer, c.row, c.column), c.byte) << c.layer << "," << c.row << "," << c.column;
    }
}

TEST_F(WorldMapDataTest, BuiltInLayoutSaysOnceThatItIsKnownOnlyInPart) {
    // Other tests in this program load the built-in layout as well, so the record of lines already
    // logged is started afresh before the capture.
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    data.loadBuiltInLayout();
    data.loadBuiltInLayout();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "world 7's built-in layout is known in " + std::to_string(kWorldSevenCellCount) + " cells only";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    // The search resumes one character after the first match, so it finds a second copy if the
    // second load logged again.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once";
}

// Every file of world `index` in small form: bank 0 from the ramp, a
// two-entry palette, one chip, a layout naming chip 1 at row 2, column 3.
TEST_F(WorldMapDataTest, SmallWorldLoadsIntoTheMapAndTheImage) {
    worldtest::writeSmallWorld(sandbox.folder, 0);
    ASSERT_TRUE(data.loadMapSet(0, *image));
    EXPECT_EQ(data.worldIndex, 0);
    // Chips are 16 pixels wide, so chip 1 begins at x = 16; the value is palette 1 * 16 + colour
    // 1.
    EXPECT_EQ(data.chips->pixels[0][0][16], 16 + 1) << "chip 1 decoded with palette 1";
    EXPECT_EQ(data.chips->pixels[0][0][17], 16 + 2);
    EXPECT_EQ(data.chips->pixels[0][0][18], 0);
    EXPECT_EQ(data.layoutCell(0, 2, 3), 1);
    // The image keeps the layout a byte a cell, row after row of 96: row 2, column 3 is byte 195
    // from 0x22000.
    EXPECT_EQ(image->read8(0x22000 + 2 * 96 + 3), 1);
    EXPECT_EQ(image->read16(0x18C02), 0x001Fu);

    // An index without a row refuses the load and keeps the world.
    EXPECT_FALSE(data.loadMapSet(8, *image));
    EXPECT_FALSE(data.loadMapSet(-1, *image));
    EXPECT_EQ(data.worldIndex, 0);
    EXPECT_EQ(data.layoutCell(0, 2, 3), 1);
}

// The small world's file names chip 1 at row 2, column 3, where the built-in layout has 0, so that
// cell tells which of the two was kept. Both the map data and the image copy are checked.
TEST_F(WorldMapDataTest, WorldSevenCopiesTheBuiltInLayoutIntoTheImage) {
    worldtest::writeSmallWorld(sandbox.folder, 7);
    ASSERT_TRUE(data.loadMapSet(7, *image));
    EXPECT_EQ(data.layoutCell(0, 2, 3), 0) << "the file's cell is replaced";
    EXPECT_EQ(data.layoutCell(1, 20, 6), 7);
    EXPECT_EQ(image->read8(0x22000 + 2 * 96 + 3), 0);
    // Layer 1 follows layer 0 in the image, so the same row and column lie kLayoutLayerBytes
    // further on.
    EXPECT_EQ(image->read8(0x22000 + WorldMapData::kLayoutLayerBytes + 20 * 96 + 6), 7);
    EXPECT_EQ(image->read8(0x22000 + 20 * 96 + 6), 255) << "value 0 becomes chip 255";
}

}  // namespace
