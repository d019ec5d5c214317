// The two effect kinds that move something from the target to the actor:
// the drain of HP and MP, and the steal of a monster's item (also tried after
// a damage hit when the line asks for it).
#pragma once

class SceneBattle;

namespace bflow {

void effectDrain(SceneBattle& b);
void drainFromTarget(SceneBattle& b);
void effectSteal(SceneBattle& b);
void trySteal(SceneBattle& b);

}  // namespace bflow
