// Battle routine 0, the set-up before the first turn: the initial values of
// the display and movement bytes, the command input's lists, the battlefield
// grid, the sprite entries, the special members, and the opening poses.
#pragma once

class SceneBattle;

namespace bflow {

void runSetupRoutine(SceneBattle& b);
void prepareBattlefield(SceneBattle& b);
void initSpriteEntries(SceneBattle& b);
void findSpecialMembers(SceneBattle& b);
void markMemberComboTechs(SceneBattle& b);
void markAccessoryWearer(SceneBattle& b);
void finishSetupPoses(SceneBattle& b);

}  // namespace bflow
