// Special effects of a damage line: the line's extra effect and the actor's
// weapon effect each name a record of the equipment parameter table, whose
// routine reworks the hit value just computed (a critical hit, a bonus
// against monster types, an element, instant death...) or sets a status or
// the hit points directly.
#pragma once

class SceneBattle;

namespace bflow {

// Special effects, drain and steal.
void applyExtraEffects(SceneBattle& b);
void runSpecialEffect(SceneBattle& b);
void loadWeaponEffect(SceneBattle& b);
void specialCritical(SceneBattle& b);
void specialScale(SceneBattle& b);
void specialTypeBonus(SceneBattle& b);
void specialAloneBonus(SceneBattle& b);
void specialPlayTimeRoulette(SceneBattle& b);
void specialRandomStatus(SceneBattle& b);
void specialTypeStatus(SceneBattle& b);
void specialChanceStatus(SceneBattle& b);
void specialLeaveOneHp(SceneBattle& b);
void specialElement(SceneBattle& b);
void specialChanceFlag(SceneBattle& b);
void specialFullRestore(SceneBattle& b);
void specialHalveHp(SceneBattle& b);
void specialClearTargetBits(SceneBattle& b);
void specialHpDigitScale(SceneBattle& b);
void specialZeroHp(SceneBattle& b);
void specialInstantDeath(SceneBattle& b);
void specialCriticalBoost(SceneBattle& b);
void specialSetTargetBits(SceneBattle& b);
void specialMpDigitScale(SceneBattle& b);

}  // namespace bflow
