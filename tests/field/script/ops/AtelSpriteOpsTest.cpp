// Palette channels the scripts start and stop: the map fade that is split
// at colour 128, the sprite-half fade whose count never runs past the
// 1,280-colour bank, stopping and resuming by mask, an object's own
// rotation channel and map 79's wide sprite fade, the sprite palette row,
// and the count of NPC sprites handed out.
#include <gtest/gtest.h>

#include "core/PalAnimaChannel.h"
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "field/context/FieldImageAddresses.h"
#include "engine/base/AutoreleasePool.h"
#include "field/render/FieldMap.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

class AtelSpriteOpsTest : public AtelFixture {
protected:
    PalAnimaChannel& channel(int n) { return common().palAnimaChannels[n]; }
};

TEST_F(AtelSpriteOpsTest, MapFadeSplitsAtColour128AndStaysInTheBank) {
    struct Case {
        const char* bytes;
        int first0, count0;
        int first1, count1;  // the second channel; count -1: none started
    };
    const Case cases[] = {
        // Colours 100-159: 100-127 and the sprite half from 256.
        {"0x2E 0x42 100 60 0x3C 4", 100, 28, 256, 32},
        // Entirely below 128: one channel.
        {"0x2E 0x40 16 8 0x0F 2", 16, 8, 0, -1},
        // A long second half runs "to the end" (1023 colours).
        {"0x2E 0x50 100 200 0xF0 1", 100, 28, 256, 1023},
        // Sprite half: colour 200 is bank colour 328; a count above 127
        // would reach colour 1,350, so it stops at the bank's end.
        {"0x2E 0x40 200 200 0x0F 2", 328, 1280 - 328, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (PalAnimaChannel& ch : common().palAnimaChannels) ch = PalAnimaChannel{};
        EXPECT_EQ(runOne(c.bytes), 6);
        EXPECT_EQ(channel(0).firstColour, c.first0);
        EXPECT_EQ(channel(0).count, c.count0);
        EXPECT_EQ(channel(0).step, 8);
        if (c.count1 < 0) {
            EXPECT_EQ(channel(1).type, 0);
        } else {
            EXPECT_EQ(channel(1).type, channel(0).type);
            EXPECT_EQ(channel(1).firstColour, c.first1);
            EXPECT_EQ(channel(1).count, c.count1);
        }
        EXPECT_LE(channel(0).firstColour + channel(0).count, 1280);
        EXPECT_LE(channel(1).firstColour + channel(1).count, 1280);
    }
    // Levels come from the nibbles, scaled to 0-255; the variant from the type.
    for (PalAnimaChannel& ch : common().palAnimaChannels) ch = PalAnimaChannel{};
    runOne("0x2E 0x42 16 8 0x3C 4");
    EXPECT_EQ(channel(0).type, 0x40);
    EXPECT_EQ(channel(0).p6, 2);
    EXPECT_EQ(channel(0).p7, 3 * 17);
    EXPECT_EQ(channel(0).p8, 12 * 17);
    EXPECT_EQ(channel(0).period, 4);
}

TEST_F(AtelSpriteOpsTest, NoIdleChannelSkipsAndYields) {
    for (PalAnimaChannel& ch : common().palAnimaChannels) ch.type = 0x20;
    EXPECT_EQ(runOne("0x2E 0x40 16 8 0x0F 2"), 6);
    EXPECT_FALSE(interp->continues());
}

TEST_F(AtelSpriteOpsTest, MaskStopsAndResumesChannels) {
    for (int n = 0; n < 3; ++n) channel(n).type = 0x20 + n;
    common().paletteBanks[2][5] = cocos2d::Color4B(9, 9, 9, 255);
    EXPECT_EQ(runOne("0x86 0x05 0x00 1"), 4);
    EXPECT_EQ(channel(0).type, 0);
    EXPECT_EQ(channel(0).spare, 0x20);
    EXPECT_EQ(channel(1).type, 0x21);
    EXPECT_EQ(channel(2).type, 0);
    EXPECT_EQ(common().paletteBanks[1][5].r, 9);  // the work bank froze as shown
    // Stopping again keeps what resuming restores.
    runOne("0x86 0x05 0x00 1", [this] {
        for (int n = 0; n < 3; ++n) channel(n).type = n == 1 ? 0x21 : 0;
        channel(0).spare = 0x20;
        channel(2).spare = 0x22;
    });
    EXPECT_EQ(channel(0).spare, 0x20);
    runOne("0x86 0x05 0x00 0", [this] {
        channel(0).spare = 0x20;
        channel(2).spare = 0x22;
    });
    EXPECT_EQ(channel(0).type, 0x20);
    EXPECT_EQ(channel(0).spare, 0);
    EXPECT_EQ(channel(2).type, 0x22);
}

TEST_F(AtelSpriteOpsTest, ObjectRotationChannelStartsAndStops) {
    runOne("0x88 0x20 0x35 6", [this] { obj(0).v[atelword::kPaletteSlot] = 4; });
    EXPECT_EQ(channel(0).type, 0x20);
    EXPECT_EQ(channel(0).count, 5);
    EXPECT_EQ(channel(0).firstColour, ((4 + 16) << 4) | 3);
    EXPECT_EQ(channel(0).period, 6);
    EXPECT_EQ(obj(0).v[atelword::kPaletteChannel], 0);

    // Without a palette row nothing starts and the turn ends.
    channel(0) = PalAnimaChannel{};
    EXPECT_EQ(runOne("0x88 0x20 0x35 6"), 4);
    EXPECT_EQ(channel(0).type, 0);
    EXPECT_FALSE(interp->continues());

    // Stopping restores the row's colours 1-15 from the source bank.
    runOne("0x88 0x00", [this] {
        obj(0).v[atelword::kPaletteSlot] = 4;
        obj(0).v[atelword::kPaletteChannel] = 2;
        channel(2).type = 0x30;
        common().paletteBanks[0][256 + 64 + 1] = cocos2d::Color4B(7, 7, 7, 255);
    });
    EXPECT_EQ(channel(2).type, 0);
    EXPECT_EQ(obj(0).v[atelword::kPaletteChannel], 0xFFFF);
    EXPECT_EQ(common().paletteBanks[2][256 + 64 + 1].r, 7);
}

TEST_F(AtelSpriteOpsTest, ObjectFadeCoversEightyColoursOnMap79InSkyMode) {
    FieldMap* map = FieldMap::create();
    ASSERT_NE(map, nullptr);
    context->fieldMap = map;
    struct Case {
        int mapId;
        int renderFlags;
        int count;
    };
    const Case cases[] = {
        {79, 0x04, 80},
        {79, 0x44, 80},  // only the mode bits count
        {79, 0x00, 5},
        {80, 0x04, 5},   // another map keeps the nibble
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapId * 1000 + c.renderFlags);
        for (PalAnimaChannel& ch : common().palAnimaChannels) ch = PalAnimaChannel{};
        map->layerSet.renderFlags = static_cast<uint8_t>(c.renderFlags);
        play().mapId = c.mapId;
        EXPECT_EQ(runOne("0x88 0x40 0x35 0x0F 2", [this] { obj(0).v[atelword::kPaletteSlot] = 4; }), 5);
        EXPECT_EQ(channel(0).firstColour, (4 << 4) + 3 + 256);
        EXPECT_EQ(channel(0).count, c.count);
    }
    context->fieldMap = nullptr;
    cocos2d::AutoreleasePool::getInstance()->clear();  // no frame drains it here
}

TEST_F(AtelSpriteOpsTest, NpcSpriteCountsEachSpriteHandedOut) {
    play().npcSpriteCount = 6;
    EXPECT_EQ(runOne("0x82 3"), 2);
    EXPECT_TRUE(interp->continues());
    EXPECT_EQ(obj(0).v[atelword::kCharaNumber], 3);
    EXPECT_EQ(play().npcSpriteCount, 7);
}

TEST_F(AtelSpriteOpsTest, PaletteRowKeepsTheContinueFlag) {
    EXPECT_EQ(runOne("0x33 5"), 2);
    EXPECT_EQ(obj(0).v[atelword::kPaletteSlot], 10);
    EXPECT_NE(state->image->read8(fieldimage::kMessageFlags) & 0x80, 0u);
}

}  // namespace
