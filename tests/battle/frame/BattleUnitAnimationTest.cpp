// The units' animation step: the party's delay lists (a delay of 128 and a
// list of zeros only), the pose budget and the defer order, a monster that
// turns, and the facing token of the party's turning.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/BattleImageAddresses.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/frame/BattleUnitAnimation.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleEffectFixture.h"

namespace {

using namespace moveimage;

// Checks how one call of bframe::stepUnitAnimations moves the frames, countdowns and poses of the
// group named in kCommandCycle, and how bframe::updateMemberFacing turns a party member over two
// calls. AnimationField puts small pose and delay tables into the common data, points the units'
// base entries at them and empties the battle, so a test adds just the units and delays it needs.
// Results are read back from the same image and work record that the steps write, so successive
// calls within a test build on each other.
constexpr uint32_t kPartyGroup = 0;
constexpr uint32_t kFirstMonsterGroup = 1;
constexpr uint32_t kDelayBase = 100;  // both members' and the monster's delays start here

// Pose table entry i holds i + 1; delays are chosen per test.
struct AnimationField : effecttest::EffectBattle {
    // The members' base entries lie three bytes apart and get only 16 bits here. Pose entry 255
    // wraps to 0 in the byte cast, but the tests stay well below it: the highest entry they reach
    // is 44.
    AnimationField() {
        fillSineTable();
        fillArcTangentTable();
        for (int u = 0; u < 11; ++u) work().unitPresent[u] = 0;
        common().slotAddressBytes.assign(256, 0);
        for (int i = 0; i < 256; ++i) common().slotAddressBytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        common().intervalAddressBytes.assign(256, 0);
        for (uint32_t m = 0; m < 3; ++m) {
            image().write16(flowimage::kMemberPoseBase + 3 * m, 0);
            image().write16(flowimage::kMemberDelayBase + 3 * m, kDelayBase);
        }
        image().write16(flowimage::kMonsterPoseBase, 0);
        image().write16(flowimage::kMonsterDelayBase, kDelayBase);
    }
    // Fills the table from entry 100 on and leaves the entries behind the list at 0.
    void delays(std::initializer_list<uint8_t> values) {
        size_t i = kDelayBase;
        for (uint8_t v : values) common().intervalAddressBytes[i++] = v;
    }
    void member(uint32_t m, uint32_t countdown) {
        work().unitPresent[m] = 1;
        // With no status, an untargetable member's status step leaves the
        // party animation state at 0, the state these delays are for.
        work().unitUntargetable[m] = 1;
        // A countdown of 1 runs out in the very next step, which then has to choose a frame.
        image().write8(kMemberCountdown + m, countdown);
        image().write8(kMemberFrame + m, 0);
    }
    // The group has to be written before the call, because the step takes it from the image and
    // not from an argument.
    void step(uint32_t group) {
        image().write8(flowimage::kCommandCycle, group);
        bframe::stepUnitAnimations(*battle);
    }
    // Table entries in use are never 0, so a result of 0 means that the unit has not been given a
    // pose yet.
    uint32_t pose(uint32_t u) const { return image().read8(battleimage::kUnitPose + u); }
};

TEST(BattleUnitAnimationTest, PartyDelayListsRestartAndAListOfZerosEnds) {
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> delays;
        uint32_t wantFrame, wantCountdown, wantPose;
    };
    // A delay is doubled within a byte and divided by 5: 30 gives 60 / 5 = 12. 128 doubles to 256,
    // which is 0 in a byte and ends the list, so frame 0 returns with 10 * 2 / 5 = 4.
    const Case cases[] = {
        {"next frame", {10, 30}, 1, 12, 2},
        {"128 doubles to 0 and restarts", {10, 128}, 0, 4, 1},
        {"zeros only: shown once, countdown 1", {0, 0, 0, 0}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        AnimationField h;
        h.delays(c.delays);
        h.member(0, 1);
        h.step(kPartyGroup);
        EXPECT_EQ(h.image().read8(kMemberFrame), c.wantFrame) << c.name;
        EXPECT_EQ(h.image().read8(kMemberCountdown), c.wantCountdown) << c.name;
        EXPECT_EQ(h.pose(0), c.wantPose) << c.name;
    }
}

TEST(BattleUnitAnimationTest, TheSecondPoseWaitsAndGoesFirstNextTime) {
    AnimationField h;
    // Both countdowns run out in the same step. Member 0 then waits 30 * 2 / 5 = 12 steps, so it
    // does not compete with member 1 in the second one.
    h.delays({10, 30, 30, 30});
    h.member(0, 1);
    h.member(1, 1);
    h.step(kPartyGroup);
    EXPECT_EQ(h.pose(0), 2u);
    EXPECT_EQ(h.pose(1), 0u) << "one pose change a frame for the party";
    EXPECT_EQ(h.image().read8(kDeferFlags + 1), 1u);
    h.step(kPartyGroup);
    // The deferred member leads and the others follow in turn, giving 1, 2, 0; its flag drops once
    // its pose has gone through.
    EXPECT_EQ(h.image().read8(kGroupOrder), 1u);
    EXPECT_EQ(h.image().read8(kGroupOrder + 1), 2u);
    EXPECT_EQ(h.image().read8(kGroupOrder + 2), 0u);
    EXPECT_EQ(h.pose(1), 2u);
    EXPECT_EQ(h.image().read8(kDeferFlags + 1), 0u);
}

TEST(BattleUnitAnimationTest, AMonsterThatTurnsRebuildsItsAnimation) {
    AnimationField h;
    constexpr uint32_t kSlot = 0;
    constexpr int kUnit = 3;
    h.work().unitPresent[kUnit] = 1;
    h.work().framesPerFacing[kUnit] = 40;
    // Walking kinds start at frame 4; delays keep 7 bits, doubled, fifths.
    h.common().intervalAddressBytes[kDelayBase + 4] = 0x85;
    h.common().intervalAddressBytes[kDelayBase + 5] = 20;
    // The requested kind equals the current one, so the facing is what forces the rebuild.
    h.image().write8(kMoveKind + kSlot, 1);
    h.image().write8(kRequestedKind + kSlot, 1);
    h.image().write8(kArrivals + kSlot, 3);
    h.image().write8(kMonsterCountdown + kSlot, 1);
    h.work().unitFacing[kUnit] = 1;
    h.step(kFirstMonsterGroup);
    EXPECT_EQ(h.image().read8(kMoveKind + kSlot), 1u) << "the kind stays";
    EXPECT_EQ(h.work().monsterAnimFacing[kSlot], 1);
    EXPECT_EQ(h.image().read8(kMonsterPoses + kSlot), 45u) << "facing 1 x 40 + frame 4, entry + 1";
    // 0x85 keeps 5 in its low 7 bits, and 5 * 2 / 5 = 2. The countdown of 8 below comes from the
    // next entry: 20 * 2 / 5.
    EXPECT_EQ(h.image().read8(kMonsterDelays + kSlot), 2u);
    EXPECT_EQ(h.image().read8(kArrivals + kSlot), 0u);
    EXPECT_EQ(h.pose(kUnit), 45u);
    EXPECT_EQ(h.image().read8(kMonsterFrame + kSlot), 1u);
    EXPECT_EQ(h.image().read8(kMonsterCountdown + kSlot), 8u);
}

TEST(BattleUnitAnimationTest, TheFacingTokenTurnsOneMemberPerRound) {
    AnimationField h;
    h.work().unitPresent[0] = 1;
    h.work().unitPresent[3] = 1;
    h.image().write8(flowimage::kUnitScreenX + 0, 100);
    h.image().write8(flowimage::kUnitScreenY + 0, 100);
    h.image().write8(flowimage::kUnitScreenX + 3, 100);
    // Screen y grows downwards, so y 40 puts the monster straight above the member at y 100.
    h.image().write8(flowimage::kUnitScreenY + 3, 40);
    h.work().unitFacing[0] = 3;
    h.image().write8(kFacingToken, 1);
    h.image().write16(kFacingMember, 0);
    // The first call only hands the token to member 0; the turn itself, and the token's return to
    // 0, take the second call.
    bframe::updateMemberFacing(*h.battle);
    EXPECT_EQ(h.image().read8(kFacingToken), 0x80u) << "member 0 is due next";
    EXPECT_EQ(h.work().unitFacing[0], 3);
    bframe::updateMemberFacing(*h.battle);
    EXPECT_EQ(h.image().read8(kFacingToken), 0u);
    EXPECT_EQ(h.work().unitFacing[0], 0) << "up, at the monster";
    EXPECT_EQ(h.image().read8(kFacingChanges), 1u);
    EXPECT_EQ(h.image().read8(kFacedUnit), 3u);
}

}  // namespace
