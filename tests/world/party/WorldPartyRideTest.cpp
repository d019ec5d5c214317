// The whole party at the carrier, run by the object loop in three orders of
// the records: the player's commands, the leader and two followers board
// it, ride and leave it again, and each member counts itself off once, so
// the carrier's count of members aboard comes back to 0 with its flags
// kept, also when the commands wait a while during the leaving.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "tests/ui/MenuFixture.h"
#include "tests/world/WorldPartyFixture.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "world/WorldModes.h"
#include "world/WorldStartAddresses.h"

namespace {

using namespace partytest;
using namespace worldparty;

constexpr uint32_t kPrCommandRoutine = 0x309E;
constexpr uint32_t kPrPlayerRoutine = 0x3404;
constexpr uint32_t kPrCarrierMap = 497;
constexpr uint32_t kPrBoardable = 0x80;
constexpr uint32_t kPrStayAboard = 0x40;
constexpr uint32_t kPrOnFoot = 0;
constexpr uint32_t kPrRiding = 2;
constexpr uint32_t kPrLeaving = 5;
constexpr int kPrStepLimit = 400;
constexpr int kPrWaitSteps = 10;

struct RecordOrder {
    const char* name;
    int command;
    int player;
    int first;
    int second;
};

class WorldPartyRideTest : public PartyWorld, public ::testing::WithParamInterface<RecordOrder> {
protected:
    WorldPartyRideTest() {
        activeVirtualController = &pad;
        m.write8(kMemberCharacters + 1, 2);
        m.write8(kMemberCharacters + 2, 4);
        m.write16(kCarrierPosX, 120);
        m.write16(kCarrierPosY, 120);
        m.write16(kCarrierMap, kPrCarrierMap);
        m.write16(worldimage::kMapNumber, kPrCarrierMap);
        m.write8(kStoryCopy, 100);
        m.write16(worldstart::kActiveEntrance, 0xFFFF);  // no entrance: decide is for the carrier
        setLeader(120, 128);
        fillTrail(120, 128);
        const RecordOrder& order = GetParam();
        place(order.command, kPrCommandRoutine, 0, 0, 0);
        place(order.player, kPrPlayerRoutine, 0, 120, 128);
        place(order.first, kFollowerRoutine, 1, 120, 136);
        place(order.second, kFollowerRoutine, 2, 120, 144);
    }
    ~WorldPartyRideTest() override { activeVirtualController = nullptr; }

    void step(uint32_t pressed = 0) {
        pad.pressed = pressed;
        w.updateObjects();
    }
    // Steps until the riding state is `riding`; false when it never is.
    bool stepUntil(uint32_t riding) {
        for (int i = 0; i < kPrStepLimit; ++i) {
            if (m.read8(kRidingByte) == riding) return true;
            step();
        }
        return m.read8(kRidingByte) == riding;
    }

    menutest::FakePad pad;
};

TEST_P(WorldPartyRideTest, TheWholePartyBoardsRidesAndLeavesOnce) {
    for (bool commandsWait : {false, true}) {
        SCOPED_TRACE(commandsWait ? "the commands wait while the party leaves" : "straight off");
        m.write8(kCarrierStatus, kPrBoardable | kPrStayAboard);  // parked, keeps its riders
        for (int i = 0; i < 4; ++i) step();  // everyone set up on foot
        step(PadButton::kDecide);
        ASSERT_TRUE(stepUntil(kPrRiding)) << "boarding never ended";
        EXPECT_EQ(m.read8(kCarrierStatus), kPrBoardable | kPrStayAboard | 3u) << "all three aboard";

        // The carrier lands and lets the party off.
        m.write8(kCarrierStatus, kPrBoardable | 3u);
        ASSERT_TRUE(stepUntil(kPrLeaving));
        if (commandsWait) {
            // An event holds the world for a while: the commands wait and
            // the members stay at the carrier, leaving.
            m.write8(worldimage::kWorldMode, kWorldModeAuto);
            for (int i = 0; i < kPrWaitSteps; ++i) step();
            EXPECT_EQ(m.read8(kRidingByte), kPrLeaving);
            EXPECT_EQ(m.read8(kCarrierStatus), kPrBoardable) << "counted off more than once";
            m.write8(worldimage::kWorldMode, kWorldModeWalk);
        }
        ASSERT_TRUE(stepUntil(kPrOnFoot)) << "leaving never ended: flags " << m.read8(kCarrierStatus);
        EXPECT_EQ(m.read8(kCarrierStatus), kPrBoardable);
        EXPECT_EQ(m.read8(kBoardedKind), 0u);
        for (int i = 0; i < kPrWaitSteps; ++i) step();
        EXPECT_EQ(m.read8(kRidingByte), kPrOnFoot);
        EXPECT_EQ(m.read8(kCarrierStatus), kPrBoardable) << "counted off after the party left";
        EXPECT_EQ(m.read16(kPartyX), 120u) << "the leader steps off at the carrier";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, WorldPartyRideTest,
                         ::testing::Values(RecordOrder{"CommandsFirst", 0, 1, 2, 3},
                                           RecordOrder{"CommandsLast", 3, 0, 1, 2},
                                           RecordOrder{"CommandsAfterTheLeader", 1, 0, 2, 3}),
                         [](const ::testing::TestParamInfo<RecordOrder>& info) { return info.param.name; });

}  // namespace
