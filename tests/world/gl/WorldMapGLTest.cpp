// The world map's indexed image on a real GL context: an index texture cut
// from the painted map looks up the palette texture that refreshPaletteTexture
// makes, per graphic mode and colour-math mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/gl/GLFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/world/WorldTestWork.h"
#include "tests/support/DemoDataCopy.h"
#include "world/map/WorldMap.h"

namespace {

class WorldMapGLTest : public enginetest::GLTest {};

TEST_F(WorldMapGLTest, IndexedBlockShowsThePaletteAfterColourMath) {
    // The game state comes first, before the demo data's sound configuration
    // can be found: these tests draw and need no sound engine.
    worldtest::WorldTestWork state;
    testsupport::ScratchFolder data;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(data.path(), &error)) << error;
    cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});

    WorldMap* map = WorldMap::create();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->paletteState, nullptr);
    // Chip 1 (colour 5) in cell (0, 0) and chip 2 (colour 6) in cell (0, 1).
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            map->mapData.chips->pixels[0][y][16 + x] = 5;
            map->mapData.chips->pixels[0][y][32 + x] = 6;
        }
    }
    map->mapData.layout[0] = 1;
    map->mapData.layout[1] = 2;
    map->buildIndexTextures(0);
    ASSERT_NE(map->mapTexturesFull[0], nullptr);
    // The loaded palette and the live one agree on colour 5 only.
    map->mapData.palette.assign(256, cocos2d::Color4B(0, 0, 0, 255));
    map->mapData.palette[5] = cocos2d::Color4B(40, 80, 120, 255);
    map->livePalette[5] = map->mapData.palette[5];
    map->livePalette[6] = cocos2d::Color4B(200, 30, 60, 255);

    cocos2d::RenderTexture* target = cocos2d::RenderTexture::create(32, 32);
    ASSERT_NE(target, nullptr);
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(map->mapTexturesFull[0]);
    sprite->setGLProgramState(map->paletteState);
    sprite->setAnchorPoint(cocos2d::Vec2(0, 0));
    sprite->setPosition(cocos2d::Vec2(0, 32 - 256));  // texel row 0 at the target's top

    struct Case {
        const char* name;
        int graphicMode, enable, mode;
        cocos2d::Color4F amounts;
        enginetest::Rgba colour5, colour6;
    };
    const Case cases[] = {
        {"indexed image in full", 1, 0, 0, {}, {40, 80, 120, 255}, {200, 30, 60, 255}},
        {"pictures: unchanged colour clear", 0, 0, 0, {}, {0, 0, 0, 0}, {200, 30, 60, 255}},
        {"add red", 1, 1, 1, {1, 0, 0, 0}, {255, 80, 120, 255}, {255, 30, 60, 255}},
        {"subtract all", 1, 2, 2, {1, 1, 1, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.work->optionData.graphicMode = c.graphicMode;
        map->colourMathMode = c.mode;
        map->colours[1] = c.amounts;
        map->refreshPaletteTexture(c.enable);
        target->beginWithClear(0, 0, 0, 0);
        sprite->visit();
        target->end();
        expectNear(targetAt(target, 4.0f, 28.0f), c.colour5, 2, "colour 5");
        expectNear(targetAt(target, 12.0f, 28.0f), c.colour6, 2, "colour 6");
        expectNear(targetAt(target, 20.0f, 28.0f), {0, 0, 0, 0}, 0, "colour 0");
    }
}

}  // namespace

namespace {

// The demo data's world 0 loaded and laid out, its loaded palette live. The
// game state comes first, before the demo data's sound configuration can be
// found: these tests draw and need no sound engine.
class DemoWorldGLTest : public enginetest::GLTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::copyDemoData(data.path(), &error)) << error;
        cocos2d::FileUtils::getInstance()->setSearchPaths({data.path()});
        state.work->optionData.graphicMode = 1;
        map = WorldMap::create();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->loadMapSet(0));
        for (size_t i = 0; i < map->mapData.palette.size(); ++i) map->livePalette[i] = map->mapData.palette[i];
        map->setupLayers();
        ASSERT_NE(map->backSprites[4], nullptr);
    }

    worldtest::WorldTestWork state;
    testsupport::ScratchFolder data;
    WorldMap* map = nullptr;
};

class WorldMapBlocksGLTest : public DemoWorldGLTest {};

// The demo world's block 4 drawn from the chip pictures and, through the
// paletted shader, from the index texture: both show the same colours at
// the same places (grass on the island, sea off it, a place's roof).
TEST_F(WorldMapBlocksGLTest, PictureAndIndexedBlockAgree) {
    cocos2d::RenderTexture* indexed = cocos2d::RenderTexture::create(512, 512);
    ASSERT_NE(indexed, nullptr);
    map->backSprites[4]->setPosition(cocos2d::Vec2(256, 256));
    indexed->beginWithClear(0, 0, 0, 0);
    map->backSprites[4]->visit();
    indexed->end();

    struct Point {
        const char* name;
        int row, column;  // layout cell of block 4
    };
    const Point points[] = {{"grass", 40, 48}, {"sea", 50, 40}, {"road", 32, 45}, {"west place", 32, 36}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        // The middle of the cell's first 2 x 2-point square (one console pixel).
        const float x = static_cast<float>((p.column - 32) * 16) + 3.0f;
        const float y = 512.0f - static_cast<float>((p.row - 32) * 16) - 3.0f;
        const enginetest::Rgba picture = targetAt(map->backTargets[4], x, y);
        const enginetest::Rgba index = targetAt(indexed, x, y);
        EXPECT_EQ(picture.a, 255);
        expectNear(index, picture, 3, "indexed against picture");
    }
}

}  // namespace

namespace {

class WorldMapCellGLTest : public DemoWorldGLTest {};

// A changed cell of the demo world shows its new chips, in the block's
// picture target and through the indexed sprite, exactly as a cell built so
// from the start; a cell whose change was never marked keeps its picture,
// since only the marked cell's texels and square are drawn again.
TEST_F(WorldMapCellGLTest, AChangedCellShowsItsNewChipsAndNothingElseMoves) {
    cocos2d::RenderTexture* indexed = cocos2d::RenderTexture::create(512, 512);
    ASSERT_NE(indexed, nullptr);

    struct Cell {
        int row, column;  // layout cell of block 4
    };
    const Cell grass{40, 48};
    const Cell sea{50, 40};
    const Cell road{32, 45};
    // The middle of the cell's first 2 x 2-point square, in block 4's targets.
    const auto at = [](Cell c) {
        return cocos2d::Vec2(static_cast<float>((c.column - 32) * 16) + 3.0f,
                             512.0f - static_cast<float>((c.row - 32) * 16) - 3.0f);
    };
    struct Look {
        enginetest::Rgba picture, index;
    };
    const auto look = [&](Cell c) {
        // Where a frame placed the block does not matter here.
        map->backSprites[4]->setPosition(cocos2d::Vec2(256, 256));
        indexed->beginWithClear(0, 0, 0, 0);
        map->backSprites[4]->visit();
        indexed->end();
        const cocos2d::Vec2 p = at(c);
        return Look{targetAt(map->backTargets[4], p.x, p.y), targetAt(indexed, p.x, p.y)};
    };
    const Look seaBefore = look(sea);
    const Look roadBefore = look(road);
    const Look grassBefore = look(grass);
    expectNear(grassBefore.picture, grassBefore.index, 3, "grass before");
    const auto apart = [](enginetest::Rgba a, enginetest::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 20;
    };
    ASSERT_TRUE(apart(grassBefore.picture, seaBefore.picture)) << "grass and sea look apart";
    ASSERT_TRUE(apart(roadBefore.picture, seaBefore.picture)) << "road and sea look apart";

    // The grass cell takes the sea's chips of both layers; the road cell
    // changes in the layout without being marked.
    for (int layer = 0; layer < 2; ++layer) {
        map->setLayoutCell(layer, grass.row, grass.column, map->layoutCellAt(layer, sea.row, sea.column));
        map->mapData.layout[layer * WorldMapData::kLayoutLayerBytes + road.row * 96 + road.column] =
            static_cast<uint8_t>(map->layoutCellAt(layer, sea.row, sea.column));
    }
    map->advance(1.0f / 60, 0, false);

    const Look grassAfter = look(grass);
    expectNear(grassAfter.picture, seaBefore.picture, 0, "the changed cell's picture");
    expectNear(grassAfter.index, seaBefore.index, 0, "the changed cell's index texels");
    const Look roadAfter = look(road);
    expectNear(roadAfter.picture, roadBefore.picture, 0, "an unmarked cell's picture");
    expectNear(roadAfter.index, roadBefore.index, 0, "an unmarked cell's index texels");
}

}  // namespace
