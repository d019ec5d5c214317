// The party follower run by the object loop: an empty slot that never moves,
// the eight-step pause before a plan, the walk after the leader that stops
// inside the nearness box, the idle animation after 240 idle steps, boarding
// onto the leader's cell, leaving at the carrier counted off once and never
// below 0, and the resets when the riding or probe state changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "tests/world/WorldPartyFixture.h"
#include "world/WorldModes.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace partytest;
using namespace worldparty;

constexpr uint32_t kPftRoutine = 0x3AE2;
constexpr int kPftRecord = 8;
// Animations the test tells apart: the idle ones of slots 1 and 2.
constexpr uint32_t kPftIdleOne = 0x4010;
constexpr uint32_t kPftIdleTwo = 0x4020;

class WorldPartyFollowerTest : public PartyWorld {
protected:
    WorldPartyFollowerTest() {
        m.write16(worldscript::kAnimationTable + 2 * 163, kPftIdleOne);
        m.write16(worldscript::kAnimationTable + 2 * 164, kPftIdleTwo);
        m.write8(0x30000 + kPftIdleOne, kPtAnimEndCommand);
        m.write8(0x30000 + kPftIdleTwo, kPtAnimEndCommand);
        m.write8(kMemberCharacters + 1, 2);
        m.write8(kMemberCharacters + 2, 4);
    }
    uint32_t follower(uint32_t slot, uint32_t x, uint32_t y) { return place(kPftRecord, kPftRoutine, slot, x, y); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) w.updateObjects();
    }
    uint32_t state(uint32_t o) const { return byte(o, worldobj::kState); }
};

TEST_F(WorldPartyFollowerTest, AnEmptySlotNeverMovesOrDraws) {
    m.write8(kMemberCharacters + 2, 0x84);
    setLeader(200, 200);
    fillTrail(200, 200);
    const uint32_t o = follower(2, 80, 80);
    steps(50);
    EXPECT_EQ(word(o, worldobj::kPosX), 80u);
    EXPECT_EQ(word(o, worldobj::kPosY), 80u);
    EXPECT_EQ(state(o), 0u);
    EXPECT_EQ(m.read8(worldimage::kSpriteCount), 0u);
    EXPECT_EQ(m.read16(kPartyX + 8), 0u);
}

TEST_F(WorldPartyFollowerTest, WaitsEightStepsThenWalksAfterTheLeaderUntilNear) {
    setLeader(80, 160);
    fillTrail(80, 112);
    m.write8(kPartyEntryFacing, 0x05);
    const uint32_t o = follower(1, 0, 0);
    steps(1);  // set up at the leader's position
    EXPECT_EQ(state(o), 1u);
    EXPECT_EQ(word(o, worldobj::kPosX), 80u);
    EXPECT_EQ(word(o, worldobj::kPosY), 160u);
    EXPECT_EQ(byte(o, worldobj::kSpriteAttr), 0xAAu);
    EXPECT_EQ(byte(o, 0x10), 32u);
    EXPECT_EQ(byte(o, worldobj::kPrevFacing), 1u);
    EXPECT_EQ(m.read16(kPartyX + 4), 80u);

    setLeader(80, 112);  // the leader walked six tiles up
    steps(7);
    EXPECT_EQ(state(o), 1u);
    EXPECT_EQ(word(o, worldobj::kPosY), 160u);
    steps(1);  // age 8: the plan
    EXPECT_EQ(state(o), 3u);
    EXPECT_EQ(byte(o, worldobj::kLegs), 0x21u);
    EXPECT_EQ(word(o, worldobj::kVelY), 0xFFFFu);
    EXPECT_EQ(byte(o, worldobj::kFacing), 0x80u);
    steps(200);
    // It stops where the leader is inside its 33-pixel box.
    EXPECT_EQ(state(o), 1u);
    EXPECT_EQ(word(o, worldobj::kPosX), 80u);
    EXPECT_EQ(word(o, worldobj::kPosY), 128u);
    EXPECT_EQ(m.read16(kPartyY + 4), 128u);
    EXPECT_EQ(byte(o, worldobj::kFacing) & 0x80, 0u);
}

TEST_F(WorldPartyFollowerTest, TheSecondFollowerLagsFurther) {
    setLeader(80, 112);
    fillTrail(80, 112);
    const uint32_t o = follower(2, 80, 160);
    setByte(o, worldobj::kState, 1);
    steps(300);
    EXPECT_EQ(word(o, worldobj::kPosY), 144u);
    EXPECT_EQ(byte(o, worldobj::kSpriteAttr), 0u);  // never set up: placed walking
}

TEST_F(WorldPartyFollowerTest, DiagonalStepsOnlyWhereBothRoutesAreFree) {
    for (bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        if (walled) wall(13, 19);  // on the row-first route
        setLeader(128, 96);
        fillTrail(128, 96);
        worldobj::clearObjectSlots(w);
        const uint32_t o = follower(1, 80, 160);
        setByte(o, worldobj::kState, 1);
        setWord(o, worldobj::kAge, 8);
        steps(1);
        EXPECT_EQ(byte(o, worldobj::kLegs), 0x22u);
        EXPECT_EQ(state(o), 3u);
        EXPECT_EQ(word(o, worldobj::kVelX), walled ? 0u : 1u);
        EXPECT_EQ(word(o, worldobj::kVelY), 0xFFFFu);
        EXPECT_EQ(byte(o, worldobj::kFacing), walled ? 0x80u : 0x83u);
        const WorldImpl::PairTracker& slot = w.pairTrackers[0];
        EXPECT_EQ(slot.object, static_cast<int32_t>(o));
        EXPECT_EQ(slot.active, walled ? 0 : 1);
        if (!walled) {
            EXPECT_EQ(slot.velocityX, 1);
            EXPECT_EQ(slot.velocityY, -1);
        }
    }
}

TEST_F(WorldPartyFollowerTest, IdleAnimationAfter240IdleSteps) {
    for (uint32_t slot : {1u, 2u}) {
        SCOPED_TRACE(slot);
        setLeader(100, 100);
        fillTrail(100, 100);
        m.write8(kIdleCounters + slot, 0);
        const uint32_t o = follower(slot, 100, 100);
        setByte(o, worldobj::kState, 0);
        steps(239);
        EXPECT_EQ(m.read8(kIdleCounters + slot), 239u);
        EXPECT_EQ(word(o, worldobj::kAnimPointer), kPtAnimEndAt);
        steps(1);
        const uint32_t idle = slot == 1 ? kPftIdleOne : kPftIdleTwo;
        EXPECT_EQ(m.read8(kIdleCounters + slot), 254u);
        EXPECT_EQ(word(o, worldobj::kAnimPointer), idle);
        steps(5);  // held there; the idle animation is not restarted
        EXPECT_EQ(m.read8(kIdleCounters + slot), 254u);
        EXPECT_EQ(word(o, worldobj::kAnimPointer), idle);
    }
    // Outside walking the counters are cleared and the member stands.
    m.write8(worldimage::kWorldMode, kWorldModeAuto);
    steps(1);
    EXPECT_EQ(m.read16(kIdleCounters + 1), 0u);
    EXPECT_EQ(word(recordOffset(kPftRecord), worldobj::kAnimPointer), kPtAnimEndAt);
}

TEST_F(WorldPartyFollowerTest, BoardingWalksOntoTheLeadersCellAndCountsAboard) {
    setLeader(96, 96);
    m.write8(kRidingByte, 4);
    m.write8(kRidingByteCopy, 4);
    m.write8(kBoardedKind, 2);
    m.write8(kCarrierStatus, 0x81);
    const uint32_t o = follower(1, 80, 112);
    steps(1);
    EXPECT_EQ(byte(o, worldobj::kLegs), 0x22u);
    EXPECT_EQ(state(o), 2u);  // vertical leg first
    steps(60);
    EXPECT_EQ(word(o, worldobj::kPosX), 96u);
    EXPECT_EQ(word(o, worldobj::kPosY), 96u);
    EXPECT_EQ(state(o), 3u);
    EXPECT_EQ(m.read8(kCarrierStatus), 0x82u);
    steps(5);  // aboard: counted once
    EXPECT_EQ(m.read8(kCarrierStatus), 0x82u);
}

TEST_F(WorldPartyFollowerTest, LeavingPutsTheMemberAtTheCarrierAndCountsItOffOnce) {
    // The commands have just let the party off the second object: the copy
    // still holds the riding state, which set the follower's state to 0.
    m.write8(kRidingByte, 5);
    m.write8(kRidingByteCopy, 3);
    m.write16(kSecondX, 400);
    m.write16(kSecondY, 500);
    m.write8(kBoardedKind, 3);
    m.write8(kSecondStatus, 0xC2);
    const uint32_t o = follower(2, 10, 10);
    steps(1);
    EXPECT_EQ(state(o), 0u);
    EXPECT_EQ(word(o, worldobj::kPosX), 400u);
    EXPECT_EQ(word(o, worldobj::kPosY), 500u);
    EXPECT_EQ(m.read8(kSecondStatus), 0xC1u);
    m.write8(kRidingByteCopy, 5);
    steps(3);
    EXPECT_EQ(m.read8(kSecondStatus), 0xC1u) << "taken off once, while the riding state stays 5";
    // A later leaving with the count at 0 already: the flag bits stay.
    m.write8(kRidingByte, 3);
    steps(1);
    m.write8(kRidingByte, 5);
    m.write8(kSecondStatus, 0xC0);
    steps(1);
    EXPECT_EQ(m.read8(kSecondStatus), 0xC0u);
    m.write8(kBoardedKind, 0);
    m.write16(kSecondX, 7);
    steps(1);
    EXPECT_EQ(word(o, worldobj::kPosX), 400u);
}

TEST_F(WorldPartyFollowerTest, ChangesOfRidingOrProbeStateStartOver) {
    setLeader(100, 100);
    fillTrail(100, 100);
    const uint32_t o = follower(1, 100, 100);
    steps(3);
    EXPECT_EQ(state(o), 1u);
    m.write8(kRidingByte, 2);  // riding: the follower is not drawn
    steps(1);
    EXPECT_EQ(state(o), 0u);
    EXPECT_EQ(word(o, worldobj::kPosX), 100u);
    m.write8(kRidingByte, 0);
    m.write8(kRidingByteCopy, 0);
    steps(1);
    EXPECT_EQ(state(o), 1u);
    m.write8(kProbeState, 1);  // the copy still says 0
    steps(1);
    EXPECT_EQ(state(o), 0u);
    EXPECT_EQ(m.read8(kIdleCounters + 1), 4u);  // nothing more ran
}

}  // namespace
