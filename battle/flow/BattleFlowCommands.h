// The battle flow's routines around a turn: cancelling members' commands,
// loading a monster action's parameters, the turn of a unit under a
// controlling status and the members' accessory reactions.
#pragma once

class SceneBattle;

namespace bflow {

void cancelMemberCommand(SceneBattle& b, int member);
void monsterStatusTurn(SceneBattle& b, int recordOffset, int unit);
void checkAccessoryReactions(SceneBattle& b);
void loadMonsterTechParams(SceneBattle& b);
void loadMonsterAttackParams(SceneBattle& b);
void cancelParticipantCommand(SceneBattle& b);
void cancelCommandParticipants(SceneBattle& b);

}  // namespace bflow
