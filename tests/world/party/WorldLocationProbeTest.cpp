// The location probe over the place, event-cell and mode tables: active
// entries only, bits 14-15 of a key ignored, an event cell that fires once,
// a place and an event together, the mode table's value three bytes after
// its entry's start, the label reset without a probe request, the probe
// point override, and the wait until the started event is over.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/world/WorldPartyFixture.h"
#include "world/WorldModes.h"
#include "world/party/WorldLocation.h"

namespace {

using namespace partytest;
using namespace worldparty;

constexpr uint32_t kLptProbeRoutine = 0x3264;
constexpr uint32_t kLptScriptRoutine = 0x0F63;
constexpr uint32_t kLptNone = 0xFFFF;
// The leader stands in 16-pixel cell (5, 7).
constexpr uint32_t kLptLeaderX = 88;
constexpr uint32_t kLptLeaderY = 120;
constexpr uint32_t kLptHere = 0x0705 | 0x80;  // active key of that cell
constexpr uint32_t kLptElsewhere = 0x0706 | 0x80;

class WorldLocationProbeTest : public PartyWorld {
protected:
    WorldLocationProbeTest() {
        setLeader(kLptLeaderX, kLptLeaderY);
        probe = place(0, kLptProbeRoutine, 0, 0, 0);
    }
    void addPlace(uint32_t key, uint32_t number) {
        const uint32_t n = m.read8(kPlaceCount);
        m.write16(kPlaceTable + 8 * n, key);
        m.write8(kPlaceTable + 8 * n + 2, number);
        m.write8(kPlaceCount, n + 1);
    }
    void addCell(uint32_t table, uint32_t countAt, uint32_t key, uint32_t value) {
        const uint32_t n = m.read8(countAt);
        m.write16(table + 3 * n, key);
        m.write8(table + 3 * n + 2, value);
        m.write8(countAt, n + 1);
    }
    void addEvent(uint32_t key, uint32_t event, uint32_t script) {
        addCell(kEventCellTable, kEventCellCount, key, event);
        m.write16(kEventScripts + 2 * (event & 0x7F), script);
    }
    // One probe of the leader's cell.
    void run() {
        m.write8(kProbeFlags, m.read8(kProbeFlags) | 1);
        select(probe);
        worldplace::probeLocation(w);
    }
    int scriptObjects() const {
        int n = 0;
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            if (m.read16(fieldAddress(recordOffset(k), worldobj::kRoutine)) == kLptScriptRoutine) ++n;
        }
        return n;
    }
    uint32_t firstScriptObject() const {
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            if (m.read16(fieldAddress(recordOffset(k), worldobj::kRoutine)) == kLptScriptRoutine) return recordOffset(k);
        }
        return 0;
    }

    uint32_t probe = 0;
};

TEST_F(WorldLocationProbeTest, PlacesMatchActiveKeysOnly) {
    addPlace(0x0705, 11);             // inactive: bit 7 clear
    addPlace(kLptElsewhere, 12);
    addPlace(kLptHere | 0xC000, 13);     // bits 14-15 are not part of the key
    addPlace(kLptHere, 14);
    run();
    EXPECT_EQ(m.read8(kProbeKey), 0u);  // cleared by the classification
    EXPECT_EQ(m.read16(kPlaceResult), 16u);
    EXPECT_EQ(m.read16(kEventCellResult), kLptNone);
    EXPECT_EQ(m.read16(kModeResult), kLptNone);
    EXPECT_EQ(m.read8(kFoundMask), 1u);
    EXPECT_EQ(m.read16(kPlaceNumber), 13u);
    EXPECT_EQ(byte(probe, worldobj::kState), 1u);
    EXPECT_EQ(m.read8(kProbeFlags) & 1, 0u);
    EXPECT_EQ(scriptObjects(), 0);
    EXPECT_FALSE(w.carry());
}

TEST_F(WorldLocationProbeTest, AnEventCellFiresOnceAndStartsItsScript) {
    addEvent(kLptElsewhere, 2, 0x0100);
    addEvent(kLptHere, 0x83, 0x0345);  // event 3; bit 7 of the number is not part of it
    m.write16(kMemberScripts, 0x1111);
    m.write16(kMemberScripts + 4, 0x2222);
    m.write8(kEventFinished, 9);
    run();
    EXPECT_EQ(m.read8(kFoundMask), 4u);
    EXPECT_EQ(m.read16(kEventCellResult), 3u);
    EXPECT_EQ(m.read16(kStartedScript), 0x0345u);
    ASSERT_EQ(scriptObjects(), 1);
    const uint32_t script = firstScriptObject();
    EXPECT_EQ(word(script, worldobj::kScriptAddress), 0x0345u);
    EXPECT_EQ(byte(script, worldobj::kScriptBank), 1u);
    EXPECT_EQ(m.read16(kMemberScripts), 0u);
    EXPECT_EQ(m.read16(kMemberScripts + 4), 0u);
    EXPECT_EQ(m.read8(kProbeState), 1u);
    EXPECT_EQ(m.read8(kEventFinished), 9u);  // only a place with it clears the flag
    EXPECT_EQ(m.read8(kEventCellTable + 3) & 0x80, 0u);
    EXPECT_EQ(m.read16(kPlaceNumber), 0u);

    // The same cell again: the entry is spent.
    m.write8(kProbeState, 0);
    run();
    EXPECT_EQ(m.read16(kEventCellResult), kLptNone);
    EXPECT_EQ(m.read8(kFoundMask), 0u);
    EXPECT_EQ(scriptObjects(), 1);
}

TEST_F(WorldLocationProbeTest, APlaceAndAnEventCellTogetherShowThePlaceAndStartTheEvent) {
    addPlace(kLptHere, 21);
    addEvent(kLptHere, 1, 0x0200);
    m.write8(kEventFinished, 1);
    run();
    EXPECT_EQ(m.read8(kFoundMask), 5u);
    EXPECT_EQ(m.read16(kPlaceNumber), 21u);
    EXPECT_EQ(scriptObjects(), 1);
    EXPECT_EQ(m.read8(kProbeState), 1u);
    EXPECT_EQ(m.read8(kEventFinished), 0u);
}

TEST_F(WorldLocationProbeTest, AModeCellHaltsTheWorldWithTheByteThreeAfterItsEntry) {
    // Entries are three bytes long, so the value read three bytes after an
    // entry's start is the next entry's first byte, or the byte after the
    // table for the last entry.
    struct Case {
        const char* name;
        bool hereIsLast;
        uint32_t value;
    };
    const Case cases[] = {
        {"an entry with one after it", false, 0x34},
        {"the last entry", true, 0x5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write8(kModeCount, 0);
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
        m.write8(fieldAddress(probe, worldobj::kState), 0);
        addCell(kModeTable, kModeCount, kLptElsewhere, 0x31);
        addCell(kModeTable, kModeCount, kLptHere, 0x42);
        if (c.hereIsLast) {
            m.write8(kModeTable + 6, 0x5A);
        } else {
            addCell(kModeTable, kModeCount, 0x1234, 0x53);
        }
        run();
        EXPECT_EQ(m.read8(kFoundMask), 2u);
        EXPECT_EQ(m.read16(kModeResult), 3u);
        EXPECT_EQ(m.read8(kModeValue), c.value);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeHalt));
        EXPECT_EQ(byte(probe, worldobj::kState), 1u);
    }

    // With a place on the same cell the place wins and the world walks on.
    addPlace(kLptHere, 7);
    m.write8(worldimage::kWorldMode, kWorldModeWalk);
    m.write8(kModeValue, 0);
    run();
    EXPECT_EQ(m.read8(kFoundMask), 3u);
    EXPECT_EQ(m.read16(kPlaceNumber), 7u);
    EXPECT_EQ(m.read8(kModeValue), 0u);
    EXPECT_EQ(m.read8(worldimage::kWorldMode), static_cast<uint32_t>(kWorldModeWalk));
}

TEST_F(WorldLocationProbeTest, WithoutARequestOnlyTheLabelIsReset) {
    addPlace(kLptHere, 5);
    addEvent(kLptHere, 1, 0x0200);
    m.write16(kPlaceNumber, 9);
    m.write16(kPlaceResult, 0);
    m.write8(kProbeFlags, 2);  // keep the results
    worldplace::probeLocation(w);
    EXPECT_EQ(m.read16(kPlaceNumber), 9u);
    EXPECT_EQ(m.read16(kPlaceResult), 0u);
    m.write8(kProbeFlags, 0);
    worldplace::probeLocation(w);
    EXPECT_EQ(m.read16(kPlaceNumber), 0u);
    EXPECT_EQ(m.read16(kPlaceResult), kLptNone);
    EXPECT_EQ(m.read16(kEventCellResult), kLptNone);
    EXPECT_EQ(m.read16(kModeResult), kLptNone);
    EXPECT_EQ(scriptObjects(), 0);
    EXPECT_EQ(m.read8(kEventCellTable) & 0x80, 0x80u);
}

TEST_F(WorldLocationProbeTest, ThePendingProbePointStandsForTheLeader) {
    addPlace(kLptElsewhere, 33);
    w.probePending = 1;
    w.probeX = 0x60;  // cell 6
    w.probeY = kLptLeaderY;
    run();
    EXPECT_EQ(m.read16(kPlaceNumber), 33u);
}

TEST_F(WorldLocationProbeTest, TheProbeWaitsUntilTheStartedEventIsOver) {
    m.write8(kProbeState, 1);
    m.write16(kPlaceResult, 8);
    m.write8(kEventFinished, 0);
    worldplace::clearLocationProbe(w);
    EXPECT_EQ(m.read8(kProbeState), 1u);
    EXPECT_EQ(m.read16(kPlaceResult), 8u);
    m.write8(kEventFinished, 1);
    worldplace::clearLocationProbe(w);
    EXPECT_EQ(m.read8(kProbeState), 0u);
    EXPECT_EQ(m.read16(kPlaceResult), kLptNone);
}

}  // namespace
