// The battle's data tables, its colour files and the effect colour file on
// any bytes: every table of "Game/battle/tblb/", "Color4.bin", "Color8.bin",
// "ChangeColor.bin" and "BgEffectColor.bin" come from the input
// (tests/support/FuzzFileSet.h) after eight bytes that set the fight: the
// two effect colour entries, the saved palette row, the monsters' kinds and
// the colour-level set offsets. The tables are loaded as a battle start
// loads them, then read by the effect colours, the boss codes and the
// colour levels; every count stays capped and nothing is read outside a
// table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEffectTables.h"
#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/SceneBattle.h"
#include "battle/event/BattleEventAddresses.h"
#include "battle/event/BattleEventStart.h"
#include "battle/flow/BattleSetupUnits.h"
#include "battle/frame/BattleFrameRoutine.h"
#include "core/files/DataTable.h"
#include "core/files/FileBuffer.h"
#include "core/map/Work2A000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleData.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/tables/BattleTables.h"
#include "tests/fuzz/battle/BattleFuzzFight.h"
#include "tests/fuzz/battle/BattleFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kTableFiles = battlefuzz::battleTableFiles();
constexpr size_t kFightBytes = 8;
constexpr int kLevelSteps = 24;  // enough colour-level steps to finish a transition

template <typename T>
void expectCapped(const std::vector<T>& table) {
    if (table.size() > kMaxTableRows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("battletables-fuzz");
    if (size < kFightBytes) return 0;
    folder.write(kTableFiles, fuzzfiles::decode(data + kFightBytes, size - kFightBytes, kTableFiles.size()));
    battlefuzz::FuzzFight fight;
    MemoryImage* const image = fight.image;
    GameWork* const work = fight.work;
    SceneBattle& battle = *fight.battle;
    for (auto& channel : work->commonData.palAnimaChannels) channel.type = 0;

    loadBattleTables(work->battleData);
    battle.loadEffectTables();
    loadBattleColors(work->commonData);
    {
        // As the battle scene reads it at its start.
        const FileBuffer effectColours("Game/battle/BgEffectColor.bin");
        battle.bgEffectColors.assign(effectColours.data, effectColours.end);
    }
    const PlayerBattleTables& player = work->battleData.playerTables;
    const MonsterBattleTables& monster = work->battleData.monsterTables;
    expectCapped(player.attackSequence);
    expectCapped(player.comboIndex.rows);
    expectCapped(player.techTargetSets);
    expectCapped(monster.techBase.rows);
    expectCapped(monster.attackData0.rows);
    expectCapped(battle.effectTables.bossData);
    expectCapped(battle.effectTables.itemEffect);

    // The effect colours of the two entries into the saved palette row.
    image->write8(evimage::kEffectColourEntries, data[0]);
    image->write8(evimage::kEffectColourEntries + 1, data[1]);
    work->battleData.paletteRowMap[0] = data[2] & 0x0F;
    bevent::applyEffectColors(battle);

    // Boss codes of monsters whose kinds come from the input.
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        battle.work->unitMonsterIds[k + SceneBattle::kPartySlots] = (data[3] + k * data[4]) & 0xFF;
    }
    bflow::applyBossCodes(battle);

    // Colour levels: the set offsets and the forced level from the input.
    for (uint32_t level = 0; level < 8; ++level) {
        image->write16(battleimage::kLevelSetOffsets + 2 * level, static_cast<uint32_t>(data[5] + data[6] * level) * 2);
    }
    image->write8(battleimage::kLevelForced, data[7]);
    for (int offset = 0; offset < 0x80; ++offset) {
        battle.work->setUnitByte(SceneBattle::kPartySlots, offset, static_cast<uint8_t>(data[5] * offset + data[6]));
    }
    for (int step = 0; step < kLevelSteps; ++step) bframe::stepColorLevels(battle);

    return 0;
}
