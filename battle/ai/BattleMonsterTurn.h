// The handler of the turn timer (kind 12): one turn step finds the unit
// whose turn came, lets a member take its status turn or queues it for
// command input, lets a monster execute its prepared action, carries out
// the next confirmed member command, brings the units' presence up to date,
// lets the monsters hit by the action react through their reaction rules
// and has every monster choose its next action. Resumable: wherever a
// routine it runs leaves a sequence or a wait pending it returns, and the
// next call continues there.
//
// The reaction state of a monster (its cursor, last result, queued action
// and block index) is kept and restored in the reacting monster's own slot,
// and its wait mode goes back to that slot after the reaction.
#pragma once

class SceneBattle;

namespace battleai {

void monsterTurn(SceneBattle& b);
void clearActorHitRecord(SceneBattle& b);
void cancelBrokenComboCommands(SceneBattle& b);
void markDefeatedTargets(SceneBattle& b);
void setupSpecialFightCommand(SceneBattle& b);

}  // namespace battleai
