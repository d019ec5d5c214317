// The sequence ops that play sound effects through the console sound port
// (centred, at a target point's x, or the actor's weapon sound at the
// actor) and the one that hands a packed parameter block to the battle's
// screen-effect routine.
#pragma once

#include <cstdint>
#include <vector>

class SceneBattle;

namespace bseq {

void playWeaponSound(SceneBattle& b, const std::vector<uint8_t>& table);
void seqOpPlaySound(SceneBattle& b, int op);
void seqOpPlaySoundAtPoint(SceneBattle& b, int op);
void seqOpPlayWeaponSoundA(SceneBattle& b, int op);
void seqOpPlayWeaponSoundB(SceneBattle& b, int op);
void seqOpScreenEffect(SceneBattle& b, int op);

}  // namespace bseq
