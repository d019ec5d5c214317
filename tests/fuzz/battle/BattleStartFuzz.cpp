// A battle from its start to its end on any monster sequence and effect
// colour files: "MonSeqDat.bin" and "BgEffectColor.bin" come from the input
// (tests/support/FuzzFileSet.h) after two bytes that pick the two effect
// colour entries of the outro's event. The battle scene loads them as it
// starts a fight, a party of one wins against monsters that have no hit
// points, and the outro plays its event, which puts the two entries'
// colours into the palette. The fight is won before any monster acts, so
// a monster's attack on the member is then played as the fight plays one
// (the request set, the scene's frames run with the sequence pending):
// with no tables the attack's header is the one at the start of the
// monster sequence file, whose header and scripts are played. Every frame
// returns, the battle ends within a bounded number of ticks and no read
// leaves a file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/state/PlayData.h"
#include "core/state/SharedStateData.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/fuzz/battle/BattleFuzzFight.h"
#include "tests/fuzz/battle/BattleFuzzFiles.h"
#include "tests/fuzz/battle/QuietBattle.h"
#include "tests/support/FuzzFileSet.h"

namespace battlestartfuzz {

const std::vector<std::string> kFiles = battlefuzz::battleStartFiles();
constexpr size_t kHeadBytes = 2;
// The outro plays its event after a won fight when both event bits of the
// second outro flag word are set.
constexpr int32_t kOutroEventBits = 0x11;
constexpr int kOutroEvent = 0x84;
// An event table row: the two channels' scripts (none), then the two
// effect colour entries.
constexpr uint32_t kEventRowBytes = 4;
constexpr uint8_t kNoScript = 0xFF;
// The party's one member and the battle's units.
constexpr int32_t kMemberHp = 50;
constexpr int kFirstMonsterUnit = SceneBattle::kPartySlots;
constexpr int kUnitCount = SceneBattle::kUnits;
// Ten frames a tick, as a slow display gives; the start poses, the victory,
// the results and the outro take far fewer ticks than this.
constexpr int kFramesPerTick = 10;
constexpr int kTickLimit = 400;
// The monster's attack: a plain attack request (kind 1, first variant) of
// the first monster unit on the member (unit 0's bit of the target mask),
// without partners or further targets. It gets far more frames than the
// demo's attack takes (a few, without the popup tables); a sequence of the
// file that has not finished by then is cut there.
constexpr int32_t kRequestAttack = 1;
constexpr int32_t kMemberTargetBit = 0x8000;
constexpr int32_t kNoPartner = 0xFF;
constexpr int kSequenceFrames = 160;

}  // namespace battlestartfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace battlestartfuzz;
    static fuzzfiles::SearchFolder folder("battlestart-fuzz");
    if (size < kHeadBytes) return 0;
    folder.write(kFiles, fuzzfiles::decode(data + kHeadBytes, size - kHeadBytes, kFiles.size()));
    {
        battlefuzz::FuzzFight fight;
        GameWork& work = *fight.work;
        SceneBattle& battle = *fight.battle;
        static fuzzbattle::QuietRoutines quiet;
        battle.routines = &quiet;

        work.playData.partyOrder[0] = 0;
        work.playData.partyOrder[1] = PlayData::kEmptySlot;
        work.playData.partyOrder[2] = PlayData::kEmptySlot;
        work.commonData.characters[0].maxHp() = kMemberHp;
        work.commonData.characters[0].hp() = kMemberHp;
        work.commonData.technicTables.monsterData.rows.clear();  // monsters without hit points
        work.sharedStateData.outroFlags[0] = 0;
        work.sharedStateData.outroFlags[1] = kOutroEventBits;

        battle.init(nullptr);
        const uint32_t row = evimage::kEventTable + kEventRowBytes * kOutroEvent;
        fight.image->write8(row, kNoScript);
        fight.image->write8(row + 1, kNoScript);
        fight.image->write8(row + 2, data[0]);
        fight.image->write8(row + 3, data[1]);
        for (int u = kFirstMonsterUnit; u < kUnitCount; ++u) {
            work.battleData.state.at(BattleState::kUnitIds + u) = 0xFFFF;
            work.battleData.state.at(BattleState::kUnitBaseIds + u) = 0xFFFF;
        }
        battle.framesThisTick = kFramesPerTick;
        int ticks = 0;
        while (battle.tick()) {
            if (++ticks == kTickLimit) std::abort();  // the battle did not end
        }
        // The logic thread has ended with the fight: its frames are run here.
        BattleState& state = work.battleData.state;
        state.at(BattleState::kRequestActor) = kFirstMonsterUnit;
        state.at(BattleState::kRequestKind) = kRequestAttack;
        state.at(BattleState::kRequestNumber) = 0;
        state.at(BattleState::kRequestFlags) = 0;
        state.at(BattleState::kRequestTargetMask) = kMemberTargetBit;
        state.at(BattleState::kRequestOptions) = 0;
        state.at(BattleState::kRequestPartner1) = kNoPartner;
        state.at(BattleState::kRequestPartner2) = kNoPartner;
        state.at(BattleState::kRequestOtherTargets) = 0;
        // Raised as the fight's own routines raise it: each frame then plays
        // the sequence with the frame's object, popup and screen steps.
        battle.sequencePending = true;
        battle.actionSequenceState = 0;
        battle.stepIndex = 0;
        for (int frame = 0; frame < kSequenceFrames && battle.sequencePending; ++frame) battle.runFrame();
    }
    // The objects the scene let go, released as the frame after it would.
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
