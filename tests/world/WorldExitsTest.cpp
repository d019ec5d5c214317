// Leaving the world through an entrance (the return point, the destination,
// the sound stops and what GameWork keeps), an event entrance that stays,
// mode 4 idling instead of halting, and the sound acknowledges.
#include <gtest/gtest.h>

#include <vector>

#include "core/map/Work10000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "sound/game/SoundPort.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldExits.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldstart;

// Each test prepares bytes in a memory image, calls one exit function of the world, then checks
// the image, the scene results and the stored play data. No scene flow runs here, so a requested
// scene change shows up only as an entry in the results list.
class WorldExitsTest : public ::testing::Test {
protected:
    // The active entrance at record offset 8: to map 0x123, facing 2, at
    // column 12, row 34.
    void putEntrance(uint32_t destination) {
        MemoryImage& m = *t.image;
        m.write16(kActiveEntrance, 8);
        m.write8(kEntranceRecords + 8 + 2, 0x44);
        // The destination is the low ten bits of this word. The six bits above are set on purpose,
        // so a reader that forgets to mask them gets 0xFD23 instead of 0x123.
        m.write16(kEntranceRecords + 8 + 3, 0xFC00 | destination);
        // Facing sits above bit 0, so the byte is 5 and must be shifted right once to give 2. The
        // set low bit catches a missing shift.
        m.write8(kEntranceRecords + 8 + 5, (2 << 1) | 1);
        m.write8(kEntranceRecords + 8 + 6, 12);
        m.write8(kEntranceRecords + 8 + 7, 34);
        // Entry 2 belongs to facing 2. The value 0x66 is expected later as the return facing,
        // while the entry facing stays the plain 2.
        m.write8(kFacingTable + 2, 0x66);
        m.write16(worldimage::kMapNumber, 497);
    }

    worldtest::WorldTestWork t;
    // Bound to the world inside t, so t has to be declared before it: members are initialised in
    // declaration order.
    WorldImpl& w = *t.world;
};

TEST_F(WorldExitsTest, EntranceSetsReturnPointAndDestinationThenWaitsForTheDark) {
    struct Case {
        uint32_t column, row;
        uint32_t returnColumn, returnRow;
    };
    // Both return coordinates are the tile position plus 0x10, but they wrap at different sizes.
    // Column 0xB0 gives 0xC0, which wraps to 0x00, while 0xAF gives 0xBF and stays. Row 0x7A gives
    // 0x8A, which wraps at 0x80 to 0x0A.
    const Case cases[] = {{0xB0, 0x10, 0x00, 0x20}, {0xAF, 0x7A, 0xBF, 0x0A}, {0x00, 0x00, 0x10, 0x10}};
    for (const Case& c : cases) {
        worldtest::WorldTestWork fresh;
        MemoryImage& m = *fresh.image;
        WorldImpl& world = *fresh.world;
        worldobj::clearObjectSlots(world);
        putEntrance(0x123);
        m.write16(kLayer2TileColumn, c.column);
        m.write16(kLayer2TileRow, c.row);
        m.write8(worldimage::kBrightnessShadowB, 0x0F);
        // The port outlives each case, so it is emptied here; otherwise the command of the
        // previous case could satisfy the check below.
        soundPort()->lastSoundPortCommand = SoundPortCommand{};
        world.enterLocation(0);
        EXPECT_TRUE(fresh.results.empty());  // the screen is still lit
        EXPECT_EQ(world.exitStarted, 1);
        EXPECT_EQ(m.read16(kReturnMap), 497u);
        EXPECT_EQ(m.read16(kWorldReturnMap), 497u);
        EXPECT_EQ(m.read8(kReturnColumn), c.returnColumn) << c.column;
        EXPECT_EQ(m.read8(kReturnRow), c.returnRow) << c.row;
        EXPECT_EQ(m.read8(kWorldReturnColumn), c.returnColumn);
        EXPECT_EQ(m.read8(kWorldReturnRow), c.returnRow);
        // The exit overwrites the current map number with the destination, so the 497 expected in
        // both return maps has to be saved before that happens.
        EXPECT_EQ(m.read16(worldimage::kMapNumber), 0x123u);
        EXPECT_EQ(m.read8(kEntryColumn), 12u);
        EXPECT_EQ(m.read8(kEntryRow), 34u);
        EXPECT_EQ(m.read8(kEntryFacing), 2u);
        EXPECT_EQ(m.read8(kReturnFacing), 0x66u);
        // The exit script runs from the bank image at 0x30000.
        const uint32_t slot = worldobj::recordOffset(4);
        EXPECT_EQ(m.read16(worldobj::fieldAddress(slot, worldobj::kScriptAddress)), 0x2EC1u);
        EXPECT_EQ(m.read8(worldobj::fieldAddress(slot, worldobj::kScriptBank)), 3u);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x83);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0xFF);
        // GameWork keeps the world to come back to and the field to enter.
        const PlayData& play = fresh.work->playData;
        EXPECT_EQ(play.returnMapId, 497);
        EXPECT_EQ(play.returnX, static_cast<int32_t>(c.returnColumn));
        EXPECT_EQ(play.returnY, static_cast<int32_t>(c.returnRow));
        EXPECT_EQ(play.returnDir, 0x66);
        EXPECT_EQ(play.mapId, 0x123);
        EXPECT_EQ(play.worldReturnX, static_cast<int32_t>(c.returnColumn));

        // Mode 3 reports once the exit script has darkened the screen.
        m.write8(worldimage::kWorldMode, kWorldModeEntrance);
        // runMode is called directly instead of through update, so the step count is set by hand.
        // Brightness is still 0x0F, which is why the first call reports nothing.
        world.stepsThisFrame = 1;
        world.runMode();
        EXPECT_TRUE(fresh.results.empty());
        m.write8(worldimage::kBrightnessShadowB, 0);
        world.runMode();
        EXPECT_EQ(fresh.results, std::vector<int>{kWorldResultField});
        EXPECT_EQ(world.leaving, 1);
    }
}

TEST_F(WorldExitsTest, DarkScreenLeavesAtOnceAndADestinationExitNeedsNoRecord) {
    worldobj::clearObjectSlots(w);
    putEntrance(0x050);
    t.image->write8(worldimage::kBrightnessShadowB, 0);
    w.enterLocation(0);
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultField});

    worldtest::WorldTestWork fresh;
    fresh.image->write16(worldimage::kMapNumber, 0x77);
    fresh.image->write8(worldimage::kBrightnessShadowB, 0x0F);
    // With argument 1 the destination is the map number already in the image, 0x77. The result
    // comes at once even though brightness is 0x0F, unlike the entrance case, which waits for 0.
    fresh.world->enterLocation(1);
    EXPECT_EQ(fresh.results, std::vector<int>{kWorldResultField});
    EXPECT_EQ(fresh.work->playData.mapId, 0x77);
}

TEST_F(WorldExitsTest, EventEntranceStartsItsEventAndTheWorldWalksOn) {
    worldobj::clearObjectSlots(w);
    // A destination of 0x3FF, all ten bits set, marks an event entrance instead of a map.
    putEntrance(0x3FF);
    t.image->write8(kEntranceRecords + 8 + 6, 3);  // section-4 index
    // Offsets are two bytes wide, so index 3 is read at byte 6 and yields script address 0x0456.
    // The index reuses the record byte that holds the column for an ordinary entrance.
    t.image->write16(kEventOffsets + 6, 0x0456);
    t.image->write16(kEventControlWords, 0x1111);
    t.image->write8(worldimage::kWorldMode, kWorldModeEntrance);
    // The screen is dark, so an ordinary entrance would report at once. The empty results below
    // therefore come from the event path and not from waiting for the fade.
    t.image->write8(worldimage::kBrightnessShadowB, 0);
    w.enterLocation(0);
    EXPECT_TRUE(t.results.empty());
    EXPECT_EQ(w.exitStarted, 0);
    EXPECT_EQ(t.image->read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
    EXPECT_EQ(t.image->read16(kLastEventScript), 0x0456u);
    EXPECT_EQ(t.image->read16(kEventControlWords), 0u);
    EXPECT_EQ(t.image->read8(worldimage::kProbeRequest), 1u);
    EXPECT_EQ(t.image->read16(worldimage::kMapNumber), 497u);
    const uint32_t slot = worldobj::recordOffset(4);
    EXPECT_EQ(t.image->read16(worldobj::fieldAddress(slot, worldobj::kScriptAddress)), 0x0456u);
    EXPECT_EQ(t.image->read8(worldobj::fieldAddress(slot, worldobj::kScriptBank)), 1u);
}

TEST_F(WorldExitsTest, EndingStoresTheStoryButNotTheWorldState) {
    t.image->write8(kStoryBytes + 3, 9);
    t.image->write8(kWorldFlagCopies, 0x21);
    // Story byte 496 and its flag copy differ, 0x01 against 0x21, so the stored value shows which
    // source is written last.
    t.image->write8(kStoryBytes + 496, 0x01);
    t.image->write16(worldimage::kMapNumber, 499);
    w.enterEnding();
    EXPECT_EQ(t.results, std::vector<int>{kWorldResultClearSave});
    EXPECT_EQ(w.leaving, 1);
    EXPECT_EQ(t.work->playData.vars[3], 9);
    EXPECT_EQ(t.work->playData.vars[496], 0x21);  // the flag copy wins
    // Map number 499 in the image must not reach the play data, which keeps its initial 0.
    EXPECT_EQ(t.work->playData.mapId, 0);
}

TEST_F(WorldExitsTest, ModeFourIdlesStoringTheStoryOnce) {
    t.image->write8(worldimage::kWorldMode, kWorldModeHalt);
    t.image->write8(kStoryBytes + 3, 9);
    w.update(1.0f / 60.0f);
    EXPECT_EQ(t.work->playData.vars[3], 9);
    // Changing the byte after the first frame exposes a repeated store: the saved value would turn
    // from 9 into 10.
    t.image->write8(kStoryBytes + 3, 10);
    for (int frame = 0; frame < 3; ++frame) w.update(1.0f / 60.0f);
    EXPECT_EQ(t.work->playData.vars[3], 9);
    EXPECT_EQ(t.map.advances, 4);  // the world keeps drawing
    EXPECT_TRUE(t.results.empty());
}

TEST_F(WorldExitsTest, AcknowledgesSendThePortOnlyWhileASoundIsPending) {
    struct Case {
        uint32_t pending;
        uint8_t port;
        bool music;  // acknowledgeMusicCommand instead
        bool sent;
    };
    // Each function answers only its own kind of command: with a sound pending, 0x19 goes out
    // through the sound call but not the music call, while 0x10 goes out through the music call.
    // With nothing pending, neither sends.
    const Case cases[] = {{0, 0x19, false, false}, {1, 0x19, false, true}, {1, 0x19, true, false},
                          {1, 0x10, true, true}, {0, 0x10, true, false}};
    for (const Case& c : cases) {
        t.image->write8(kPendingState, c.pending);
        t.image->write8(kSoundPort, c.port);
        t.image->write8(kSoundPort + 2, 0x80);
        soundPort()->lastSoundPortCommand = SoundPortCommand{};
        if (c.music) {
            worldexit::acknowledgeMusicCommand(w);
        } else {
            worldexit::acknowledgeSoundCommand(w);
        }
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.sent ? c.port : 0) << c.pending << " " << int(c.port);
        // Pending is cleared only by a send. A music call that finds 0x19 leaves it at 1, so the
        // matching call can still acknowledge it.
        EXPECT_EQ(t.image->read8(kPendingState), c.sent ? 0u : c.pending);
    }
}

}  // namespace
