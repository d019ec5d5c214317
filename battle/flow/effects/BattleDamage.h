// Damage: the equipment guard, the hit roll against the target's evasion,
// the ten attack-power formulas, the defence, the damage figure with the
// damage-halving statuses and the equipment bonus, the miss record, and the
// multi-hit line that repeats it all.
#pragma once

class SceneBattle;

namespace bflow {

// Damage.
void effectDamage(SceneBattle& b);
void effectMultiHit(SceneBattle& b);
void loadGuardParams(SceneBattle& b);
void checkGuard(SceneBattle& b);
void loadHitParams(SceneBattle& b);
void adjustHitForActorStatus(SceneBattle& b);
void adjustEvadeForTarget(SceneBattle& b);
void rollHit(SceneBattle& b);
void computeAttackPower(SceneBattle& b);
void wakeTarget(SceneBattle& b);
void computeDefence(SceneBattle& b);
void computeDamage(SceneBattle& b);
void applyEquipmentDamageBonus(SceneBattle& b);
void recordMiss(SceneBattle& b);

}  // namespace bflow
