// The AI condition ops: the first four (or eight) bytes of every block of a
// monster's rules. Each op tests the battle and accepts the block, rejects
// it (result 1), or, where stated, returns leaving the result at 0.
//
// Unit bytes at offsets a script supplies are read as the console read
// them: an offset past +127 reaches on into the next unit's record, and
// past the last unit the reads meet a zeroed guard tail (scriptUnitByte).
#pragma once

class SceneBattle;

namespace battleai {

void runAiCondition(SceneBattle& b, int op);            // op 0x00-0x28; others select nothing
void aiCondHpAtMostHalf(SceneBattle& b);
void aiCondUnitBits(SceneBattle& b);
void aiCondTargetId(SceneBattle& b);
void aiCondMonsterPresent(SceneBattle& b);
void aiCondMonsterCountAtMost(SceneBattle& b);
void aiCondTimeReached(SceneBattle& b);
void aiCondCounter(SceneBattle& b);
void aiCondHpAtMost(SceneBattle& b);
void aiCondUnitByteAtLeast(SceneBattle& b);
void aiCondUnitByteBit(SceneBattle& b);
void aiCondUnitByteAtMost(SceneBattle& b);
void aiCondRangeFirst(SceneBattle& b);
void aiCondRangeEach(SceneBattle& b);
void aiCondRangeEachMode(SceneBattle& b);
void aiCondRangeParam(SceneBattle& b);
void aiCondRangeSelf(SceneBattle& b);
void aiCondLastHitKind(SceneBattle& b);
void aiCondLastHitAction(SceneBattle& b);
void aiCondLastHitBit(SceneBattle& b);
void aiCondLastHitBy(SceneBattle& b);
void aiCondLastHitFlags(SceneBattle& b);
void aiCondChance(SceneBattle& b);
void aiCondUnitByteEquals(SceneBattle& b);
void aiCondOtherMonsterKind(SceneBattle& b);
void aiCondPartyCountAtMost(SceneBattle& b);
void aiCondPartyMember(SceneBattle& b);
void aiCondSlotPresent(SceneBattle& b);
void aiCondAcceptThenGoOn(SceneBattle& b);
void aiCondRangeWide(SceneBattle& b);
void aiCondWasHit(SceneBattle& b);
void aiCondHasAiFlags(SceneBattle& b);
void aiCondTimerBase(SceneBattle& b);

}  // namespace battleai
