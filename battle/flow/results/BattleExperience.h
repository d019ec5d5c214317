// The experience of a won battle: the members in the fight take the whole
// total and gain their levels, the characters who joined the party but sat
// the fight out take three quarters of it.
#pragma once

class SceneBattle;

namespace bflow {

void awardExperience(SceneBattle& b);
void awardReserveExperience(SceneBattle& b);

}  // namespace bflow
