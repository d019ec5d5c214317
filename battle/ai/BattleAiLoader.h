// The monster AI scripts of a fight: the default script, one script per
// monster kind, the berserk and the confusion script, read into one buffer;
// where a monster's reading starts and where its reaction rules begin.
#pragma once

class SceneBattle;

namespace battleai {

void loadMonsterAi(SceneBattle& b);
int aiScriptOffsetFor(const SceneBattle& b, int monsterId);
bool selectAiScriptStart(SceneBattle& b, int start);  // true when an override script was chosen
void findReactionSection(SceneBattle& b, int monsterId);

}  // namespace battleai
