// Tech learning after a won battle: each member's single techs are bought in
// a fixed order with the battle's tech points, then every pair and the trio
// of the party learns the combination techs whose single-tech requirements
// its members now meet. The learned bits live in the common data's start
// record: per character the single-tech count (words 0-6) and bits (words
// 7-13), the pair techs three to a word from word 14, one trio tech a word
// from word 29.
#pragma once

class SceneBattle;

namespace bflow {

void learnTechsAfterBattle(SceneBattle& b);
void learnSingleTechs(SceneBattle& b);
void applyTechPoints(SceneBattle& b);
void learnNextSingleTech(SceneBattle& b);
void buildPartyGroupMasks(SceneBattle& b);
void learnComboTechs(SceneBattle& b, int record, int mask);

}  // namespace bflow
