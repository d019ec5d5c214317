// Runs random monster AI scripts: the first bytes set the fight (monster
// ids, override statuses, unit bytes and the random table), the rest is the
// script buffer. Every choice of actions must end without reading outside
// the buffer, and every reaction section found must lie within it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/SceneBattle.h"
#include "tests/fuzz/battle/BattleFuzzFight.h"
#include "battle/ai/BattleAiEvaluate.h"
#include "battle/ai/BattleAiLoader.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "core/state/GameWork.h"

namespace {

constexpr size_t kHeaderBytes = 40;  // 8 ids, 8 statuses, 24 unit bytes
constexpr int kRounds = 3;           // choices in a row, as after three turn steps

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    battlefuzz::FuzzFight fight;
    GameWork* const work = fight.work;
    SceneBattle& battle = *fight.battle;
    BattleState& s = *battle.state;
    BattleWork& w = *battle.work;

    const auto at = [&](size_t i) -> int { return i < size ? data[i] : 0; };
    for (int u = 0; u < 11; ++u) s.at(BattleState::kUnitIds + u) = (at(static_cast<size_t>(u)) & 1) != 0 ? 0xFFFF : u;
    for (int k = 0; k < 8; ++k) {
        const int id = at(static_cast<size_t>(k)) % 5 == 0 ? 0xFFFF : at(static_cast<size_t>(k)) % 4;
        s.at(BattleState::kMonsterBaseIds + k) = id;
        s.at(BattleState::kMonsterIds + k) = id;
        s.at(BattleState::kMonsterAiFlags + k) = at(8 + static_cast<size_t>(k)) & 0x81;
        s.at(BattleState::kRandomMonsterOrder + k) = at(16 + static_cast<size_t>(k)) % 9;
        w.setUnitByte(k + 3, 30, static_cast<uint8_t>(at(8 + static_cast<size_t>(k))));
        w.setUnitByte(k + 3, 33, static_cast<uint8_t>(at(16 + static_cast<size_t>(k))));
    }
    for (int u = 0; u < 11; ++u) s.at(BattleState::kRandomUnitOrder + u) = (u * 7 + at(24)) % 11;
    s.at(BattleState::kMonsterCount) = at(25) % 10;
    for (int i = 0; i < 256; ++i) work->commonData.randomTable[i] = static_cast<uint8_t>(at(26 + static_cast<size_t>(i % 14)) + i);
    w.aiScriptBuffer.assign(data + (size < kHeaderBytes ? size : kHeaderBytes), data + size);
    for (int e = 0; e < 8; ++e) {
        w.aiScriptIds[e] = e == 0 ? 0xFFFF : e - 1;
        w.aiScriptOffsets[e] = w.aiScriptBuffer.empty() ? 0 : (e * 13) % static_cast<int>(w.aiScriptBuffer.size());
    }
    w.aiScriptOffsets[8] = w.aiScriptBuffer.empty() ? 0 : at(0) % static_cast<int>(w.aiScriptBuffer.size());
    w.aiScriptOffsets[9] = static_cast<int32_t>(w.aiScriptBuffer.size());

    for (int round = 0; round < kRounds; ++round) {
        if (!battleai::chooseMonsterActions(battle)) std::abort();  // nothing here gives up the frame
        for (int k = 0; k < 8; ++k) s.at(BattleState::kAiActionQueued + k) = 0;
    }
    for (int id = 0; id < 4; ++id) {
        battleai::findReactionSection(battle, id);
        if (s.at(BattleState::kAiPos) > static_cast<int>(w.aiScriptBuffer.size()) + 1) std::abort();
    }
    return 0;
}
