// Monster AI tests: a script assembler, an eleven-unit battle layout and a
// battle routine 5 whose answers the test sets per mode.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "tests/battle/BattleHarness.h"

namespace aitest {

constexpr int kEnd = 0xFE;
constexpr int kSectionEnd = 0xFF;
constexpr int kNone = 0xFFFF;

// Blocks of a MonsterAiScript: conditions, 0xFE, actions, 0xFE; a section
// ends with 0xFF.
struct AiScript {
    std::vector<uint8_t> bytes;
    AiScript& block(std::initializer_list<int> condition, std::initializer_list<int> actions) {
        return block(condition, {}, actions);
    }
    AiScript& block(std::initializer_list<int> first, std::initializer_list<int> second,
                    std::initializer_list<int> actions) {
        for (int b : first) bytes.push_back(static_cast<uint8_t>(b));
        for (int b : second) bytes.push_back(static_cast<uint8_t>(b));
        bytes.push_back(kEnd);
        for (int b : actions) bytes.push_back(static_cast<uint8_t>(b));
        bytes.push_back(kEnd);
        return *this;
    }
    AiScript& end() {
        bytes.push_back(kSectionEnd);
        return *this;
    }
    int size() const { return static_cast<int>(bytes.size()); }
};

struct AiFixture : battletest::BattleHarness {
    AiFixture() {
        BattleState& s = st();
        for (int u = 0; u < 11; ++u) {
            s.at(BattleState::kUnitIds + u) = kNone;
            s.at(BattleState::kUnitBaseIds + u) = kNone;
        }
        for (int k = 0; k < 8; ++k) {
            s.at(BattleState::kAiMatchedOp + k) = 255;
            s.at(BattleState::kAiChosenBlock + k) = 255;
        }
        s.at(BattleState::kMonsterCount) = 8;
        battle->onRangeSelection = [this] {
            calls.emplace_back("runRangeSelection");
            const int mode = wk().rangeMode & 15;
            wk().rangeResult = rangeResults[mode];
            wk().rangeFlag = rangeFlags[mode];
            rangeModes.push_back(wk().rangeMode);
        };
    }

    BattleState& st() const { return *battle->state; }
    BattleWork& wk() const { return *battle->work; }

    // Puts scripts into the buffer: the default at 0, then the ones given
    // for monster ids (slots 1-7), the berserk and the confusion script.
    void useScripts(const AiScript& fallback, std::initializer_list<std::pair<int, AiScript>> kinds = {},
                    const AiScript* berserk = nullptr, const AiScript* confusion = nullptr) const {
        BattleWork& w = wk();
        w.aiScriptBuffer = fallback.bytes;
        for (int32_t& id : w.aiScriptIds) id = kNone;
        for (int32_t& o : w.aiScriptOffsets) o = 0;
        int e = 1;
        for (const auto& kind : kinds) {
            w.aiScriptIds[e] = kind.first;
            w.aiScriptOffsets[e] = static_cast<int32_t>(w.aiScriptBuffer.size());
            w.aiScriptBuffer.insert(w.aiScriptBuffer.end(), kind.second.bytes.begin(), kind.second.bytes.end());
            ++e;
        }
        if (berserk != nullptr) {
            w.aiScriptOffsets[8] = static_cast<int32_t>(w.aiScriptBuffer.size());
            w.aiScriptBuffer.insert(w.aiScriptBuffer.end(), berserk->bytes.begin(), berserk->bytes.end());
        }
        if (confusion != nullptr) {
            w.aiScriptOffsets[9] = static_cast<int32_t>(w.aiScriptBuffer.size());
            w.aiScriptBuffer.insert(w.aiScriptBuffer.end(), confusion->bytes.begin(), confusion->bytes.end());
        }
    }

    void setUnit(int unit, int id, int hp, int maxHp = 100) const {
        st().at(BattleState::kUnitIds + unit) = id;
        st().at(BattleState::kUnitBaseIds + unit) = id;
        wk().setUnitWord(unit, 3, static_cast<uint16_t>(hp));
        wk().setUnitWord(unit, 5, static_cast<uint16_t>(maxHp));
    }

    // The eleven-unit layout of the token and condition tables: members 0
    // and 2, monsters in slots 0, 2 and 3 (units 3, 5, 6); the monster
    // whose script is read is slot 2 (unit 5); unit 3 is acting.
    void standardLayout() {
        setUnit(0, 1, 50);
        setUnit(2, 3, 20, 30);
        setUnit(3, 0x20, 100);
        setUnit(5, 0x21, 30);
        setUnit(6, 0x22, 0);
        st().at(BattleState::kUnitBaseIds + 1) = 2;  // member 1 took part and has gone
        wk().setUnitByte(0, 29, 0x01);
        wk().setUnitByte(0, 33, 0x40);
        wk().setUnitByte(2, 30, 0x02);
        wk().setUnitByte(3, 29, 0x02);
        wk().setUnitByte(6, 30, 0x04);
        st().at(BattleState::kMonsterAiFlags + 1) = 0x80;
        st().at(BattleState::kMonsterAiFlags + 5) = 0x80;
        st().at(BattleState::kAiMonsterSlot) = 2;
        st().at(BattleState::kActingUnit) = 3;
        const int monsterOrder[9] = {2, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        for (int i = 0; i < 9; ++i) st().at(BattleState::kRandomMonsterOrder + i) = monsterOrder[i];
        const int unitOrder[11] = {5, 0, 2, 3, 6, 1, 4, 7, 8, 9, 10};
        for (int i = 0; i < 11; ++i) st().at(BattleState::kRandomUnitOrder + i) = unitOrder[i];
        image().write8(0x29192 + 4 * 5, 0x42);  // unit 2 last hit the monster with a tech
        image().write8(0x29192 + 4 * 5 + 1, 7);
        image().write8(0x29192 + 4 * 5 + 2, 0x0C);
        fillRandomTable(std::vector<uint8_t>(256, 0));  // every draw gives its lower bound
        rangeResults[0] = 2;
        rangeResults[1] = 0;
        rangeResults[2] = 6;
        rangeResults[3] = 5;
    }

    std::vector<int> targets() const {
        std::vector<int> out;
        for (int i = 0; i < 11; ++i) out.push_back(st().at(BattleState::kTokenTargets + i));
        return out;
    }
    int32_t& slotWord(int table, int slot) const { return st().at(table + slot); }

    int rangeResults[16] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    int rangeFlags[16] = {};
    std::vector<int> rangeModes;
};

// A target list of eleven entries: the units given, then free entries.
inline std::vector<int> list(std::initializer_list<int> units) {
    std::vector<int> out(units);
    out.resize(11, 0xFF);
    return out;
}

}  // namespace aitest
