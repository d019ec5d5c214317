// The field map file readers: map description, layer table and attribute
// stream, extension grids, graphics set, priorities, background animation,
// palette and the 4-bit graphics sheets, on exact, short and missing files.
#include "field/map/FieldMapFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/FieldMap.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/FieldMapFileBuilder.h"
#include "tests/support/FileLayerSandbox.h"

using fieldfiles::Bytes;
using fieldfiles::putU16;

namespace {

class FieldMapFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set.tileLayers = work.work->commonData.tileLayers;
        set.mapLayers = work.work->commonData.mapLayers;
        set.attributeGrids = work.work->commonData.attributeGrids;
    }
    void write(const std::string& path, const Bytes& bytes) { sandbox.folder.write(path, bytes); }
    CommonData& common() { return work.work->commonData; }

    testsupport::FileLayerSandbox sandbox;
    fieldtest::FieldTestWork work;
    FieldLayerSet set;
};

Bytes mapInfoBytes(uint8_t windowLeft) {
    Bytes out;
    for (int i = 1; i <= 10; ++i) putU16(out, static_cast<uint32_t>(i * 11));
    out.insert(out.end(), {windowLeft, 2, 30, 20});
    return out;
}

TEST_F(FieldMapFilesTest, MapInfoReadsExactShortAndMissingFiles) {
    write("Game/field/Mapinfo/mapinfo_5.dat", mapInfoBytes(3));
    const MapInfo exact = MapInfo::read(5);
    EXPECT_EQ(exact.music, 11);
    EXPECT_EQ(exact.graphicsSetId, 22);
    EXPECT_EQ(exact.paletteId, 55);
    EXPECT_EQ(exact.mapFlags, 110);
    EXPECT_TRUE(exact.windowGiven);
    EXPECT_EQ(exact.windowLeft, 3);
    EXPECT_EQ(exact.windowBottom, 20);

    // Bit 7 of the window-left byte: no window at all.
    write("Game/field/Mapinfo/mapinfo_6.dat", mapInfoBytes(0x80));
    const MapInfo noWindow = MapInfo::read(6);
    EXPECT_FALSE(noWindow.windowGiven);
    EXPECT_EQ(noWindow.windowLeft + noWindow.windowTop + noWindow.windowRight + noWindow.windowBottom, 0);

    // A file cut inside the chip-table word: that word and all later read 0,
    // a lone last byte of a word included.
    Bytes shortInfo = mapInfoBytes(3);
    shortInfo.resize(5);
    write("Game/field/Mapinfo/mapinfo_7.dat", shortInfo);
    const MapInfo cut = MapInfo::read(7);
    EXPECT_EQ(cut.graphicsSetId, 22);
    EXPECT_EQ(cut.chipTableId, 0);
    EXPECT_EQ(cut.windowRight, 0);

    const MapInfo missing = MapInfo::read(8);
    EXPECT_EQ(missing.graphicsSetId, MapInfo::kNoGraphicsSet);
    EXPECT_FALSE(missing.windowGiven);
    EXPECT_EQ(missing.scriptNumber, MapInfo::kNoScript) << "script 0 belongs to another map";
}

TEST_F(FieldMapFilesTest, MapTableDecodesLayersFlagsAndAttributeRuns) {
    // Byte 2 0x9B: layer 1 moves -4 across and -1 down.
    Bytes table = fieldfiles::mapTable16ThreeRuns();
    table[2] = 0x9B;
    table[3] = 0x07;
    write("Game/field/MapTable/MapTable_0012.dat", table);
    work.image->write16(0x2EBDF, 0xFFFF);
    common().hiddenAnimChip = 4;
    set.loadMapTable(12, 1);

    EXPECT_EQ(set.layerWidth[0], 16);
    EXPECT_EQ(set.layerHeight[1], 16);
    EXPECT_EQ(set.layer2Present, 0);
    EXPECT_EQ(set.scrollSpeedX[0], -4);
    EXPECT_EQ(set.scrollSpeedY[0], -1);
    EXPECT_EQ(set.scrollSpeedX[1], 64);
    EXPECT_EQ(set.scrollSpeedY[1], 0);
    EXPECT_EQ(set.reservedByte, -2);
    EXPECT_EQ(set.renderFlags, 0x21);
    EXPECT_EQ(set.extensionPresent, 1);
    EXPECT_EQ(work.image->read16(0x2EBDF), 0u);
    EXPECT_EQ(common().hiddenAnimChip, -1);

    EXPECT_EQ(*common().mapLayers[0].chipAt(5, 1), 21);
    EXPECT_EQ(*common().mapLayers[1].chipAt(5, 1), 255 - 21);
    // Without layer 2 the attribute stream follows layer 1 directly.
    const TileAttributeGrid* grids = common().attributeGrids;
    struct Cell {
        int x, y;
        uint8_t a, b, c;
    } const cells[] = {
        {0, 0, 1, 2, 3},   {3, 1, 1, 2, 3},   // the 20-cell run crosses row 0 into row 1
        {4, 1, 0, 5, 6},                     // the single cell
        {5, 1, 2, 7, 8},   {15, 15, 2, 7, 8},  // count byte 0: 256 cells, cut at the grid's end
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
        EXPECT_EQ(*grids[0].chipAt(cell.x, cell.y), cell.a);
        EXPECT_EQ(*grids[1].chipAt(cell.x, cell.y), cell.b);
        EXPECT_EQ(*grids[2].chipAt(cell.x, cell.y), cell.c);
    }
}

TEST_F(FieldMapFilesTest, MapTableShortStreamAndOverrides) {
    // A stream that ends after a 3-cell run: the rest of the grid is 0, even
    // where a previous map left values.
    common().attributeGrids[1].resize(16, 16);
    common().attributeGrids[1].cells().assign(256, 9);
    write("Game/field/MapTable/MapTable_0001.dat", fieldfiles::mapTable16({{5, 6, 7, 3, true}}));
    set.loadMapTable(1, 630);
    EXPECT_EQ(*common().attributeGrids[1].chipAt(2, 0), 6);
    EXPECT_EQ(*common().attributeGrids[1].chipAt(3, 0), 0);
    EXPECT_EQ(set.layerMode, 3);

    struct Override {
        int map;
        int renderFlags;
        int mode;
    } const overrides[] = {{80, 68, 0}, {97, 8, 0}, {349, 4, 0}, {393, 0x21, 1}, {205, 0x21, 2}, {423, 0x21, 128}, {1, 0x21, 0}};
    for (const Override& o : overrides) {
        set.loadMapTable(1, o.map);
        EXPECT_EQ(set.renderFlags, o.renderFlags) << o.map;
        EXPECT_EQ(set.layerMode, o.mode) << o.map;
    }

    // A missing table: 16 x 16 layers of chip 0 and zero attributes.
    set.loadMapTable(99, 1);
    EXPECT_EQ(set.layerWidth[0], 16);
    EXPECT_EQ(*common().mapLayers[0].chipAt(5, 1), 0);
    EXPECT_EQ(*common().attributeGrids[0].chipAt(0, 0), 0);
}

TEST_F(FieldMapFilesTest, MapTableWithLayerTwoSizesEachLayer) {
    // Layer 0 48 x 32, layer 1 16 x 16, layer 2 64 x 16 present.
    Bytes table{0x02 | 0x04, 0x80 | 0x03 | 0x30, 0, 0, 0, 0};
    table.resize(6 + 48 * 32 + 16 * 16, 0);
    table.resize(table.size() + 64 * 16, 7);
    table.insert(table.end(), {0x81, 1, 1, 0});
    write("Game/field/MapTable/MapTable_0002.dat", table);
    set.loadMapTable(2, 1);
    EXPECT_EQ(set.layerWidth[0], 48);
    EXPECT_EQ(set.layerHeight[0], 32);
    EXPECT_EQ(set.layerWidth[2], 64);
    EXPECT_EQ(set.layer1Detached, 1);
    EXPECT_EQ(set.layer2Detached, 1);
    EXPECT_EQ(common().mapLayers[2].width(), 64);
    EXPECT_EQ(*common().mapLayers[2].chipAt(63, 15), 7);
    EXPECT_EQ(common().attributeGrids[0].width(), 48);
    EXPECT_EQ(*common().attributeGrids[0].chipAt(15, 5), 1);  // 256-cell run: cells 0 to 255
    EXPECT_EQ(*common().attributeGrids[0].chipAt(16, 5), 0);
}

Bytes extensionFile(int w, int h, bool layerFlag) {
    Bytes out{static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < w * h; ++i) putU16(out, static_cast<uint32_t>(g * 100 + i + 1));
    }
    putU16(out, layerFlag ? 1 : 0);
    if (layerFlag) {
        for (int i = 0; i < w * h; ++i) putU16(out, 500);
    }
    return out;
}

TEST_F(FieldMapFilesTest, MapExtReadsGridsAndIgnoresMap590) {
    write("Game/field/mapext_bin/mapext_3.bin", extensionFile(3, 2, true));
    set.extensionPresent = 1;
    set.loadMapExt(3);
    EXPECT_EQ(set.extensionPresent, 1);
    EXPECT_EQ(set.extensionLayerPresent, 1);
    EXPECT_EQ(set.extensionWidth, 3);
    EXPECT_EQ(*common().tileLayers[0].chipAt(2, 1), 6);
    EXPECT_EQ(*common().tileLayers[3].chipAt(0, 0), 301);
    EXPECT_EQ(*common().tileLayers[4].chipAt(1, 1), 500);

    write("Game/field/mapext_bin/mapext_590.bin", extensionFile(3, 2, false));
    set.loadMapExt(590);
    EXPECT_EQ(set.extensionPresent, 0);
    EXPECT_EQ(set.extensionWidth, 0);
    EXPECT_EQ(common().tileLayers[0].width(), 0);
    EXPECT_TRUE(common().tileLayers[3].cells().empty());

    // No extension file: nothing present, the grids kept.
    set.extensionPresent = 1;
    common().tileLayers[1].resize(2, 2);
    set.loadMapExt(4);
    EXPECT_EQ(set.extensionPresent, 0);
    EXPECT_EQ(common().tileLayers[1].width(), 2);

    // A short file: the grids keep their size, missing cells read 0.
    Bytes cut = extensionFile(4, 4, false);
    cut.resize(2 + 2 * 5);
    write("Game/field/mapext_bin/mapext_9.bin", cut);
    set.loadMapExt(9);
    EXPECT_EQ(common().tileLayers[0].width(), 4);
    EXPECT_EQ(*common().tileLayers[0].chipAt(0, 1), 5);
    EXPECT_EQ(*common().tileLayers[0].chipAt(1, 1), 0);
    EXPECT_EQ(set.extensionLayerPresent, 0);
}

TEST_F(FieldMapFilesTest, GraphicsSetAndPriorities) {
    const BgSetTable none = BgSetTable::load(MapInfo::kNoGraphicsSet);
    EXPECT_EQ(none.tileIds[0], 0);
    EXPECT_EQ(none.bgAnimeId, 255);
    EXPECT_EQ(none.extraId, 255);

    write("Game/field/BGSetTable/bgsettable_4.dat", {10, 11, 12, 13, 14, 15, 16, 17});
    const BgSetTable set4 = BgSetTable::load(4);
    EXPECT_EQ(set4.tileIds[5], 15);
    EXPECT_EQ(set4.bgAnimeId, 16);
    EXPECT_EQ(set4.extraId, 17);

    write("Game/field/PrioMap/PrioMap4.dat", {3, 2});
    const PrioMap prio = PrioMap::load(4);
    EXPECT_EQ(prio.priority[1], 2);
    EXPECT_EQ(prio.priority[3], 0);
}

TEST_F(FieldMapFilesTest, PaletteConvertsColoursAndClearsEntryZero) {
    Bytes file;
    putU16(file, 3);
    putU16(file, 0x7FFF);  // white, still transparent as entry 0
    putU16(file, 0x001F | (16 << 5));
    putU16(file, 31 << 10);
    write("Game/field/palette_bin/plt2.bin", file);
    const FieldPalette palette = FieldPalette::load(2);
    ASSERT_EQ(palette.colours.size(), 3u);
    EXPECT_EQ(palette.colours[0].r, 255);
    EXPECT_EQ(palette.colours[0].a, 0);
    EXPECT_EQ(palette.colours[1].r, 255);
    EXPECT_EQ(palette.colours[1].g, 16 * 255 / 31);
    EXPECT_EQ(palette.colours[1].a, 255);
    EXPECT_EQ(palette.colours[2].b, 255);

    // A count past the data: the missing colours are black and opaque.
    Bytes shortFile;
    putU16(shortFile, 4);
    putU16(shortFile, 0x7FFF);
    write("Game/field/palette_bin/plt3.bin", shortFile);
    const FieldPalette cut = FieldPalette::load(3);
    ASSERT_EQ(cut.colours.size(), 4u);
    EXPECT_EQ(cut.colours[3].r, 0);
    EXPECT_EQ(cut.colours[3].a, 255);
    EXPECT_TRUE(FieldPalette::load(4).colours.empty());
}

TEST_F(FieldMapFilesTest, PaletteGoesIntoAllThreeBanksAndMirrorsWhenLoaded) {
    FieldPalette palette;
    palette.colours.resize(300, cocos2d::Color4B(1, 2, 3, 255));
    palette.colours[21] = cocos2d::Color4B(9, 9, 9, 255);
    palette.colours[255] = cocos2d::Color4B(7, 7, 7, 255);
    common().paletteBanks[0][256] = cocos2d::Color4B(50, 0, 0, 255);
    for (int loaded : {0, 1}) {
        common().palAnimaTablesLoaded = static_cast<uint8_t>(loaded);
        palette.storeToBanks();
        for (int bank = 0; bank < 3; ++bank) EXPECT_EQ(common().paletteBanks[bank][255].r, 7);
        EXPECT_EQ(common().paletteBanks[0][256].r, 50);  // the sprite colours are not touched
        // Colour 21 reaches 177 only through the mirror.
        EXPECT_EQ(common().paletteBanks[2][177].r, loaded == 1 ? 9 : 1) << loaded;
    }
    palette.applyMapPalettePatch(262);
    EXPECT_EQ(palette.colours[17].r, 172);
    EXPECT_EQ(palette.colours[19].b, 82);
    FieldPalette tiny;
    tiny.colours.resize(18);
    tiny.applyMapPalettePatch(263);
    EXPECT_EQ(tiny.colours[17].g, 180);
}

TEST_F(FieldMapFilesTest, GraphicsSheetsFillSlotsWithinTheFixedArea) {
    auto graphics = std::make_unique<FieldTileGraphics>();
    // 128 x 128 pixels: 8,192 bytes, slots 2 and 3.
    write("Game/field/map_bin/cg7.bin", fieldfiles::diagonalCg(128, 128, 0x8000));
    graphics->loadCg(7, 2, false);
    EXPECT_EQ(graphics->fixedSlots[2][0], (fieldfiles::diagonalPixel(0, 0) << 4));
    EXPECT_EQ(graphics->fixedSlots[3][64 * 1 + 0], (fieldfiles::diagonalPixel(0, 65) << 4 | fieldfiles::diagonalPixel(1, 65)));
    EXPECT_NE(graphics->fixedSlots[3][4095], 0);

    // Into slot 6 the same sheet stops at the fixed area's end.
    graphics->loadCg(7, 6, false);
    EXPECT_EQ(graphics->fixedSlots[6][0], graphics->fixedSlots[2][0]);
    EXPECT_TRUE(graphics->bgAnimeSlot.empty());

    // The whole-slot flag copies exactly 4,096 bytes.
    graphics->fixedSlots[5][0] = 0xAB;
    graphics->loadCg(7, 4, true);
    EXPECT_EQ(graphics->fixedSlots[5][0], 0xAB);

    // Slot 7: sized by the header, but never beyond the data in the file.
    graphics->loadCg(7, FieldTileGraphics::kBgAnimeSlot, false);
    EXPECT_EQ(graphics->bgAnimeSlot.size(), 8192u);
    Bytes forged;
    putU16(forged, 0x7FFF);
    putU16(forged, 0xFFFF);
    forged.resize(forged.size() + 10, 0x11);
    write("Game/field/map_bin/cg8.bin", forged);
    graphics->loadCg(8, FieldTileGraphics::kBgAnimeSlot, false);
    EXPECT_EQ(graphics->bgAnimeSlot.size(), 10u);
    graphics->release();
    EXPECT_TRUE(graphics->bgAnimeSlot.empty());

    // The weather sheet: header words skipped, at most two slots; a null
    // destination copies nothing.
    Bytes weather{1, 2, 3, 4};
    weather.resize(4 + 9000, 0x5A);
    write("Game/field/weather_bin/cg3.bin", weather);
    graphics->fixedSlots[2][0] = 0;
    FieldTileGraphics::loadWeatherCg(3, graphics->fixedSlots[0]);
    EXPECT_EQ(graphics->fixedSlots[0][0], 0x5A);
    EXPECT_EQ(graphics->fixedSlots[1][4095], 0x5A);
    EXPECT_EQ(graphics->fixedSlots[2][0], 0);
    FieldTileGraphics::loadWeatherCg(3, nullptr);
}

TEST_F(FieldMapFilesTest, BackgroundAnimationRatesRepeatOverFrames) {
    Bytes file{2};
    file.push_back(3);  // entry 0: three frames
    putU16(file, 0x40);
    file.insert(file.end(), {64, 128, 32});
    for (int f = 0; f < 3; ++f) putU16(file, static_cast<uint32_t>(f * 32));
    file.push_back(0);  // entry 1: no frames
    putU16(file, 0x200);
    write("Game/field/BGAnime/bganimeinfo_5.dat", file);

    FieldMap* map = FieldMap::create();
    ASSERT_NE(map, nullptr);
    map->retain();
    std::vector<BgAnimeEntry> entries;
    loadBgAnimeInfo(5, entries, *map);
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(map->bgAnimeTimers.size(), 2u);
    EXPECT_EQ(entries[0].windowAddress, 0x40);
    EXPECT_EQ(entries[0].frameSources, (std::vector<int>{0, 32, 64}));
    const float* rates = map->bgAnimeTimers[0].rate;
    EXPECT_FLOAT_EQ(rates[0], 64 * 60 / 512.0f);
    EXPECT_FLOAT_EQ(rates[1], 128 * 60 / 512.0f);
    EXPECT_FLOAT_EQ(rates[2], 32 * 60 / 512.0f);
    EXPECT_FLOAT_EQ(rates[3], rates[0]);
    // A frameless entry reads as one still frame.
    EXPECT_EQ(entries[1].windowAddress, 0x200);
    EXPECT_EQ(entries[1].frameSources, (std::vector<int>{0}));

    // N = 0 or a missing file changes nothing.
    loadBgAnimeInfo(6, entries, *map);
    EXPECT_EQ(entries.size(), 2u);
    map->release();
    cocos2d::AutoreleasePool::getInstance()->clear();  // no director drains the pool here
}

}  // namespace
