// The monster AI file loader on any files: the default, berserk and
// confusion scripts and the scripts of four monster kinds come from the
// input (tests/support/FuzzFileSet.h) after one byte that leaves monster
// slots empty. The loaded buffer must fit 16-bit positions,
// every slot's start must lie inside it, and a few rounds of action choices
// (resumed frame by frame where a script waits) and reaction-section
// searches over it must stay inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"
#include "tests/fuzz/battle/BattleFuzzFight.h"
#include "tests/fuzz/battle/BattleFuzzFiles.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kAiFiles = battlefuzz::monsterAiFiles();
constexpr int kMonsterKinds = 4;
constexpr size_t kAiScriptLimit = 0xFFF0;  // positions are 16 bits wide, with a margin
constexpr int kRounds = 3;
constexpr int kFramesPerChoice = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("monsterai-fuzz");
    if (size < 1) return 0;
    folder.write(kAiFiles, fuzzfiles::decode(data + 1, size - 1, kAiFiles.size()));
    battlefuzz::FuzzFight fight;
    SceneBattle& battle = *fight.battle;
    BattleState& s = *battle.state;
    BattleWork& w = *battle.work;

    // Bit k of the first byte empties monster slot k; the others take the
    // four kinds in turn, so kinds repeat and a slot may stay empty.
    for (int u = 0; u < SceneBattle::kPartySlots + SceneBattle::kMonsterSlots; ++u) s.at(BattleState::kUnitIds + u) = u;
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const int id = (data[0] >> k & 1) != 0 ? 0xFFFF : battlefuzz::kAiMonsterKinds[k % kMonsterKinds];
        s.at(BattleState::kMonsterBaseIds + k) = id;
        s.at(BattleState::kMonsterIds + k) = id;
        s.at(BattleState::kRandomMonsterOrder + k) = k;
    }
    for (int u = 0; u < 11; ++u) s.at(BattleState::kRandomUnitOrder + u) = u;
    s.at(BattleState::kMonsterCount) = SceneBattle::kMonsterSlots;

    battleai::loadMonsterAi(battle);
    if (w.aiScriptBuffer.size() > kAiScriptLimit) std::abort();
    for (int slot = 0; slot < BattleWork::kAiScriptSlots; ++slot) {
        if (w.aiScriptOffsets[slot] < 0 || static_cast<size_t>(w.aiScriptOffsets[slot]) > w.aiScriptBuffer.size()) {
            std::abort();
        }
    }
    if (w.aiScriptBuffer.empty()) std::abort();  // a default script always stands at offset 0

    for (int round = 0; round < kRounds; ++round) {
        // A script may wait (a message, an effect): the choice then resumes
        // on the next frame, as the battle calls it.
        for (int frame = 0; frame < kFramesPerChoice && !battleai::chooseMonsterActions(battle); ++frame) {
        }
        for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) s.at(BattleState::kAiActionQueued + k) = 0;
    }
    for (const int id : battlefuzz::kAiMonsterKinds) {
        battleai::findReactionSection(battle, id);
        if (s.at(BattleState::kAiPos) > static_cast<int>(w.aiScriptBuffer.size()) + 1) std::abort();
    }
    return 0;
}
