// The party's followers: the object behaviour (WorldPartyFollower.cpp) and
// the path routines it walks by (WorldFollowerPaths.cpp).
#pragma once

class WorldImpl;

namespace worldfollow {

void partyFollower(WorldImpl& w);
void leaderNearSmall(WorldImpl& w);
void leaderNearLarge(WorldImpl& w);
void targetFromTrail(WorldImpl& w);
void targetLeaderCell(WorldImpl& w);
void computeTargetDelta(WorldImpl& w);
void planFollowerLegs(WorldImpl& w);
void testLPaths(WorldImpl& w);
void scanRowBlocked(WorldImpl& w);
void scanColumnBlocked(WorldImpl& w);
void startHorizontalLeg(WorldImpl& w);
void startVerticalLeg(WorldImpl& w);
void startDiagonalStep(WorldImpl& w);
void facingFromVelocity(WorldImpl& w);
void refreshWalkAnimation(WorldImpl& w);
void publishPartyPosition(WorldImpl& w);

}  // namespace worldfollow
