// Effect resolution: the preparations that walk an action's effect lines
// (a party tech or weapon attack, a monster tech or attack), the dispatch of
// each line to its effect kind's handler, the per-target conventions every
// handler follows, the hit and result records they leave, the merge of the
// lines' results and the 16-bit multiply on the work words.
#pragma once

class SceneBattle;

namespace bflow {

void resolvePartyTech(SceneBattle& b);
void clearTargetList(SceneBattle& b);
void clearHitRecords(SceneBattle& b);
void prepareMonsterTech(SceneBattle& b);
void prepareMonsterAttack(SceneBattle& b);
int checkTechUsable(SceneBattle& b);  // 0 usable, 0xFF refused (also the refusal flag)
void runEffectKind(SceneBattle& b, int kind);
void mergeLineResults(SceneBattle& b);
void mul16(SceneBattle& b);
void actionRecordOffset(SceneBattle& b);
void actorRecordOffset(SceneBattle& b);
void loadActorOffset(SceneBattle& b);
void loadCurrentTarget(SceneBattle& b);
void storeTargetHitResult(SceneBattle& b);
// The hit record of unit u from the hit value and the hit kind.
void writeHitRecord(SceneBattle& b, int unit);

}  // namespace bflow
