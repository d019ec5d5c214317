// The world map layer on the recording back end: a small world loads into
// the twelve index textures and draws its blocks, the node tree per world,
// the block placement, a changed cell redrawing only its block, the palette
// texture reaching the indexed sprites, the weather layers, world 5's cloud
// wave, the line shift and the minimap.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/label/Label.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SharpScaledNode.h"
#include "engine/2d/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "shell/DesignResolution.h"
#include "ui/input/PadButton.h"
#include "tests/support/TextureUploadLog.h"
#include "tests/world/WorldMapFixture.h"
#include "tools/demodata/DemoDataGroups.h"
#include "world/map/WorldMapNodes.h"
#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "world/WorldImageAddresses.h"

namespace worldtest {
namespace {

// Loading and drawing are checked apart: the textures, the chip pictures and the layout copy exist
// after makeMap, while the block targets are filled by setupLayers.
TEST_F(WorldMapTest, SmallWorldLoadsAndDrawsItsBlocks) {
    makeMap(0);
    for (int k = 0; k < WorldMap::kBlocks; ++k) {
        ASSERT_NE(map->mapTexturesFull[k], nullptr) << k;
        ASSERT_NE(map->mapTexturesPriority[k], nullptr) << k;
        EXPECT_EQ(map->mapTexturesFull[k]->getPixelsWide(), 512);
    }
    ASSERT_NE(map->chipPictures[0], nullptr);
    ASSERT_NE(map->chipPictures[1], nullptr);
    EXPECT_EQ(state->image->read8(0x22000 + kChipOneRow * 96 + kChipOneColumn), 1) << "layout copy";

    // The records are emptied first, so every draw counted below comes from setupLayers.
    recorder()->clearRecords();
    map->setupLayers();
    // Block 0 holds chip 1 of layer 0 and the layer-1 chip: two whole chips
    // in its background target, none in its foreground (no priority bits).
    const auto back = recorder()->draws(map->backTargets[0]->getTargetId());
    ASSERT_EQ(back.size(), 2u);
    // The draws come in painting order: the layer-1 chip goes down first and the layer-0 chip over
    // it. Swapping the layers would swap these two entries.
    const cocos2d::RenderRecord* layerOne = back[0];
    // The chip picture holds 16 chips to a row, so chip 0x44 (68) sits in column 4 of row 4 and
    // its source starts at 64, 64.
    EXPECT_FLOAT_EQ(layerOne->sourceRect.origin.x, 0x44 % 16 * 16.0f);
    EXPECT_FLOAT_EQ(layerOne->sourceRect.origin.y, 0x44 / 16 * 16.0f);
    EXPECT_FLOAT_EQ(layerOne->positions()[0].x, kLayerOneColumn * 16.0f);
    const cocos2d::RenderRecord* chipOne = back[1];
    EXPECT_FLOAT_EQ(chipOne->positions()[0].x, kChipOneColumn * 16.0f);
    // Layout rows count down from the top, while y in the target counts up. Row 0 therefore has
    // its lower edge at 512 - 16 = 496, and each further row lies 16 lower.
    EXPECT_FLOAT_EQ(chipOne->positions()[0].y, 496.0f - kChipOneRow * 16.0f);
    EXPECT_EQ(drawsInto(map->foreTargets[0]), 0u);
    for (int k = 1; k < WorldMap::kBlocks; ++k) EXPECT_EQ(drawsInto(map->backTargets[k]), 0u) << k;

    // A frame draws the indexed sprites with the palette texture bound, into
    // the map's one picture that the window magnifies.
    recorder()->clearRecords();
    frame();
    auto* mapNode = dynamic_cast<cocos2d::SharpScaledNode*>(map->getChildByName(worldnodes::kMapNodeName));
    ASSERT_NE(mapNode, nullptr);
    ASSERT_NE(mapNode->getPicture(), nullptr);
    bool paletted = false;
    for (const cocos2d::RenderRecord* draw : recorder()->draws(mapNode->getPicture()->getTargetId())) {
        // Draws are matched to block 0 by its texture's serial number. One such draw that carries
        // the second texture's uniform is enough; the uniform's value is not looked at.
        if (draw->textureId != map->mapTexturesFull[0]->getSerial()) continue;
        for (const auto& uniform : draw->uniforms()) paletted = paletted || uniform.name == "u_texture1";
    }
    EXPECT_TRUE(paletted);
}

TEST_F(WorldMapTest, NodeTreeOrdersPerWorld) {
    struct Case {
        int world;
        const char* upper;
        int upperZ, backgroundZ, additiveBZ, underlayZ;
        bool foreSprites;
    };
    // World 5 has a "clouds" node where world 0 has "foreground", and it lies at z 0 below the
    // background instead of at z 3 above it. Its other layers move up by one to make room, and it
    // has no foreground sprites.
    const Case cases[] = {{0, "foreground", 3, 0, 1, 2, true}, {5, "clouds", 0, 1, 2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        makeMap(c.world);
        map->setupLayers();
        cocos2d::Node* node = map->getChildByName("worldmap");
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.875f);
        ASSERT_NE(node->getChildByName(c.upper), nullptr);
        EXPECT_EQ(node->getChildByName(c.upper)->getLocalZOrder(), c.upperZ);
        EXPECT_EQ(node->getChildByName("background")->getLocalZOrder(), c.backgroundZ);
        ASSERT_NE(map->getOverlayTarget(0), nullptr);
        ASSERT_NE(map->getOverlayTarget(1), nullptr);
        EXPECT_EQ(map->getOverlayTarget(0)->getTag(), 500);
        EXPECT_EQ(map->getOverlayTarget(0)->getLocalZOrder(), 4);
        EXPECT_EQ(map->getOverlayTarget(1)->getLocalZOrder(), c.additiveBZ);
        EXPECT_EQ(map->getOverlayTarget(0)->getSprite()->getBlendFunc().dst,
                  cocos2d::BlendFunc::ADDITIVE.dst);
        EXPECT_EQ(map->getOverlayTarget(2), nullptr);
        EXPECT_EQ(map->overlayTargets[0]->getParent(), node);
        // getOverlayTarget and the overlayTargets array number different nodes: index 0 is at z 4
        // through the method, but at z 2 or 3 in the array. The two must not be exchanged.
        EXPECT_EQ(map->overlayTargets[0]->getLocalZOrder(), c.underlayZ);
        EXPECT_EQ(map->overlayTargets[1]->getLocalZOrder(), 5);
        EXPECT_NE(map->overlayTargets[2]->getParent(), node);
        EXPECT_EQ(map->foreSprites[0] != nullptr, c.foreSprites);
        EXPECT_NE(map->placeLabel, nullptr);
        // The parent lets go first, then the reference behind the pointer is given back. The
        // pointer is cleared so that no released map is left in it before the next case makes its
        // own.
        map->removeFromParent();
        map->release();
        map = nullptr;
    }
}

TEST_F(WorldMapTest, BlocksFollowTheScrollAndWrap) {
    makeMap(0);
    map->setupLayers();
    struct Case {
        float scrollX, scrollY;
        int block;
        float x, y;
    };
    // Blocks are 512 wide in three columns and two rows, placed by their centres, and wrap at 1536
    // by 1024. Block 2 would be at 256 + 1024 = 1280 and wraps to -256; block 4 would be at y -256
    // - 512 = -768 and wraps to 256. With scroll -1600 block 0 goes to 256 - 1600 = -1344, and one
    // world width more gives 192.
    const Case cases[] = {{0, 0, 0, 256, -256}, {0, 0, 2, -256, -256}, {0, 0, 4, 768, 256}, {-1600, 0, 0, 192, -256}};
    for (const Case& c : cases) {
        map->setCameraPosition(c.scrollX, c.scrollY);
        // The camera setting reaches the nodes in the next advance; a step of no time is enough
        // for that.
        map->advance(0.0f, 0, false);
        // A block's two targets and two sprites have to share one position, or its background and
        // foreground would come apart.
        for (cocos2d::Node* n : {static_cast<cocos2d::Node*>(map->backTargets[c.block]),
                                 static_cast<cocos2d::Node*>(map->backSprites[c.block]),
                                 static_cast<cocos2d::Node*>(map->foreTargets[c.block]),
                                 static_cast<cocos2d::Node*>(map->foreSprites[c.block])}) {
            EXPECT_FLOAT_EQ(n->getPosition().x, c.x) << c.block;
            EXPECT_FLOAT_EQ(n->getPosition().y, c.y) << c.block;
        }
    }
}

// A changed cell is drawn again alone: its 16 x 16 texels of its block's two
// index textures, and its square of the block's two render targets (cleared,
// then its chips); the textures stay the objects the sprites show.
TEST_F(WorldMapTest, ChangedCellRedrawsOnlyItsSquare) {
    makeMap(0);
    map->setupLayers();
    // The log starts after setupLayers, so the uploads of the first full load are not in the count
    // of two below.
    testsupport::TextureUploadLog* log = testsupport::TextureUploadLog::install();
    cocos2d::Texture2D* full[WorldMap::kBlocks];
    // The texture pointers are kept to prove later that the update wrote into the same objects and
    // did not replace them.
    std::copy(std::begin(map->mapTexturesFull), std::end(map->mapTexturesFull), full);
    // Chip 2 (priority top-left) at row 40, column 40: block 4, texels (128, 128).
    map->mapData.layout[40 * 96 + 40] = 2;
    // The arguments are row, then column. Row 40 / 32 = 1 and column 40 / 32 = 1 give block 1 * 3
    // + 1 = 4, and the remainders of 8 cells give texel 8 * 16 = 128 both ways.
    map->markCellChanged(40, 40);
    EXPECT_TRUE(map->redrawRequested());
    EXPECT_TRUE(map->blockDirty[4]);
    // The redraw is put off until advance, which handles the marked cell and takes back both the
    // request and the block's mark.
    map->advance(1.0f / 60, 0, false);
    EXPECT_FALSE(map->redrawRequested());
    EXPECT_FALSE(map->blockDirty[4]);
    // Counts how often each block's targets were opened for drawing: index 0 is the background
    // target, index 1 the foreground target.
    int begun[WorldMap::kBlocks][2] = {};
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        EXPECT_NE(r.type, cocos2d::RenderRecord::Type::Clear) << "no target is cleared whole";
        if (r.type != cocos2d::RenderRecord::Type::TargetBegin) continue;
        for (int k = 0; k < WorldMap::kBlocks; ++k) {
            if (r.target == map->backTargets[k]->getTargetId()) ++begun[k][0];
            if (r.target == map->foreTargets[k]->getTargetId()) ++begun[k][1];
        }
    }
    for (int k = 0; k < WorldMap::kBlocks; ++k) {
        EXPECT_EQ(begun[k][0], k == 4 ? 1 : 0) << k;
        EXPECT_EQ(begun[k][1], k == 4 ? 1 : 0) << k;
    }
    // Each target of block 4: the cell's square replaced by clear, then its chip.
    const float cellX = 8 * 16.0f;
    // The cell is in row 8 of its block, counted from the top, so its lower edge in the target is
    // at 496 - 128 = 368.
    const float cellY = 496.0f - 8 * 16.0f;
    for (cocos2d::RenderTexture* target : {map->backTargets[4], map->foreTargets[4]}) {
        const auto draws = recorder()->draws(target->getTargetId());
        ASSERT_EQ(draws.size(), 2u);
        // Blending has to be off for this square: a transparent colour that is blended would leave
        // the old chip's pixels standing, while a plain overwrite removes them.
        EXPECT_EQ(draws[0]->blend, cocos2d::BlendFunc::DISABLE);
        EXPECT_EQ(draws[0]->colors()[0].a, 0);
        EXPECT_FLOAT_EQ(draws[0]->positions()[0].x, cellX);
        EXPECT_FLOAT_EQ(draws[0]->positions()[0].y, cellY);
        // Corner 0 is the lower left and corner 3 the upper right, so the two together fix the
        // whole 16 x 16 square.
        EXPECT_FLOAT_EQ(draws[0]->positions()[3].x, cellX + 16.0f);
        EXPECT_FLOAT_EQ(draws[0]->positions()[3].y, cellY + 16.0f);
    }
    const auto fore = recorder()->draws(map->foreTargets[4]->getTargetId());
    EXPECT_FLOAT_EQ(fore[1]->sourceRect.size.width, 8.0f) << "the one priority quarter";
    // The top-left quarter fills the upper half of the cell, so its lower edge lies 8 above the
    // cell's, at 376.
    EXPECT_FLOAT_EQ(fore[1]->positions()[0].y, cellY + 8.0f);
    // Two uploads of the cell's texels, nothing else.
    ASSERT_EQ(log->uploads.size(), 2u);
    for (const testsupport::TextureUploadLog::Upload& upload : log->uploads) {
        // Either texture may come first. The later check that the two uploads differ makes sure
        // that each texture got one.
        EXPECT_TRUE(upload.texture == map->mapTexturesFull[4]->getSerial() ||
                    upload.texture == map->mapTexturesPriority[4]->getSerial());
        EXPECT_FALSE(upload.whole);
        EXPECT_EQ(upload.x, 128);
        EXPECT_EQ(upload.y, 128);
        EXPECT_EQ(upload.w, 16);
        EXPECT_EQ(upload.h, 16);
    }
    EXPECT_NE(log->uploads[0].texture, log->uploads[1].texture);
    for (int k = 0; k < WorldMap::kBlocks; ++k) {
        EXPECT_EQ(map->mapTexturesFull[k], full[k]) << k;
        // The sprites must still show the block's current textures; had a texture been made anew,
        // they would go on drawing the old one.
        EXPECT_EQ(map->backSprites[k]->getTexture(), map->mapTexturesFull[k]) << k;
        EXPECT_EQ(map->foreSprites[k]->getTexture(), map->mapTexturesPriority[k]) << k;
    }
    // Cells outside the layout mark nothing.
    map->markCellChanged(64, 0);
    // Rows run from 0 to 63 and columns from 0 to 95, so row 64 is one past the end and column -1
    // one before the start. Neither may raise the request again.
    map->markCellChanged(0, -1);
    EXPECT_FALSE(map->redrawRequested());
}

// More changed cells in one frame than the list holds: their blocks are
// drawn whole, and every index texture is refilled in place.
TEST_F(WorldMapTest, ManyChangedCellsRedrawTheirBlocksWhole) {
    makeMap(0);
    map->setupLayers();
    testsupport::TextureUploadLog* log = testsupport::TextureUploadLog::install();
    cocos2d::Texture2D* full4 = map->mapTexturesFull[4];
    // The loop includes the limit itself and so marks one cell more than the list takes. The cells
    // fill columns 32 to 63 from row 32 down, which keeps them in block 4 as long as there are no
    // more than 1024.
    for (int i = 0; i <= WorldMap::kChangedCellLimit; ++i) map->markCellChanged(32 + i / 32, 32 + i % 32);
    map->markCellChanged(32, 32);  // a cell marked twice counts once
    map->advance(1.0f / 60, 0, false);
    int cleared = 0;
    for (const cocos2d::RenderRecord& r : recorder()->records()) {
        if (r.type == cocos2d::RenderRecord::Type::Clear) ++cleared;
    }
    EXPECT_EQ(cleared, 2) << "block 4's two targets, cleared and drawn whole";
    // The two kinds of redraw reach differently far here: block 4 alone has its targets drawn
    // again, but both index textures of every block are uploaded, 2 * 6 = 12 in all.
    ASSERT_EQ(log->uploads.size(), 2u * WorldMap::kBlocks);
    for (const testsupport::TextureUploadLog::Upload& upload : log->uploads) {
        EXPECT_EQ(upload.w, 512);
        EXPECT_EQ(upload.h, 512);
    }
    // Refilling in place keeps the texture object, so the sprite that shows it needs no change.
    EXPECT_EQ(map->mapTexturesFull[4], full4);
    EXPECT_FALSE(map->redrawRequested());
}

TEST_F(WorldMapTest, WeatherLayersPerWorld) {
    struct Case {
        int world, variant;
        bool weather, weather2;
        int rows;
        float scaleX;
    };
    // The variant matters as well as the world: variant 1 takes the second layer from world 2, and
    // variant 7 takes the weather from world 4. World 1 has four times the rows and a scale 1.25
    // times the usual 1.875. Where there is no weather, rows and scale are not read.
    const Case cases[] = {
        {0, 0, true, false, 32, 1.875f},   {1, 0, true, false, 128, 2.34375f}, {2, 0, true, true, 32, 1.875f},
        {2, 1, true, false, 32, 1.875f},   {3, 0, false, false, 0, 0},          {4, 0, true, false, 32, 1.875f},
        {4, 7, false, false, 0, 0},        {5, 0, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + " variant " + std::to_string(c.variant));
        makeMap(c.world, false, c.variant);
        map->setupLayers();
        cocos2d::Node* weather = map->getChildByName("weather");
        EXPECT_EQ(weather != nullptr, c.weather);
        EXPECT_EQ(map->getChildByName("weather2") != nullptr, c.weather2);
        if (weather != nullptr) {
            // Each row is made of four child nodes, so 32 rows give 128 children and 128 rows give
            // 512.
            EXPECT_EQ(weather->getChildren().size(), static_cast<size_t>(4 * c.rows));
            EXPECT_FLOAT_EQ(weather->getScaleX(), c.scaleX);
            EXPECT_EQ(weather->getLocalZOrder(), 1);
            // The weather follows the visibility it is given.
            map->advance(1.0f / 60, 0, true);
            EXPECT_TRUE(weather->isVisible());
            map->advance(1.0f / 60, 0, false);
            EXPECT_FALSE(weather->isVisible());
            if (c.variant == 1) {
                // The child with tag 0 is read after two advances, so this is its place once the
                // layer has been stepped.
                EXPECT_FLOAT_EQ(weather->getChildByTag(0)->getPosition().x, 52.0f);
            }
        }
        map->removeFromParent();
        map->release();
        map = nullptr;
    }
}

TEST_F(WorldMapTest, CloudWaveDrawsLinesOfTheCloudImage) {
    makeMap(5);
    map->setupLayers();
    const float before = map->foreTargets[0]->getPosition().x;
    // A whole second is stepped so that the drift can be read as a speed: it ends 15 short of the
    // world's width of 1536, at 1521.
    map->advance(1.0f, 0, false);
    EXPECT_FLOAT_EQ(map->drift.x, 1536.0f - 15.0f);
    EXPECT_NE(map->foreTargets[0]->getPosition().x, before) << "the clouds drift";
    // With the top block row centred at y 0 the whole cloud column is on screen.
    map->setCameraPosition(0.0f, 256.0f);
    map->startCloudWave();
    ASSERT_NE(map->cloudWaveTarget, nullptr);
    EXPECT_EQ(map->cloudWaveTarget->getParent(),
              map->getChildByName("worldmap")->getChildByName("clouds"));
    // While the wave runs, its one target shows the clouds. The block targets are hidden, or the
    // unshifted clouds would be seen as well.
    for (cocos2d::RenderTexture* target : map->foreTargets) EXPECT_FALSE(target->isVisible());
    recorder()->clearRecords();
    map->advance(1.0f / 60, 0, false);
    const auto lines = recorder()->draws(map->cloudWaveTarget->getTargetId());
    // Two columns of 256 visible lines, one texel row each.
    EXPECT_EQ(lines.size(), 512u);
    // This has to be an ASSERT: the count above only reports a failure and goes on, and lines[0]
    // must not be read from an empty list.
    ASSERT_FALSE(lines.empty());
    EXPECT_FLOAT_EQ(lines[0]->sourceRect.size.height, 0.5f);
}

TEST_F(WorldMapTest, ScanlineShiftDrawsTheShiftedLines) {
    makeMap(0);
    map->setupLayers();
    map->backTargets[0]->setPosition(cocos2d::Vec2(31, 71));  // the shift turns right here
    map->backTargets[1]->setPosition(cocos2d::Vec2(800, 800));  // no line of block 1 is on screen
    int lines[WorldMap::kConsoleLines];
    // The shifts carry eight fraction bits: 3 * 256 + 17 = 785 is 3 whole units, and the 17 is
    // dropped. The first 100 entries are 0 and give no draw, which is why 124 lines remain of 224.
    for (int i = 0; i < WorldMap::kConsoleLines; ++i) lines[i] = i < 100 ? 0 : 3 * 256 + 17;
    cocos2d::RenderTexture* into = map->overlayTargets[0];
    recorder()->clearRecords();
    // The function draws into whichever target is open, so the caller has to begin and end it
    // around the call.
    into->begin();
    map->drawScanlineShift(lines);
    into->end();
    const auto draws = recorder()->draws(into->getTargetId());
    // Screen lines yi = 1..124 read values 223..100, all 3 units.
    ASSERT_EQ(draws.size(), 124u);
    EXPECT_FLOAT_EQ(draws[0]->sourceRect.origin.x, 3.0f);
    // A line shifted by 3 starts 3 units into the block's picture and is shortened by as much, to
    // 509, so that it does not read beyond the right edge of 512.
    EXPECT_FLOAT_EQ(draws[0]->sourceRect.size.width, 512.0f - 3.0f);
    EXPECT_TRUE(draws[0]->flippedY);
}

TEST_F(WorldMapTest, MinimapShowsMarksAndAgeAndCloses) {
    struct Case {
        const char* name;
        uint8_t vehicleFlags;
        uint16_t vehicleMap;
        bool vehicleMark;
        bool closeByTouch;
    };
    // The vehicle's mark needs both the 0x80 flag and a map number equal to the current one, 497.
    // The second case fails on the number alone and the third on the flag alone.
    const Case cases[] = {
        {"vehicle on this map", 0x80, 497, true, false},
        {"vehicle elsewhere", 0x80, 498, false, true},
        {"vehicle not on a map", 0x00, 497, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeMap(1);
        map->setupLayers();
        MemoryImage& image = *state->image;
        image.write16(worldimage::kMapNumber, 497);
        image.write16(worldimage::kPlayerPixelX, 100);
        image.write16(worldimage::kPlayerPixelY, 24);
        image.write8(worldimage::kCarrierFlags, c.vehicleFlags);
        image.write16(worldimage::kVehicleMapNumber, c.vehicleMap);
        // A value other than 0 is planted in one sprite record, so that the check below can tell
        // that showMinimap cleared it.
        map->spriteRecords[7][3] = 5;
        map->showMinimap();
        EXPECT_TRUE(map->minimapShown());
        EXPECT_FLOAT_EQ(map->getChildByName("worldmap")->getScaleX(), 0.3125f);
        EXPECT_FALSE(map->backSprites[0]->isVisible());
        EXPECT_FALSE(map->foreSprites[0]->isVisible());
        EXPECT_FALSE(map->getChildByName("weather")->isVisible());
        EXPECT_FALSE(map->placeLabel->isVisible());
        EXPECT_EQ(map->spriteRecords[7][3], 0);
        EXPECT_EQ(map->spriteCount, 128);
        cocos2d::Node* mark = map->getChildByName("mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_FLOAT_EQ(mark->getPosition().x, 100 * 0.3125f + contentOffsetX);
        // The player's y counts down from the top of a world 1024 high, so 24 becomes 1000 before
        // the 64 is added and the minimap's vertical scale applied.
        EXPECT_NEAR(mark->getPosition().y, (1000 + 64) * 0.2777778f, 0.01f);
        EXPECT_EQ(map->getChildByName("silverd") != nullptr, c.vehicleMark);
        EXPECT_NE(map->getChildByName("age"), nullptr);
        // Blocks are placed without wrapping while the minimap is shown.
        map->advance(1.0f / 60, 0, false);
        // Block 2 stays at 256 + 2 * 512 = 1280. The wrap used in normal play would put it at
        // -256, to the left of block 0, and tear the minimap apart.
        EXPECT_FLOAT_EQ(map->backTargets[2]->getPosition().x, 1280.0f);
        EXPECT_TRUE(map->minimapShown());
        if (c.closeByTouch) {
            // A touch closes the minimap at once, without a step and without looking at its
            // arguments, whereas the button is read in the next advance.
            map->onTouchEnded(nullptr, nullptr);
        } else {
            pad.pressed = PadButton::kCancel;
            map->advance(1.0f / 60, 0, false);
            // The pad outlives this case, so the button is let go before another map is advanced
            // with it.
            pad.pressed = 0;
        }
        EXPECT_FALSE(map->minimapShown());
        EXPECT_FLOAT_EQ(map->getChildByName("worldmap")->getScaleX(), 1.875f);
        EXPECT_TRUE(map->backSprites[0]->isVisible());
        EXPECT_EQ(map->getChildByName("mark"), nullptr);
        EXPECT_EQ(map->getChildByName("silverd"), nullptr);
        EXPECT_EQ(map->getChildByName("age"), nullptr);
        // A touch ending with the minimap closed does nothing.
        map->onTouchEnded(nullptr, nullptr);
        EXPECT_FALSE(map->minimapShown());
        map->removeFromParent();
        map->release();
        map = nullptr;
    }
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

// The demo data's world 0 loads with its island, its road and its pictures.
TEST_F(WorldMapTest, DemoWorldLoadsItsIsland) {
    std::string error;
    // The data must be written to the sandbox folder before loadMapSet reads it. A failed write
    // ends the test here with its own message instead of showing up later as a load error.
    ASSERT_TRUE(writeWorldDemoData(sandbox.folder.path(), &error)) << error;
    map = WorldMap::create();
    ASSERT_NE(map, nullptr);
    // This test makes its map without makeMap, so it takes its own reference; create hands out an
    // object that the pointer alone does not keep alive.
    map->retain();
    ASSERT_TRUE(map->loadMapSet(0));
    scene->addChild(map);
    map->setupLayers();
    const WorldMapData& data = map->mapData;
    using namespace demoworld;
    EXPECT_EQ(data.layoutCell(0, kRoadRow, 48), kLandRoad) << "road";
    EXPECT_EQ(data.layoutCell(0, kRoadRow, kWestPlaceColumn), kLandRowGate) << "west place";
    EXPECT_EQ(data.layoutCell(0, kRoadRow, kEastPlaceColumn), kLandFord) << "east place";
    EXPECT_NE(data.layoutCell(0, 25, 48), 0) << "land";
    const int openSea = data.layoutCell(0, 2, 2);
    // Two chips count as open sea, empty or waves, so the demo island may scatter its waves
    // without breaking the test.
    EXPECT_TRUE(openSea == kLandNone || openSea == kLandWaves) << "open sea: " << openSea;
    EXPECT_EQ(data.layoutCell(1, 2, 2), 1) << "sea under everything";
    for (int place : {kLandRowGate, kLandFord}) {
        // The mask names the quarters of a chip that are also drawn in the foreground target. With
        // 0 nothing of the place chip can cover the party.
        EXPECT_EQ(data.chips->priorityMasks[0][place], 0) << "a place is drawn over the party standing on it";
    }
    EXPECT_NE(data.chips->pixels[1][0][16], 0) << "sea chip decoded";
    ASSERT_EQ(data.palette.size(), 16u) << "the island's palette holds 16 colours";
    EXPECT_EQ(data.palette[1].a, 255);
    EXPECT_NE(map->chipPictures[0], nullptr);
    EXPECT_NE(map->chipPictures[1], nullptr);
    EXPECT_NE(map->getChildByName("weather"), nullptr);
    // The island's block draws chips in both of its targets.
    EXPECT_GT(recorder()->draws(map->backTargets[4]->getTargetId()).size(), 0u);
}

}  // namespace
}  // namespace worldtest
