// Party following: every leader step that moves is written into a ring of
// 128 step records; each follower replays the ring a few records behind the
// body in front of it, like a train. The step's input picks the walk
// animation of each body (FieldPartyFollowAnim.cpp).
#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/objects/FieldPartyFollow.h"
#include "field/script/AtelMotionWords.h"
#include "field/script/AtelObjectFields.h"

namespace mw = atelmotion;

namespace {

// Wraps ring indices by masking, which works only while kFollowSteps is a power of two.
constexpr int kPfRingMask = PlayData::kFollowSteps - 1;
// A follower keeps this many records behind the body in front: closer
// while the leader stands, farther while it walks.
constexpr int kPfGapStanding = 16;
// The difference of eight lets followers close up after a stop: a gap held at 23 shrinks to 15,
// one record per step, before they wait.
constexpr int kPfGapWalking = 24;
constexpr int kPfEmptyBit = 0x80;
constexpr int kPfRunClassLeader = 0;
constexpr int kPfRunClassFollower1 = 1;
constexpr int kPfRunClassFollower2 = 2;
constexpr int kPfChipUnits = 256;
// The entry chip's shape is read at its bottom middle.
constexpr int kPfEntryPointX = 128;
constexpr int kPfEntryPointY = 255;
constexpr int kPfPartySlots = 3;

// The operand is twice the slot number, so operand 6 gives slot 3; the mask keeps every index
// inside the object array.
AtelObject& pfObject(CommonData& common, int operand) {
    return common.fieldObjects[(operand >> 1) & (FieldContext::kObjectSlots - 1)];
}

// A follower replays the record after its own, unless it is too close to
// the body in front.
void pfStepFollower(FieldContext& field, int operand, int front, int32_t& own) {
    AtelObject& o = pfObject(*field.commonData, operand);
    const FieldScrollData& s = *field.fieldScrollData;
    PlayData& play = *field.playData;
    // Cleared before the gap test, so a follower that waits keeps no velocity from its previous
    // step.
    o.v[mw::kVelocityX] = o.v[mw::kVelocityY] = 0;
    // The mask keeps the distance right across the ring's end: front 5 and own 110 give -105 & 127
    // = 23.
    const int gap = (front - own) & kPfRingMask;
    const bool leaderStands = s.leaderMoveX == 0 && s.leaderMoveY == 0;
    if (gap < (leaderStands ? kPfGapStanding : kPfGapWalking)) {
        partyfollow::animateFollowerWait(field, operand, play.followRing[own & kPfRingMask]);
        return;
    }
    // The index names the record last replayed, so it advances before the read.
    own = (own + 1) & kPfRingMask;
    const FollowStep& r = play.followRing[own];
    o.v[mw::kVelocityX] = r.dx;
    o.v[mw::kVelocityY] = r.dy;
    // The follower takes the priorities the leader had at this point of the path, not the leader's
    // current ones.
    o.v[atelword::kDrawWord] = r.drawWordHigh * 256 + r.drawWordLow;
    partyfollow::animateFollowerStep(field, operand, r);
}

}  // namespace

void partyfollow::partyBodyStep(FieldContext& c, int operand) {
    if (c.playData->scrollAlignState != 0) return;
    AtelObject& o = pfObject(*c.commonData, operand);
    switch (o.v[atelword::kRunClass]) {
    case kPfRunClassLeader:
        o.v[atelword::kMoveCount] = 1;
        partyfollow::recordLeaderStep(c, operand);
        break;
    case kPfRunClassFollower1:
        o.v[atelword::kMoveCount] = 1;
        partyfollow::stepFollower1(c, operand);
        break;
    case kPfRunClassFollower2:
        o.v[atelword::kMoveCount] = 1;
        partyfollow::stepFollower2(c, operand);
        break;
    default: break;
    }
}

void partyfollow::recordLeaderStep(FieldContext& c, int operand) {
    AtelObject& o = pfObject(*c.commonData, operand);
    const FieldScrollData& s = *c.fieldScrollData;
    PlayData& play = *c.playData;
    // Runs ahead of the standing test because a leader that does not move still needs its idle or
    // blocked animation.
    partyfollow::animateLeaderStep(c, operand);
    if (s.leaderMoveX == 0 && s.leaderMoveY == 0) {
        o.v[mw::kStepX] = o.v[mw::kVelocityX] = o.v[mw::kStepY] = o.v[mw::kVelocityY] = 0;
        return;
    }
    // Only moving steps reach the ring, so historyWrite stays on the newest one while the leader
    // stands, and the followers' gaps can only shrink.
    play.historyWrite = (play.historyWrite + 1) & kPfRingMask;
    FollowStep& r = play.followRing[play.historyWrite];
    r.dx = s.leaderMoveX;
    r.dy = s.leaderMoveY;
    r.inputX = s.inputX;
    r.inputY = s.inputY;
    r.drawWordLow = o.v[atelword::kDrawWord] & 0xFF;
    r.drawWordHigh = (o.v[atelword::kDrawWord] >> 8) & 0xFF;
    r.floorFlags = s.floorFlags;
    o.v[mw::kStepX] = o.v[mw::kVelocityX] = s.leaderMoveX;
    o.v[mw::kStepY] = o.v[mw::kVelocityY] = s.leaderMoveY;
}

void partyfollow::stepFollower1(FieldContext& c, int operand) {
    // Only the object in party slot 1 may advance follower1Read; another object with this run
    // class leaves the index alone.
    if (c.playData->partyObjects[1] != operand) return;
    pfStepFollower(c, operand, c.playData->historyWrite, c.playData->follower1Read);
}

void partyfollow::stepFollower2(FieldContext& c, int operand) {
    if (c.playData->partyObjects[2] != operand) return;
    // The body in front is follower 1, so the distances add up: while walking, this one trails the
    // leader by nearly twice the single gap.
    pfStepFollower(c, operand, c.playData->follower1Read, c.playData->follower2Read);
}

void partyfollow::initLeaderLevel(FieldContext& c) {
    PlayData& play = *c.playData;
    FieldScrollData& s = *c.fieldScrollData;
    // Equal indices mean a gap of 0, so follower 1 first moves when the walking leader writes its
    // 24th record.
    play.historyWrite = play.follower1Read = play.follower2Read = 0;
    FollowStep& first = play.followRing[0];
    // Waiting followers are animated from record 0 until their first step, so it must hold no
    // movement or input.
    first.dx = first.dy = first.inputX = first.inputY = 0;
    const int column = play.entryX & 0xFF;
    const int row = play.entryY & 0xFF;
    c.readTileAttributes((row << 8 | column) & s.packedMask[0]);
    // Column 3, row 2 gives the point (896, 767).
    c.evalTileShape(column * kPfChipUnits + kPfEntryPointX, row * kPfChipUnits + kPfEntryPointY);
    c.image->write8(fieldimage::kBattleTerrain, static_cast<uint8_t>(s.tileLevel != 0 ? s.tileLevel : 1));
    for (int slot = 0; slot < kPfPartySlots; ++slot) {
        const int member = play.partyObjects[slot];
        // Without this test the mask in pfObject would turn an empty entry into a valid slot and
        // overwrite that object's priorities.
        if ((member & kPfEmptyBit) != 0) continue;
        AtelObject& o = pfObject(*c.commonData, member);
        o.v[atelword::kLowerPriority] = s.lowerPriority;
        o.v[atelword::kUpperPriority] = s.upperPriority;
        o.v[atelword::kDrawWord] = s.upperPriority << 8 | s.lowerPriority;
    }
    // Gives the leader's first animation and record the floor of the entry chip.
    s.floorFlags = s.floorBits;
}
