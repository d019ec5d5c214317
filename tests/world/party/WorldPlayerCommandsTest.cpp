// The player's commands: decide boards the parked carrier (or, at story
// point 210, starts its event), the second object only on map 499, the
// talk-icon mark next to something boardable, and the riding states that
// wait for every member to board or leave.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/CommonData.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldPartyFixture.h"
#include "ui/input/PadButton.h"
#include "world/WorldModes.h"
#include "world/party/WorldPlayerMoves.h"

namespace {

using namespace partytest;
using namespace worldparty;

constexpr uint32_t kPctCommandRoutine = 0x309E;
constexpr uint32_t kPctScriptRoutine = 0x0F63;
constexpr uint32_t kPctCarrierMap = 497;
constexpr uint32_t kPctSecondMap = 499;

// Runs the command task alone, without the object loop, on a leader standing near two vehicles.
// The leader at (200, 300) is 10 and 5 pixels from the carrier and 10 and 10 from the second
// object, so both are in reach and the map number and status bytes decide which one can be
// boarded.
class WorldPlayerCommandsTest : public PartyWorld {
protected:
    WorldPlayerCommandsTest() {
        activeVirtualController = &pad;
        place(0, kPctCommandRoutine, 0, 0, 0);
        setLeader(200, 300);
        m.write16(kCarrierPosX, 210);  // within the 16-pixel reach
        m.write16(kCarrierPosY, 295);
        m.write16(kCarrierMap, kPctCarrierMap);
        m.write16(kSecondX, 190);
        m.write16(kSecondY, 310);
        m.write8(kStoryCopy, 100);
        // Non-zero at the start, so that the clearing done by boarding can be seen.
        m.write8(kProbeFlags, 3);
    }
    ~WorldPlayerCommandsTest() override { activeVirtualController = nullptr; }

    void step(uint32_t pressed) {
        pad.pressed = pressed;
        worldplayer::playerCommandTask(w);
        EXPECT_FALSE(w.carry());
    }
    uint8_t mark() const { return t.work->commonData.worldTalkIcon(); }
    // Counts the records that hold the script routine. A started event shows up here as one more
    // object, since the task itself returns nothing.
    int scriptObjects() const {
        int n = 0;
        for (int k = 0; k < worldobj::kRecordCount; ++k) {
            if (m.read16(fieldAddress(recordOffset(k), worldobj::kRoutine)) == kPctScriptRoutine) ++n;
        }
        return n;
    }

    menutest::FakePad pad;
};

TEST_F(WorldPlayerCommandsTest, DecideBoardsByTheRules) {
    struct Case {
        const char* name;
        uint32_t map;
        uint32_t carrierStatus;
        uint32_t secondStatus;
        uint32_t story;
        uint32_t leaderX;
        uint32_t riding;  // after the step
        uint32_t kind;
        uint32_t worldMode;
        int scripts;
    };
    // Story 209 and 211 surround the one value that starts the event instead of boarding. Map 497
    // | 0x200 is 1009, and its low 9 bits are 497 again, so it still matches the carrier's map.
    // With the leader at 226 the carrier at 210 is exactly 16 pixels away, which already counts as
    // out of reach.
    const Case cases[] = {
        {"carrier, story 209", kPctCarrierMap, 0x80, 0, 209, 200, 4, 2, kWorldModeWalk, 0},
        {"carrier, story 210 starts the event", kPctCarrierMap, 0x80, 0, 210, 200, 0, 0, kWorldModeAuto, 1},
        {"carrier, story 211", kPctCarrierMap, 0x80, 0, 211, 200, 4, 2, kWorldModeWalk, 0},
        {"carrier map compared on 9 bits", kPctCarrierMap | 0x200, 0x80, 0, 100, 200, 4, 2, kWorldModeWalk, 0},
        {"carrier not boardable", kPctCarrierMap, 0x00, 0, 100, 200, 0, 0, kWorldModeWalk, 0},
        {"carrier on another map", 498, 0x80, 0, 100, 200, 0, 0, kWorldModeWalk, 0},
        {"carrier out of reach", kPctCarrierMap, 0x80, 0, 100, 226, 0, 0, kWorldModeWalk, 0},
        {"second object on map 499", kPctSecondMap, 0, 0x80, 100, 200, 4, 3, kWorldModeWalk, 0},
        {"second object elsewhere", 498, 0, 0x80, 100, 200, 0, 0, kWorldModeWalk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.write8(kRidingByte, 0);
        m.write8(kBoardedKind, 0);
        m.write8(worldimage::kWorldMode, kWorldModeWalk);
        m.write16(worldimage::kMapNumber, c.map);
        m.write16(kCarrierMap, c.map == kPctSecondMap ? 0 : kPctCarrierMap);
        m.write8(kCarrierStatus, c.carrierStatus);
        m.write8(kSecondStatus, c.secondStatus);
        m.write8(kStoryCopy, c.story);
        m.write16(kPlaceNumber, 5);
        m.write8(kProbeFlags, 3);
        // The story 210 case leaves a script object behind, which would be counted again in the
        // cases after it. Record 0 is spared because it holds the command task.
        for (int k = 1; k < worldobj::kRecordCount; ++k) m.write16(fieldAddress(recordOffset(k), worldobj::kRoutine), 0);
        setLeader(c.leaderX, 300);
        step(PadButton::kDecide);
        EXPECT_EQ(m.read8(kRidingByte), c.riding);
        EXPECT_EQ(m.read8(kBoardedKind), c.kind);
        EXPECT_EQ(m.read8(worldimage::kWorldMode), c.worldMode);
        EXPECT_EQ(scriptObjects(), c.scripts);
        const bool boarded = c.riding == 4;
        // Boarding clears the place number and the probe flags. Starting the event or finding
        // nothing to board leaves them at 5 and 3.
        EXPECT_EQ(m.read16(kPlaceNumber), boarded ? 0u : 5u);
        EXPECT_EQ(m.read8(kProbeFlags), boarded ? 0u : 3u);
        EXPECT_EQ(mark(), 0);
    }
}

TEST_F(WorldPlayerCommandsTest, TheMarkShowsWhatCanBeBoardedWithoutDecide) {
    m.write16(worldimage::kMapNumber, kPctCarrierMap);
    m.write8(kCarrierStatus, 0x80);
    step(0);
    EXPECT_EQ(mark(), 1);
    EXPECT_EQ(m.read8(kRidingByte), 0u);
    // At 260 the leader is 50 pixels from the carrier, so the mark of the step before has to be
    // taken away again.
    setLeader(260, 300);
    step(0);
    EXPECT_EQ(mark(), 0);
    // Menu buttons count as pressed.
    setLeader(200, 300);
    w.menuButtons = static_cast<int32_t>(PadButton::kDecide);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 4u);
}

TEST_F(WorldPlayerCommandsTest, NothingHappensOutsideWalkingOrWhileAnEventWaits) {
    m.write16(worldimage::kMapNumber, kPctCarrierMap);
    m.write8(kCarrierStatus, 0x80);
    t.work->commonData.worldTalkIcon() = 1;
    // A non-zero probe state ends the task before it reaches the mark, so the 1 written above
    // survives the step.
    m.write8(kProbeState, 1);
    step(PadButton::kDecide);
    EXPECT_EQ(m.read8(kRidingByte), 0u);
    EXPECT_EQ(mark(), 1);
    m.write8(kProbeState, 0);
    m.write8(worldimage::kWorldMode, kWorldModeAuto);
    step(PadButton::kDecide);
    EXPECT_EQ(m.read8(kRidingByte), 0u);
    m.write8(worldimage::kWorldMode, kWorldModeLoaded);
    step(PadButton::kDecide);
    EXPECT_EQ(m.read8(kRidingByte), 4u);
    // The copy holds the riding state from before the step, so it lags behind by one: 0 here while
    // the state is already 4.
    EXPECT_EQ(m.read8(kRidingByteCopy), 0u);
}

// The status byte carries the count of members aboard in its low bits, next to 0x80 and 0x40. With
// three members, 0x82 (two aboard) keeps state 4 and 0xC3 (three aboard) moves on to 2, the
// boarded kind. Once 0x40 is gone the state becomes 5, and it returns to 0 when the count has
// fallen from 3 through 1 to 0.
TEST_F(WorldPlayerCommandsTest, RidingWaitsForEveryMemberToBoardAndToLeave) {
    m.write8(kMemberCharacters + 0, 0);
    m.write8(kMemberCharacters + 1, 3);
    m.write8(kMemberCharacters + 2, 5);
    m.write8(kRidingByte, 4);
    m.write8(kBoardedKind, 2);
    m.write8(kCarrierStatus, 0x82);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 4u);
    m.write8(kCarrierStatus, 0xC3);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 2u);
    EXPECT_EQ(m.read8(kRidingByteCopy), 4u);
    step(0);  // bit 0x40 keeps the party aboard
    EXPECT_EQ(m.read8(kRidingByte), 2u);
    m.write8(kCarrierStatus, 0x83);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 5u);
    m.write8(kCarrierStatus, 0x81);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 5u);
    m.write8(kCarrierStatus, 0x80);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 0u);
    EXPECT_EQ(m.read8(kBoardedKind), 0u);

    // Two members: the second object boards at a count of 2.
    m.write8(kMemberCharacters + 2, 0x80);
    // The 0x80 above marks the third slot as empty, so the count to reach drops from 3 to 2. The
    // riding state then becomes 3, the boarded kind, as it became 2 for the carrier.
    m.write8(kRidingByte, 4);
    m.write8(kBoardedKind, 3);
    m.write8(kSecondStatus, 0x82);
    step(0);
    EXPECT_EQ(m.read8(kRidingByte), 3u);
}

}  // namespace
