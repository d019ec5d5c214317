// The walk animation of the party bodies, chosen from a step's input: the
// routines the leader's record and the follower steps share.
#pragma once

#include "core/state/PlayData.h"

class FieldContext;

namespace partyfollow {

// Animation patterns of a party body (the object's pattern word).
constexpr int kPatternStanding = 0;
constexpr int kPatternWalking = 1;
constexpr int kPatternRunning = 6;
constexpr int kPatternRunningOnTheSpot = 23;
constexpr int kPatternStairs = 27;
constexpr int kPatternLongIdle = 33;

// The step type of an input pair (-32 to 32 each): 1-4 right and left,
// 8/16 and 24/32 down and up (walk/run), the diagonals between them.
int stepTypeOf(int inputX, int inputY);

// The leader's animation from the step just taken.
void animateLeaderStep(FieldContext& field, int operand);
// A follower's animation from the record it replays.
void animateFollowerStep(FieldContext& field, int operand, const FollowStep& record);
// A follower's animation while it waits on its own last record.
void animateFollowerWait(FieldContext& field, int operand, const FollowStep& record);

// The party-body step of the current object: by its run class the
// leader's record, or a follower replaying the ring.
void partyBodyStep(FieldContext& c, int operand);
void recordLeaderStep(FieldContext& c, int operand);
void stepFollower1(FieldContext& c, int operand);
void stepFollower2(FieldContext& c, int operand);
// The object set-up at map start: the walking level and the party's
// priorities from the entry chip, and the follow ring emptied.
void initLeaderLevel(FieldContext& c);

}  // namespace partyfollow
