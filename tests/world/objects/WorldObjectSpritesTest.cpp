// The console sprite table turned into map sprites: priorities and the
// background-mode rule, picture cells and palettes (the extra colours of
// palette 8 among them), the party's characters with an empty slot, chips
// beyond the table; and on the map layer the range-checked frame lookup and
// one palette texture per distinct palette, and pictures too small for
// their frames.
#include <gtest/gtest.h>

#include <string>

#include "core/files/FileAccess.h"
#include "core/map/Work20000.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/LogOnce.h"
#include "tests/support/FreshLogOnce.h"
#include "world/map/WorldCharaImages.h"
#include "tests/world/WorldMapFixture.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/map/WorldGraphics.h"
#include "world/objects/WorldObjectDraw.h"

namespace {

using namespace worldimage;

// Attribute word: chip bits, palette << 9, priority << 12.
constexpr uint32_t attribute(uint32_t tile, uint32_t palette, uint32_t priority) {
    return tile | (palette << 9) | (priority << 12);
}

class WorldObjectSpritesTest : public ::testing::Test {
protected:
    void putSprite(int i, int x, int y, uint32_t word) {
        w.spritePositions[i] = static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
        t.image->write16(0x2E702 + 4 * static_cast<uint32_t>(i), word);
    }
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldObjectSpritesTest, PriorityPaletteAndPlaceOfPictureSprites) {
    worldgfx::registerCharaImage(w, 0x19000, 4);  // picture type 6
    worldgfx::recordChipSources(w, 0x19000, 0, 64);
    w.colours[128 + 16 * 3 + 1] = 0xFF112233u;
    putSprite(0, 10, 20, attribute(0x002, 3, 2));  // chip 4: cell (1, 0) of type 6, tag 1
    putSprite(1, 10, 20, attribute(0x002, 3, 0));  // priority 0: never drawn
    putSprite(2, -4, 5, attribute(0x011, 0, 3) | 0x4000);  // chip 0x12, mirrored, tag 0
    worldsprite::drawObjectSprites(w, 3);
    ASSERT_EQ(t.map.sprites.size(), 2u);
    const WorldSpriteDraw& a = t.map.sprites[0];
    EXPECT_EQ(a.list, 6);
    EXPECT_EQ(a.col, 1);
    EXPECT_EQ(a.row, 0);
    EXPECT_EQ(a.x, 202.0f);
    EXPECT_EQ(a.y, 204.0f);
    EXPECT_EQ(a.tag, 1);
    ASSERT_NE(a.palette, nullptr);
    EXPECT_EQ(a.palette[1], 0xFF112233u);
    EXPECT_EQ(t.map.sprites[1].x, 188.0f);
    EXPECT_TRUE(t.map.sprites[1].flipX);
    EXPECT_EQ(t.map.sprites[1].tag, 0);

    // Background mode 1: priority 1 disappears too, the others drop by one.
    t.image->write8(kRegBgMode, 1);
    putSprite(0, 0, 0, attribute(0x002, 0, 1));
    putSprite(1, 0, 0, attribute(0x002, 0, 3));
    worldsprite::drawObjectSprites(w, 2);
    ASSERT_EQ(t.map.sprites.size(), 1u);
    EXPECT_EQ(t.map.sprites[0].tag, 1);
}

TEST_F(WorldObjectSpritesTest, PartyCharactersAndEmptySlots) {
    t.image->write8(kPartySpriteSlots, 2);
    t.image->write8(kPartySpriteSlots + 1, 0x80);  // no member
    w.firstStepOfFrame = 1;
    // Chip 256 + 8 (member 0, column 2); chip 256 + 32 (member 1, empty).
    putSprite(0, 30, 40, attribute(0x104, 0, 3));
    putSprite(1, 30, 40, attribute(0x120, 0, 3));
    putSprite(2, 30, 40, attribute(0x160, 0, 3));  // chip 352: member 0's small frame
    worldsprite::drawObjectSprites(w, 3);
    ASSERT_EQ(t.map.sprites.size(), 4u);
    EXPECT_EQ(t.map.sprites[0].col, 2);
    EXPECT_EQ(t.map.sprites[0].row, 2);
    EXPECT_EQ(t.map.sprites[0].x, 218.0f);
    EXPECT_EQ(t.map.sprites[0].y, 192.0f);
    EXPECT_EQ(t.map.sprites[1].row, 10);  // the second sprite, 8 rows below
    EXPECT_EQ(t.map.sprites[1].tag, 1);
    EXPECT_EQ(t.map.sprites[2].col + 8 * t.map.sprites[2].row, 58);
    EXPECT_EQ(t.map.sprites[3].col + 8 * t.map.sprites[3].row, 122);
    // Without the first step of the frame only the first sprite shows.
    w.firstStepOfFrame = 0;
    worldsprite::drawObjectSprites(w, 1);
    EXPECT_EQ(t.map.sprites.size(), 1u);
}

TEST_F(WorldObjectSpritesTest, ChipsBeyondTheTableAndPalettesBeyondEightDrawNothing) {
    worldgfx::registerCharaImage(w, 0x19000, 4);
    worldgfx::recordChipSources(w, 0x19000, 480, 2);
    putSprite(0, 0, 0, attribute(0x1FF, 0, 3));        // chip 0x1F0 + 30 = 526
    putSprite(1, 0, 0, attribute(0x1E0, 7, 3));        // palette 7 + 8 (row 0x1E0): 15
    worldsprite::drawObjectSprites(w, 2);
    EXPECT_TRUE(t.map.sprites.empty());
    EXPECT_EQ(t.map.spriteFrames, 1);
}

// Tiles of row 0x1E0 below column 12 take the +8 palette bank: with
// palette 0 they draw with sprite palette 8, which holds the extra colours.
TEST_F(WorldObjectSpritesTest, ExtraPaletteTilesDrawWithTheExtraColours) {
    worldgfx::registerCharaImage(w, 0x19000, 4);
    worldgfx::recordChipSources(w, 0x19000, 480, 2);
    struct Case {
        const char* name;
        int colours;      // extra colours read from the file
        int applied;      // entries of palette 8 they fill
    };
    const Case cases[] = {{"seventeen colours", 17, 16}, {"two colours", 2, 2}, {"none", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr uint32_t kBefore = 0xFF445566u;
        for (int k = 0; k < 16; ++k) w.colours[256 + k] = kBefore;
        w.extraColours.clear();
        for (int k = 0; k < c.colours; ++k) w.extraColours.push_back(0xFF000000u | static_cast<uint32_t>(k + 1));
        worldgfx::applyExtraPalette(w);
        putSprite(0, 0, 0, attribute(0x1E0, 0, 3));
        worldsprite::drawObjectSprites(w, 1);
        ASSERT_EQ(t.map.sprites.size(), 1u);
        const uint32_t* palette = t.map.sprites[0].palette;
        ASSERT_NE(palette, nullptr);
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(palette[k], k < c.applied ? 0xFF000000u | static_cast<uint32_t>(k + 1) : kBefore) << "colour " << k;
        }
    }
}

class WorldMapSpritesTest : public worldtest::WorldMapTest {};

TEST_F(WorldMapSpritesTest, FramesAreRangeCheckedAndPaletteTexturesMadeOncePerPalette) {
    sandbox.folder.write("Game/common/worldChara.png", worldtest::solidPng(192, 192, 10, 20, 30));
    sandbox.folder.write("Game/common/silbird.png", worldtest::solidPng(32, 32, 10, 20, 30));
    makeMap(0);
    map->setupLayers();
    const WorldCharaImages& images = map->charaImages;
    EXPECT_EQ(images.frameCount(0), 128);
    EXPECT_NE(images.frameAt(0, 7, 15, false), nullptr);
    EXPECT_EQ(images.frameAt(0, 0, 16, false), nullptr);  // past the list
    EXPECT_EQ(images.frameAt(0, 200, 0, false), nullptr);
    EXPECT_EQ(images.frameAt(1, 4, 0, false), nullptr);   // 2 x 2 cells only
    EXPECT_NE(images.frameAt(1, 1, 0, false), nullptr);
    EXPECT_EQ(images.frameAt(3, 0, 0, false), nullptr);   // an empty list
    EXPECT_EQ(images.frameAt(-1, 0, 0, false), nullptr);
    EXPECT_EQ(images.frameAt(40, 0, 0, false), nullptr);

    uint32_t paletteA[16] = {};
    uint32_t paletteB[16] = {};
    paletteB[1] = 0xFF0000FFu;
    for (int frame = 0; frame < 3; ++frame) {
        map->beginObjectSprites();
        for (int i = 0; i < 128; ++i) {
            WorldSpriteDraw d;
            d.list = 0;
            d.col = i % 8;
            d.row = (i / 8) % 16;
            d.palette = (i % 2) != 0 ? paletteA : paletteB;
            d.tag = 1;
            EXPECT_TRUE(map->drawObjectSprite(d));
        }
        map->endObjectSprites();
        EXPECT_EQ(map->spriteSlots.activeCount(), 128);
        EXPECT_EQ(map->spriteSlots.palettes.creations, 2) << frame;
    }
    // A changed palette makes one texture more; a 129th sprite reuses a slot.
    paletteB[2] = 0xFF00FF00u;
    map->beginObjectSprites();
    WorldSpriteDraw d;
    d.palette = paletteB;
    for (int i = 0; i < 129; ++i) map->drawObjectSprite(d);
    EXPECT_EQ(map->spriteSlots.palettes.creations, 3);
    EXPECT_EQ(map->spriteSlots.activeCount(), 128);
    EXPECT_EQ(map->spriteSlots.next, 127);
}

// A character or banner picture smaller than the frames cut from it in
// fixed places is refused whole (once logged): no frame reaches past it.
TEST_F(WorldMapSpritesTest, PicturesSmallerThanTheirFramesGiveNoFrames) {
    sandbox.folder.write("Game/common/worldChara.png", worldtest::solidPng(192, 100, 10, 20, 30));
    sandbox.folder.write(getLocalizeFolder() + "png/wcmn.png", worldtest::solidPng(64, 50, 10, 20, 30));
    testsupport::freshLogOnce();
    testing::internal::CaptureStderr();
    WorldCharaImages images;
    images.load(0, 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(images.frameCount(0), 0);
    EXPECT_EQ(images.frameCount(WorldCharaImages::kBannerList), 0);
    EXPECT_EQ(images.frameAt(0, 0, 0, false), nullptr);
    EXPECT_NE(logged.find("worldChara.png is 192 x 100, smaller than its 192 x 192 frames"), std::string::npos) << logged;
    EXPECT_NE(logged.find("wcmn.png is 64 x 50, smaller than its 64 x 112 frames"), std::string::npos) << logged;

    sandbox.folder.write("Game/common/worldChara.png", worldtest::solidPng(192, 192, 10, 20, 30));
    images.load(0, 0);
    EXPECT_EQ(images.frameCount(0), 128);
}

}  // namespace
