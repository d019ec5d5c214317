// A battle from its start to its end on any monster sequence and effect
// colour files: "MonSeqDat.bin" and "BgEffectColor.bin" come from the input
// (tests/support/FuzzFileSet.h) after two bytes that pick the two effect
// colour entries of the outro's event. The battle scene loads them as it
// starts a fight, a party of one wins against monsters that have no hit
// points, and the outro plays its event, which puts the two entries'
// colours into the palette. Every frame returns, the battle ends within a
// bounded number of ticks and no read leaves a file's bytes.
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
    }
    // The objects the scene let go, released as the frame after it would.
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
