// The sequence ops that play sound effects through the console sound port
// (centred, at a target point's x, or the actor's weapon sound at the
// actor) and the one that hands a packed parameter block to the battle's
// screen-effect routine.
#include <cstdint>

#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleColourOpAddresses.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "core/state/BattleWork.h"

namespace bsound {

constexpr int kPlayEffect = 0x18;     // sound-port command: play a sound effect
constexpr int kCentre = 0x80;         // position parameter: the middle of the screen
constexpr int kWeaponIdMask = 0xFFF;  // the weapon number's twelve bits index the tables
constexpr int kCentredOp = 0x78;      // 0x78/0x79: commands 0x18/0x19
constexpr int kAtPointOp = 0x7A;      // 0x7A/0x7B: commands 0x18/0x19
constexpr int kBlockCountMask = 0x0F;

}  // namespace bsound

void SceneBattle::seqOpPlaySound(int op) {
    using namespace bsound;
    sendPortCommand(kPlayEffect + op - kCentredOp, readSequenceByte(1), kCentre);
    work->sequenceContinue = 1;
    advanceSequencePc(2);
}

// A kind above 71 computes nothing: the x left by the last point is used.
void SceneBattle::seqOpPlaySoundAtPoint(int op) {
    using namespace bsound;
    const int sound = readSequenceByte(1);
    computeTargetPoint(readSequenceByte(2));
    sendPortCommand(kPlayEffect + op - kAtPointOp, sound, static_cast<int>(rd8(seqimage::kTargetX)));
    work->sequenceContinue = 1;
    advanceSequencePc(3);
}

// A weapon number past the end of its table plays sound 0 (none).
void SceneBattle::playWeaponSound(const std::vector<uint8_t>& table) {
    using namespace bsound;
    const int sound = tableByte(table, work->weaponId & kWeaponIdMask);
    sendPortCommand(kPlayEffect, sound, unitScreenX(work->performers()[0]));
    work->sequenceContinue = 1;
    advanceSequencePc(1);
}

void SceneBattle::seqOpPlayWeaponSoundA(int) { playWeaponSound(effectTables.weaponSoundA); }

void SceneBattle::seqOpPlayWeaponSoundB(int) { playWeaponSound(effectTables.weaponSoundB); }

// The block's first byte carries the count in its low nibble and is itself
// the first byte copied. A count of 0 copies that byte alone (the op is then
// two bytes long, as the op table measures it), never a run of 256.
void SceneBattle::seqOpScreenEffect(int) {
    using namespace bsound;
    int count = readSequenceByte(1) & kBlockCountMask;
    if (count == 0) count = 1;
    for (int k = 0; k < count; ++k) wr8(colourops::kScreenEffectBlock + static_cast<uint32_t>(k), static_cast<uint32_t>(readSequenceByte(1 + k)));
    setScreenEffectParams();
    advanceSequencePc(count + 1);
}
