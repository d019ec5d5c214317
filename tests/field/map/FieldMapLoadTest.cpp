// A synthetic map loaded end to end from its files: description, layer
// table, graphics set, palette, one graphics sheet and the chip table, down
// to the decoded chips, the layer textures and the palette banks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PalAnima.h"
#include "core/state/GameWork.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/renderer/Texture2D.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "tests/field/FieldTestWork.h"
#include "tests/support/FieldMapFileBuilder.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/PngBuilder.h"
#include "tests/ui/EngineScene.h"

using fieldfiles::Bytes;
using fieldfiles::putU16;

namespace {

constexpr int kLoadMapId = 12;

class FieldMapLoadTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        state = std::make_unique<fieldtest::FieldTestWork>();
        map = FieldMap::create();
        ASSERT_NE(map, nullptr);
        map->retain();
    }
    void TearDown() override {
        map->release();
        state.reset();
        EngineScene::TearDown();
    }
    void write(const std::string& path, const Bytes& bytes) { sandbox.folder.write(path, bytes); }

    // Map 12: graphics set 3 (sheet 40 in slot 0, nothing else), chip table
    // 5, palette 6, layer table 7.
    void writeMap() {
        Bytes info;
        for (int value : {0, 3, 5, 255, 6, 0, 7, 255, 1, 0}) putU16(info, static_cast<uint32_t>(value));
        info.insert(info.end(), {0x80, 0, 0, 0});
        write("Game/field/Mapinfo/mapinfo_12.dat", info);
        write("Game/field/MapTable/MapTable_0007.dat", fieldfiles::mapTable16ThreeRuns());
        write("Game/field/BGSetTable/bgsettable_3.dat", {40, 255, 255, 255, 255, 255, 255, 255});
        write("Game/field/map_bin/cg40.bin", fieldfiles::diagonalCg(128, 64));
        // Chip 1: tiles 0, 1, 16, 17 with palette 2; its top-left tile high.
        write("Game/field/ChipTable/ChipTable_0005.dat",
              fieldfiles::chipTable({{0, 0, 0, 0}, {0x2000, 0x2001, 0x2010, 0x2011}}, {0, 1}));
        Bytes palette;
        putU16(palette, 256);
        for (int i = 0; i < 256; ++i) putU16(palette, static_cast<uint32_t>(i % 32));
        write("Game/field/palette_bin/plt6.bin", palette);
    }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<fieldtest::FieldTestWork> state;
    FieldMap* map = nullptr;
};

TEST_F(FieldMapLoadTest, SyntheticMapLoadsToChipsTexturesAndBanks) {
    writeMap();
    map->loadMap(kLoadMapId);
    CommonData& common = state->work->commonData;
    EXPECT_EQ(map->layerSet.layerWidth[0], 16);
    EXPECT_EQ(*common.mapLayers[0].chipAt(1, 0), 1);
    EXPECT_EQ(*common.attributeGrids[2].chipAt(15, 15), 8);

    // Chip 1 decoded: pixel (x, y) of tile 0 is the sheet's diagonal pixel in palette 2.
    const FieldChipStore& store = *map->chipStore;
    EXPECT_EQ(store.prioMask[1], 1);
    EXPECT_EQ(store.pixelPages[0][3 * 256 + 16 + 3], 32 + fieldfiles::diagonalPixel(3, 3));
    EXPECT_EQ(store.pixelPages[0][3 * 256 + 16 + 4], 0);

    for (int layer : {0, 1, 3}) {
        ASSERT_NE(map->layerSet.layerTextures[layer], nullptr) << layer;
        EXPECT_EQ(map->layerSet.layerTextures[layer]->getPixelsWide(), 256);
    }
    EXPECT_EQ(map->layerSet.layerTextures[2], nullptr);  // the map has no third layer
    EXPECT_EQ(common.paletteBanks[0][31].r, 255);
    EXPECT_EQ(common.paletteBanks[2][31].r, 255);

    // A rebuild replaces every texture.
    cocos2d::Texture2D* before = map->layerSet.layerTextures[0];
    map->layerSet.buildLayerTextures(store, kLoadMapId);
    EXPECT_NE(map->layerSet.layerTextures[0], nullptr);
    EXPECT_NE(map->layerSet.layerTextures[0], before);
}

TEST_F(FieldMapLoadTest, AnimatedMapGetsFramesPicturesAndPaletteAnimation) {
    writeMap();
    // Map 27: the same layers, graphics set 4 with animation sheet 41,
    // palette animation set 1, background animation 2.
    Bytes info;
    for (int value : {0, 4, 5, 255, 6, 1, 7, 2, 1, 0}) putU16(info, static_cast<uint32_t>(value));
    info.insert(info.end(), {0x80, 0, 0, 0});
    write("Game/field/Mapinfo/mapinfo_27.dat", info);
    write("Game/field/BGSetTable/bgsettable_4.dat", {40, 255, 255, 255, 255, 255, 41, 255});
    write("Game/field/map_bin/cg41.bin", fieldfiles::diagonalCg(128, 16));
    // One animation over tile 1 (chip 1's top-right tile): two frames.
    Bytes anime{1, 2};
    putU16(anime, 32);
    anime.insert(anime.end(), {64, 64});
    putU16(anime, 0);
    putU16(anime, 4 * 32);
    write("Game/field/BGAnime/bganimeinfo_2.dat", anime);
    const Bytes png = testsupport::makeRgbaPng(4, 4, std::vector<uint8_t>(64, 200));
    for (int page : {0, 1, 2}) write("Game/field/mapchip/mapchip_5_6_" + std::to_string(page) + ".png", png);
    write("Game/field/map_bin/cg41_1.png", png);
    // Animation set 1: a rotation of colours 40-43 every tick.
    write("Game/common/PalAnimaData.dat", {4, 0, 0, 0, 0x20, 40, 3, 1});
    write("Game/common/PalAnimaAdrs.dat", {2, 0, 0, 0, 0, 0, 0, 0});
    CommonData& common = state->work->commonData;
    loadPalAnimaTables(common);

    map->loadMap(27);
    const FieldLayerSet& set = map->layerSet;
    for (int slot : {0, 1, 2, 4}) EXPECT_NE(set.mapchipTextures[slot], nullptr) << slot;
    EXPECT_EQ(set.mapchipTextures[3], nullptr);  // map 27 has one extra page
    EXPECT_EQ(map->chipStore->animCount, 1);
    EXPECT_EQ(map->chipStore->animCode[1], 0);
    EXPECT_EQ(map->chipStore->animCode[2], 15);
    ASSERT_EQ(map->animChipFrames.size(), 4u);
    EXPECT_NE(map->animChipFrames[3]->getTexture(), nullptr);

    EXPECT_EQ(common.palAnimaChannels[0].type, 0x20);
    EXPECT_EQ(common.palAnimaChannels[1].type, 0);
    const GLubyte next = common.paletteBanks[2][41].r;
    updatePalAnima(common);
    EXPECT_EQ(common.paletteBanks[2][40].r, next);
    EXPECT_NE(common.paletteBanks[2][40].r, common.paletteBanks[0][40].r);

    // Released with the map.
    map->layerSet.releaseTextures();
    for (cocos2d::Texture2D* texture : set.mapchipTextures) EXPECT_EQ(texture, nullptr);
}

TEST_F(FieldMapLoadTest, MapWithoutFilesLoadsAsAnEmptyMap) {
    map->loadMap(kLoadMapId + 1);
    EXPECT_EQ(map->layerSet.layerWidth[0], 16);
    EXPECT_EQ(map->layerSet.layerTextures[0], nullptr);  // graphics set 255: the load ends before the chips
}

}  // namespace
