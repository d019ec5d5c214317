// The sequence ops that play sound effects through the console sound port
// (centred, at a target point's x, or the actor's weapon sound at the
// actor) and the one that hands a packed parameter block to the battle's
// screen-effect routine.
#include <cstdint>

#include "battle/BattleTableAccess.h"
#include "battle/SceneBattle.h"
#include "battle/event/ops/BattleColourOpAddresses.h"
#include "battle/event/ops/BattleColourOps.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceAddresses.h"
#include "battle/sequence/BattleTargetPoints.h"
#include "battle/sequence/ops/BattleSeqOpTable.h"
#include "battle/sequence/ops/BattleSeqSoundOps.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleWork.h"

namespace bsound {

constexpr int kPlayEffect = 0x18;     // sound-port command: play a sound effect
constexpr int kCentre = 0x80;         // position parameter: the middle of the screen
constexpr int kWeaponIdMask = 0xFFF;  // the weapon number's twelve bits index the tables
constexpr int kBlockCountMask = 0x0F;

}  // namespace bsound

void bseq::seqOpPlaySound(SceneBattle& b, int op) {
    using namespace bsound;
    b.sendPortCommand(kPlayEffect + op - kPlaySoundOp, bseq::readSequenceByte(b, 1), kCentre);
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 2);
}

// A kind above 71 computes nothing: the x left by the last point is used.
void bseq::seqOpPlaySoundAtPoint(SceneBattle& b, int op) {
    using namespace bsound;
    const int sound = bseq::readSequenceByte(b, 1);
    bseq::computeTargetPoint(b, bseq::readSequenceByte(b, 2));
    b.sendPortCommand(kPlayEffect + op - kPlaySoundAtPointOp, sound, static_cast<int>(b.rd8(seqimage::kTargetX)));
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 3);
}

// A weapon number past the end of its table plays sound 0 (none).
void bseq::playWeaponSound(SceneBattle& b, const std::vector<uint8_t>& table) {
    using namespace bsound;
    const int sound = tableByte(table, b.work->weaponId & kWeaponIdMask);
    b.sendPortCommand(kPlayEffect, sound, bseq::unitScreenX(b, b.work->performers()[0]));
    b.work->sequenceContinue = 1;
    bseq::advanceSequencePc(b, 1);
}

void bseq::seqOpPlayWeaponSoundA(SceneBattle& b, int) { bseq::playWeaponSound(b, b.effectTables.weaponSoundA); }

void bseq::seqOpPlayWeaponSoundB(SceneBattle& b, int) { bseq::playWeaponSound(b, b.effectTables.weaponSoundB); }

// The block's first byte carries the count in its low nibble and is itself
// the first byte copied. A count of 0 copies that byte alone (the op is then
// two bytes long, as the op table measures it), never a run of 256.
void bseq::seqOpScreenEffect(SceneBattle& b, int) {
    using namespace bsound;
    int count = bseq::readSequenceByte(b, 1) & kBlockCountMask;
    if (count == 0) count = 1;
    for (int k = 0; k < count; ++k) b.wr8(colourops::kScreenEffectBlock + static_cast<uint32_t>(k), static_cast<uint32_t>(bseq::readSequenceByte(b, 1 + k)));
    bevent::setScreenEffectParams(b);
    bseq::advanceSequencePc(b, count + 1);
}
