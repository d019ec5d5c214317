// The battle's set-up over a damaged image: the battle data image, the
// field's common file and the world's id files come from the input
// (tests/support/FuzzFileSet.h) after 24 bytes that set the fight (unit and
// monster ids, the start flags), and are copied into the memory image by
// their own readers (the field's, the world's, and the battle start's copy
// of its data image) before the battle's first routine runs. The harness
// lives with the program's because it needs the battle and the world
// together. Each copy stays inside its area, and the set-up must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/SceneBattle.h"
#include "battle/flow/BattleSetup.h"
#include "core/files/FileBuffer.h"
#include "core/map/Work25000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "field/context/FieldContext.h"
#include "tests/fuzz/app/AppFuzzFiles.h"
#include "tests/fuzz/battle/BattleFuzzFight.h"
#include "tests/support/FuzzFileSet.h"
#include "world/WorldImpl.h"
#include "world/WorldLoading.h"
#include "world/WorldStartAddresses.h"
#include "field/map/FieldMapRoutines.h"

namespace {

const std::vector<std::string> kFiles = appfuzz::setupImageFiles();
using appfuzz::kFightBytes;
constexpr uint8_t kGuard = 0xC3;
// Bytes just outside the areas the copies may fill: the world's id and
// sound id tables lie one after the other, and the battle image runs to
// the end of the memory image.
constexpr uint32_t kBeforeIdTables = worldstart::kIdTable - 1;
constexpr uint32_t kAfterIdTables = worldstart::kSeIdTable + worldstart::kSeIdTableRoom;
constexpr uint32_t kBeforeBattleImage = battleimage::kBattleDataImage - 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("battlesetup-fuzz");
    if (size < kFightBytes) return 0;
    folder.write(kFiles, fuzzfiles::decode(data + kFightBytes, size - kFightBytes, kFiles.size()));
    battlefuzz::FuzzFight fight;
    MemoryImage& image = *fight.image;
    SceneBattle& battle = *fight.battle;
    BattleState& s = *battle.state;

    image.write8(kBeforeIdTables, kGuard);
    image.write8(kAfterIdTables, kGuard);
    image.write8(kBeforeBattleImage, kGuard);
    {
        FieldContext field(&image, fight.work);
        maproutine::loadCommonDataBlock(field);
    }
    {
        WorldImpl world(&image, nullptr);
        worldload::readIdFile(world, data[0] & 1);
        worldload::readSeIdFile(world, 0);
    }
    // The battle start's copy of its data image: only its area is written.
    const FileBuffer battleImage("Game/battle/TORVAK6.BIN");
    if (battleImage.found()) {
        image.writeArea(battleimage::kBattleDataImage, battleimage::kBattleDataImageSize, battleImage.data,
                        battleImage.size());
    }
    for (uint32_t guard : {kBeforeIdTables, kAfterIdTables, kBeforeBattleImage}) {
        if (image.read8(guard) != kGuard) std::abort();
    }

    for (int u = 0; u < 11; ++u) s.at(BattleState::kUnitIds + u) = (data[u] & 0x80) != 0 ? 0xFFFF : data[u] % 8;
    for (int k = 0; k < 8; ++k) {
        const int id = data[11 + k] % 5 == 0 ? 0xFFFF : data[11 + k];
        s.at(BattleState::kMonsterBaseIds + k) = id;
        s.at(BattleState::kMonsterIds + k) = id;
    }
    s.at(BattleState::kMonsterCount) = data[19] % 10;
    fight.work->commonData.battleStartFlags = data[20] | data[21] << 8;
    bflow::runSetupRoutine(battle);
    return 0;
}
