// Tile attributes and music areas, the camera's music area, the pending
// sound command against the sound port, and the area-music behaviour's fade
// and new music.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "sound/game/SoundPort.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldAreaMusic.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldstart;

class WorldAreaMusicTest : public ::testing::Test {
protected:
    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldAreaMusicTest, TileAttributeIsTheNibbleOfTheTileInItsChip) {
    MemoryImage& m = *t.image;
    // Chip row 3, column 5 of layer 1 holds chip 0x21; its attribute rows
    // are 0xAB (top: left A, right B) and 0xCD (bottom).
    m.write8(0x23800 + 3 * 96 + 5, 0x21);
    m.write8(0x25000 + 0x21 * 2, 0xAB);
    m.write8(0x25000 + 0x21 * 2 + 1, 0xCD);
    struct Case {
        int col, row;
        int attribute;
    };
    const Case cases[] = {{10, 6, 0xA}, {11, 6, 0xB}, {10, 7, 0xC}, {11, 7, 0xD}, {12, 6, 0}};
    for (const Case& c : cases) EXPECT_EQ(w.tileAttributeAt(c.col, c.row), c.attribute) << c.col << " " << c.row;
    // The lookup leaves the chip position and the halves in the scratch bytes.
    w.tileAttributeAt(11, 7);
    EXPECT_EQ(m.read8(worldimage::kScratch0), 5u);
    EXPECT_EQ(m.read8(worldimage::kScratch1), 3u);
    EXPECT_EQ(m.read8(worldimage::kScratch2), 1u);
    EXPECT_EQ(m.read8(worldimage::kScratch3), 1u);
}

TEST_F(WorldAreaMusicTest, AreaIsTheNibbleOfTheAreaByte) {
    t.image->write8(0x25200 + 4 * 48 + 10, 0x37);
    struct Case {
        uint32_t x, y;
        int area;
    };
    const Case cases[] = {{20, 4, 3}, {21, 4, 7}, {22, 4, 0}};
    for (const Case& c : cases) {
        t.image->write8(worldimage::kScratch0, c.x);
        t.image->write8(worldimage::kScratch1, c.y);
        worldmusic::areaAttributeLookup(w);
        EXPECT_EQ(w.argA(), c.area) << c.x;
        EXPECT_EQ(t.image->read8(worldimage::kScratch0), c.x >> 1);
    }
}

// The camera's music is that of the area in the middle of the view: 8 areas
// right of the camera's column, 7 below its row, both wrapping round the
// world (96 areas a row, 64 rows). A column past the row's end would read
// the next row's areas, or on the last row the table after the areas.
TEST_F(WorldAreaMusicTest, CameraMusicIsTheAreaInTheMiddleOfTheViewRoundTheWorld) {
    MemoryImage& m = *t.image;
    constexpr uint32_t kAreas = 0x25200;
    constexpr uint32_t kRowBytes = 48;
    constexpr uint32_t kRightArea = 5;  // music 0x55: the right area
    constexpr uint32_t kWrongArea = 6;  // music 0x66: a cell the view does not show
    m.write8(kAreaMusicTable + kRightArea, 0x55);
    m.write8(kAreaMusicTable + kWrongArea, 0x66);
    struct Case {
        const char* name;
        uint32_t tileColumn, tileRow;  // the camera, in 8-pixel tiles
        uint32_t areaX, areaY;         // the area in the middle of the view
    };
    const Case cases[] = {
        {"inside the world", 20, 10, 18, 12},
        {"past the east edge", 190, 10, 7, 12},
        {"past the south edge", 20, 120, 18, 3},
        {"past both on the last row", 190, 112, 7, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t i = 0; i < 64 * kRowBytes + 8; ++i) m.write8(kAreas + i, (kWrongArea << 4) | kWrongArea);
        const uint32_t at = kAreas + c.areaY * kRowBytes + c.areaX / 2;
        m.write8(at, (c.areaX & 1) != 0 ? (kWrongArea << 4) | kRightArea : (kRightArea << 4) | kWrongArea);
        m.write8(kLayer1TileColumn, c.tileColumn);
        m.write8(kLayer1TileRow, c.tileRow);
        m.write8(kPendingState, 0);
        soundPort()->lastSoundPortCommand = SoundPortCommand{};
        worldmusic::playCameraAreaMusic(w);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x55);
        EXPECT_EQ(m.read8(kWorldMusic), 0x55u);
    }
}

TEST_F(WorldAreaMusicTest, PendingSoundIsSentByItsStateAndCounter) {
    struct Case {
        uint32_t state, counter, threshold;
        bool sent;
    };
    const Case cases[] = {{0, 0, 5, true}, {0x80, 9, 0, false}, {0x81, 9, 0, false},
                          {1, 4, 5, false}, {1, 5, 5, true}, {2, 200, 10, true}};
    for (const Case& c : cases) {
        MemoryImage& m = *t.image;
        m.write8(kPendingSound, 0x10);
        m.write8(kPendingSound + 1, 0x2A);
        m.write8(kPendingSound + 2, 0xFF);
        m.write8(kPendingSound + 3, 0x80);
        m.write8(kPendingState, c.state);
        m.write8(kPendingCounter, c.counter);
        m.write8(kPendingThreshold, c.threshold);
        soundPort()->lastSoundPortCommand = SoundPortCommand{};
        const int32_t countBefore = soundPort()->soundPortState.commandCount;
        worldmusic::flushPendingSound(w);
        EXPECT_EQ(w.carry(), !c.sent) << c.state << " " << c.counter;
        if (c.sent) {
            EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
            EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x2A);
            EXPECT_EQ(m.read8(kPendingState), 1u);
            EXPECT_EQ(m.read8(kPendingCounter), c.threshold);
            // Processing it once more runs nothing a second time.
            EXPECT_EQ(soundPort()->soundPortState.commandCount - countBefore, 1);
            EXPECT_EQ(m.read8(kSoundPort), 0u);
        } else {
            EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
            EXPECT_EQ(m.read8(kPendingState), c.state);
            EXPECT_EQ(m.read8(kPendingCounter), c.counter);
        }
    }
}

TEST_F(WorldAreaMusicTest, WalkingIntoAnotherMusicFadesThenStartsIt) {
    MemoryImage& m = *t.image;
    // Areas: x 0..9 of row 2 are area 1 (music 0x21), x 10.. area 2 (music
    // 0x21 as well), x 20.. area 3 (music 0x33).
    for (uint32_t x = 0; x < 96; x += 2) {
        const uint32_t left = x < 10 ? 1 : x < 20 ? 2 : 3;
        m.write8(0x25200 + 2 * 48 + x / 2, (left << 4) | left);
    }
    m.write8(kAreaMusicTable + 1, 0x21);
    m.write8(kAreaMusicTable + 2, 0x21);
    m.write8(kAreaMusicTable + 3, 0x33);
    m.write8(kWorldMusic, 0x21);
    m.write8(worldimage::kWorldMode, kWorldModeWalk);
    const uint32_t object = worldobj::recordOffset(6);
    m.write16(worldimage::kCurrentObject, object);
    const auto at = [&](uint32_t areaX) {
        m.write16(worldimage::kPlayerPixelX, areaX * 16);
        m.write16(worldimage::kPlayerPixelY, 3 * 16);  // area row 2
    };
    at(4);
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(object, worldobj::kState)), 1u);
    EXPECT_EQ(m.read8(kLastMusicArea), 1u);
    at(14);  // another area, same music: nothing
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
    EXPECT_EQ(m.read8(kLastMusicArea), 2u);
    at(24);  // new music: the channel fades out first
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(object, worldobj::kState)), 2u);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x81);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x7F);
    m.write8(kPendingState, 0);
    m.write16(worldobj::fieldAddress(object, worldobj::kAge), 59);
    soundPort()->lastSoundPortCommand = SoundPortCommand{};
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
    m.write16(worldobj::fieldAddress(object, worldobj::kAge), 60);
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x10);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x33);
    EXPECT_EQ(m.read8(kWorldMusic), 0x33u);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(object, worldobj::kState)), 3u);
    // A held pending command keeps the task waiting in state 3.
    m.write8(kPendingState, 0x80);
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(object, worldobj::kState)), 3u);
    m.write8(kPendingState, 0);
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(m.read8(worldobj::fieldAddress(object, worldobj::kState)), 1u);
    EXPECT_FALSE(w.carry());
    // While riding, no area is tracked.
    m.write8(worldimage::kRidingState, 2);
    worldmusic::areaMusicTask(w);
    EXPECT_EQ(m.read8(kLastMusicArea), 0xFFu);
}

}  // namespace
