// Party command execution: a member's committed attack, item or tech
// (single or shared by two or three members) carried out when its turn
// comes, with the MP charge, the after-messages, and the turn timers of
// everyone who took part restarted. Resumable at every sequence and wait.
#pragma once

class SceneBattle;

namespace bflow {

bool executeMonsterAction(SceneBattle& b);
void reloadAtbTimer(SceneBattle& b);
int applySpeedModifiers(SceneBattle& b, int unit);
bool performMemberAttack(SceneBattle& b);
void restartCombinationTimers(SceneBattle& b);
void chargeTechMp(SceneBattle& b);

}  // namespace bflow
