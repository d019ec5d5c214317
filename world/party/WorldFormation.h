// The second carrier object's formation flight: the lead figure the player
// steers, its two companions keeping their places around it, and the extra
// sprite of each. The behaviours end with carry clear (their objects never
// end); the member routines work on the current companion (the record at
// word 0x2E04E of the world context).
#pragma once

class WorldImpl;

namespace worldformation {

// Object behaviours: the lead figure, its extra sprite, a companion and a
// companion's extra sprite.
void formationLeader(WorldImpl& w);
void leaderExtraSprite(WorldImpl& w);
void formationMember(WorldImpl& w);
void memberExtraSprite(WorldImpl& w);

// The companion's target: its formation place around the lead for the
// travel direction (on the 8-pixel grid, wrapped into the world), or the
// lead's own position when the figures set down.
void memberFormationTarget(WorldImpl& w);
void memberTargetAnchor(WorldImpl& w);
// The velocity toward the target at up to half a pixel a step: carry set,
// with the angle (0..255) in lengthReg(); carry clear and no velocity when
// the target lies within the first cell of the angle table.
bool memberSteer(WorldImpl& w);
// The facing the angle in lengthReg() shows, the previous one kept.
void facingFromAngle(WorldImpl& w);
// The animation of a changed facing.
void refreshMemberAnimation(WorldImpl& w);
// Each axis's step cut to the distance left, so the step never overshoots.
void memberSteerClamp(WorldImpl& w);
// The velocity that reaches the target in 48 steps.
void glideToTarget(WorldImpl& w);
// The companion's position into its published cells.
void publishMemberPosition(WorldImpl& w);

}  // namespace worldformation
