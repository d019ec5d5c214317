// Who is still standing: every unit that belongs to the fight is taken as
// present again and removed when its HP is 0; a member carrying the
// automatic-revival mark comes back at once through tech 122; a defeated
// monster is marked for the battle flow's defeat handling; and when no
// member is left the party-gone flag is raised. Also the dropping of a
// confirmed command whose member can no longer act.
#pragma once

class SceneBattle;

namespace battleai {

void updateUnitPresence(SceneBattle& b, int unit);
// The battle flow's routines these call (each in the file of its area).
void processDepartedUnits(SceneBattle& b);
void dropDisabledUnitAction(SceneBattle& b, int slot);

}  // namespace battleai
