// Sprite chips: picture registrations and their tag bytes, the chip formula
// of recordChipSources, the transfer queue (lock, 16-entry room, mode 7,
// the frame-service entry, chips beyond the table) and the palette uploads.
#include <gtest/gtest.h>

#include <string>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "sound/game/SoundPort.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldGraphics.h"

namespace {

using namespace worldstart;

class WorldChipSourcesTest : public ::testing::Test {
protected:
    // A queue entry i: source (image bank 1 offset), video word address, bytes.
    void putEntry(uint32_t i, uint32_t source, uint32_t bank, uint32_t video, uint32_t bytes) {
        const uint32_t e = kQueueEntries + 8 * i;
        t.image->write16(e, source);
        t.image->write8(e + 2, bank);
        t.image->write16(e + 3, video);
        t.image->write16(e + 5, bytes);
        t.image->write8(e + 7, 0x80);
    }
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldChipSourcesTest, RegistrationTagsEveryTileOfItsPictureSize) {
    struct Case {
        int kind;
        int type;
        int bytes;
    };
    const Case cases[] = {{0, 0, 0x2000}, {1, 1, 0x1000}, {2, 9, 0x2000}, {3, 2, 0x800},
                          {13, 8, 0x1800}, {14, 3, 0x1000}, {4, 6, 0x1000}};
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        EXPECT_TRUE(worldgfx::registerCharaImage(*fresh.world, 0x30000, c.kind));
        EXPECT_EQ(fresh.world->registrations[0].type, c.type) << c.kind;
        EXPECT_EQ(worldgfx::charaImageSize(c.type), c.bytes) << c.kind;
        EXPECT_EQ(fresh.image->read8(0x30000 + c.bytes - 32), static_cast<uint32_t>(c.type)) << c.kind;
        EXPECT_EQ(fresh.image->read8(0x30000 + c.bytes - 31), 0u);
        EXPECT_EQ(fresh.image->read8(0x30000 + c.bytes), 0u) << c.kind;
    }
    // Beyond ten registrations nothing more is kept (the tags still land).
    for (int i = 0; i < 12; ++i) worldgfx::registerCharaImage(w, 0x40000 + 0x1000 * static_cast<uint32_t>(i), 1);
    EXPECT_EQ(w.registrationCount, WorldImpl::kMaxRegistrations);
}

TEST_F(WorldChipSourcesTest, ChipPlacesFollowTheTileDistanceFromItsPicture) {
    worldgfx::registerCharaImage(w, 0x19000, 1);  // type 1 at 0x19000
    struct Case {
        uint32_t tileOffset;  // from the picture
        int count;
        int x, y;
    };
    const Case cases[] = {
        {0x000, 4, 0, 0},   {0x020, 4, 8, 0},    {0x040, 4, 0, 8},   {0x060, 4, 8, 8},
        {0x080, 4, 16, 0},  {0x400, 4, 0, 16},   {0x420, 4, 8, 16},  {0x3E0, 4, 120, 8},
        {0x000, 2, 0, 0},   {0x020, 2, 8, 0},    {0x240, 2, 16, 8},
    };
    for (const Case& c : cases) {
        worldgfx::recordChipSources(w, 0x19000 + c.tileOffset, 7, c.count == 2 ? 2 : 1);
        if (c.count != 2) {
            // A one-tile upload uses the general formula.
            const int32_t v = w.chipTable[7];
            EXPECT_EQ(v >> 16, 1) << c.tileOffset;
            EXPECT_EQ((v >> 8) & 0xFF, c.x) << std::hex << c.tileOffset;
            EXPECT_EQ(v & 0xFF, c.y) << std::hex << c.tileOffset;
        } else {
            EXPECT_EQ((w.chipTable[7] >> 8) & 0xFF, c.x) << std::hex << c.tileOffset;
            EXPECT_EQ(w.chipTable[7] & 0xFF, c.y) << std::hex << c.tileOffset;
        }
    }
    // Chips beyond the 512-entry table are skipped, the ones inside kept.
    worldgfx::recordChipSources(w, 0x19000, 510, 8);
    EXPECT_EQ(w.chipTable[511] >> 16, 1);
}

TEST_F(WorldChipSourcesTest, TransferQueueRecordsChipsRunsTheFrameServiceAndEmpties) {
    MemoryImage& m = *t.image;
    worldgfx::registerCharaImage(w, 0x19000, 1);
    putEntry(0, 0x9000, 0x7F, 0x0120, 64);   // col 2, row 1: chips 2*(2+0)+2 = 6, 7
    putEntry(1, 0x9000, 0x7F, 0x1FF0, 64);   // col 15, row 31: chip 512 and on, skipped
    putEntry(2, 0x9000, 0x7F, 0x1F00, 0);    // the frame service
    m.write8(kQueueLength, 24);
    m.write8(worldimage::kBrightnessShadowB, 9);
    m.write16(worldimage::kMapNumber, 497);
    m.write8(kQueueBusy, 1);
    worldgfx::runTransferQueue(w);
    EXPECT_EQ(m.read8(kQueueLength), 24u);  // locked: kept for a later frame
    EXPECT_EQ(w.chipTable[6], 0);
    m.write8(kQueueBusy, 0);
    worldgfx::runTransferQueue(w);
    EXPECT_EQ(w.chipTable[6] >> 16, 1);
    EXPECT_EQ(w.chipTable[7], (1 << 16) | (8 << 8));
    EXPECT_EQ(m.read8(kQueueLength), 0u);
    EXPECT_EQ(m.read24(kQueuePointer), 0x02D000u);
    EXPECT_EQ(t.work->playData.brightness, 9);
    EXPECT_EQ(soundPort()->soundPortState.mapNumber, 497);
    EXPECT_EQ(t.map.spriteFrames, 1);  // the sprites were drawn again
    EXPECT_EQ(m.read16(0x116), 0x1F00u);  // the last entry's video address

    // Mode 7 keeps its sprite tiles at 0x6000..0x7FFF.
    m.write8(worldimage::kBgModeShadow, 7);
    w.chipTable[6] = 0;
    putEntry(0, 0x9000, 0x7F, 0x6120, 64);
    putEntry(1, 0x9000, 0x7F, 0x0120, 64);
    m.write8(kQueueLength, 16);
    w.chipTable[6] = 0;
    worldgfx::runTransferQueue(w);
    EXPECT_EQ(w.chipTable[6] >> 16, 1);
}

TEST_F(WorldChipSourcesTest, QueueBeyondSixteenEntriesLeavesTheScrollStateAlone) {
    MemoryImage& m = *t.image;
    for (uint32_t a = 0x2E0E0; a < 0x2E100; ++a) m.write8(a, 0xEE);
    m.write8(kQueueLength, 0xA0);  // 20 entries claimed
    worldgfx::runTransferQueue(w);
    EXPECT_EQ(m.read8(kQueueLength), 0u);
    EXPECT_EQ(m.read16(kLayer1TileColumn), 0xEEEEu);
    EXPECT_EQ(m.read16(kHeaderPointer), 0xEEEEu);
    EXPECT_EQ(m.read16(0x116), 0u);  // the last entry run was the 16th (all zero)
}

TEST_F(WorldChipSourcesTest, PalettesConvertBgr555AndGoToTheMapOrTheWorldColours) {
    MemoryImage& m = *t.image;
    m.write16(0x2E920 + 2 * 1, 0x001F);   // palette 0 colour 1: red
    m.write16(0x2E920 + 2 * 17, 0x7C00);  // palette 1 colour 1: blue
    m.write16(0x2EA20 + 2 * 3, 0x0200);   // sprite palette 8 colour 3: green 16
    worldgfx::uploadPalettes(w, 0x2E920, 0, 2);
    EXPECT_EQ(t.map.palette[1], 0xFF0000FFu);
    EXPECT_EQ(t.map.palette[17], 0xFFFF0000u);
    EXPECT_EQ(t.map.palette[0], 0xFF000000u);
    worldgfx::uploadPalettes(w, 0x2EA20, 8, 1);
    EXPECT_EQ(w.colours[128 + 3], 0xFF000000u | ((16u * 255 / 31) << 8));
    // Palette 16 fills the last entries; 17 has no room and is dropped.
    worldgfx::uploadPalettes(w, 0x2EA20, 16, 2);
    EXPECT_EQ(w.colours[256 + 3], w.colours[128 + 3]);
}

}  // namespace
