// The monster action ops: attack, tech, transform, leave, vanish, the edits
// of the monster's own record, the flag action, the message, the summon,
// the spawn, the turn-speed change and the repeated choice. Each reads its
// operands from the op's script position (BattleTurnResume::actionOpPos) and
// leaves in aiActionFollowUp what the executor does next.
//
// Own-record offsets come from the script: as on the console, an offset
// past +127 reaches into the next unit's record; a write past the last
// unit's record is dropped (setScriptUnitByte).
#pragma once

class SceneBattle;

namespace battleai {

void aiOpAttack(SceneBattle& b);
void aiOpTech(SceneBattle& b);
void aiOpRepeatChoice(SceneBattle& b);
void aiOpTransform(SceneBattle& b);
void aiOpLeave(SceneBattle& b);
void aiOpVanish(SceneBattle& b);
void aiOpSetOwnByte(SceneBattle& b);
void aiOpAdjustOwnByte(SceneBattle& b);
void aiOpFlagAction(SceneBattle& b);
void aiOpMessage(SceneBattle& b);
void aiOpSummon(SceneBattle& b);
void aiOpSetOwnBytes(SceneBattle& b);
void aiOpTechSetBytes(SceneBattle& b);
void aiOpAdjustTurnTimer(SceneBattle& b);
void aiOpAdjustOwnBytes(SceneBattle& b);
void aiOpTechAdjustBytes(SceneBattle& b);
void aiOpSpawn(SceneBattle& b);
void spawnMonsters(SceneBattle& b);

}  // namespace battleai
