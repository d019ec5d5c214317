// The per-frame object update: the battle's small clocks, the escape hold
// and the input tick, everything that moves by itself while a sequence runs
// (motions, walk steps, anchors, afterimages, the result pop-ups), the
// monsters' slide-in and formation, and the y-sorted draw list.
#pragma once

class SceneBattle;

namespace bframe {

void updateEscape(SceneBattle& b);
void updateEscapeHold(SceneBattle& b);
void stepGridWalk(SceneBattle& b);
void anchorLateObjects(SceneBattle& b);
void recordAfterimages(SceneBattle& b);
void bouncePopups(SceneBattle& b);
void slideMonstersIn(SceneBattle& b);
void followFormation(SceneBattle& b);
// Builds the y-sorted draw list; returns its number of entries.
int buildDrawList(SceneBattle& b);

}  // namespace bframe
