// Restoration and revival: the restore amount of HP and MP heals, the heal
// by the actor's stat, cure-and-heal, the sacrifice heal, the three item
// kinds that restore and revive, and the clearing of the down flag.
#pragma once

class SceneBattle;

namespace bflow {

void effectItemRestore(SceneBattle& b);
void effectItemRevive(SceneBattle& b);
// Restoration, revival and statuses (the item kinds are declared above).
void effectHealByActorStat(SceneBattle& b);
void effectCureAndHeal(SceneBattle& b);
void effectSacrificeHeal(SceneBattle& b);
void effectClearDownFlag(SceneBattle& b);
void loadStatHealParams(SceneBattle& b);
void computeRestoreAmount(SceneBattle& b);

}  // namespace bflow
