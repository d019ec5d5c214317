// The monster AI scripts of a fight: the default script, one script per
// monster kind, the berserk and the confusion script, read into one buffer;
// where a monster's reading starts and where its reaction rules begin.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/SceneBattle.h"
#include "battle/ai/BattleAiLoader.h"
#include "battle/ai/BattleAiScript.h"
#include "core/files/FileAccess.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "core/state/BattleWork.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"

namespace ailoader {
using namespace battleai;

constexpr int kDefaultSlot = 0;
constexpr int kBerserkSlot = 8;
constexpr int kConfusionSlot = 9;
// Positions into the scripts are 16 bits wide; the margin keeps every
// position a bounded scan can reach (the buffer end and a few bytes past it)
// below 65,536.
constexpr int kMaxScriptBytes = 0xFFF0;
constexpr uint8_t kBerserkBit = 0x80;
constexpr uint8_t kConfusedBit = 0x04;
constexpr int kUnitRecordStride = 0x80;  // the multiply that finds the monster's record

const char* const kDefaultScriptPath = "Game/battle/monact/MonAct_255.bin";
const char* const kBerserkScriptPath = "Game/battle/monact/basaku.bin";
const char* const kConfusionScriptPath = "Game/battle/monact/konran.bin";

// Stands in for a default script that is found nowhere: no action rules and
// no reaction rules.
const std::vector<uint8_t> kEmptyScript = {battleai::kEndOfSection, battleai::kEndOfSection};

std::string monsterScriptPath(int id) {
    char name[48];
    std::snprintf(name, sizeof name, "Game/battle/monact/MonAct_%03d.bin", id);
    return name;
}

// One script slot as read: whether a read was made and what it found.
struct AiScriptFile {
    bool wanted = false;
    bool found = false;
    std::string path;
    std::vector<uint8_t> bytes;
};

void readAiScript(AiScriptFile& slot, const std::string& path) {
    slot.wanted = true;
    slot.path = path;
    size_t size = 0;
    uint8_t* data = readFile(path, &size);
    if (data == nullptr) return;
    slot.found = true;
    slot.bytes.assign(data, data + size);
    std::free(data);
}

}  // namespace ailoader

void battleai::loadMonsterAi(SceneBattle& b) {
    using namespace battleai;
    using namespace ailoader;
    BattleWork& w = *b.work;
    w.aiScriptBuffer.clear();
    for (int32_t& id : w.aiScriptIds) id = battleai::kNoId;
    for (int32_t& offset : w.aiScriptOffsets) offset = 0;

    AiScriptFile slots[BattleWork::kAiScriptSlots];
    readAiScript(slots[kDefaultSlot], kDefaultScriptPath);
    for (int k = 0; k < SceneBattle::kMonsterSlots; ++k) {
        const int id = b.state->at(BattleState::kMonsterBaseIds + k) & battleai::kNoId;
        if (id == battleai::kNoId) continue;
        for (int e = 1; e < BattleWork::kAiScriptKinds; ++e) {
            if (w.aiScriptIds[e] == id) break;
            if (w.aiScriptIds[e] != battleai::kNoId) continue;
            w.aiScriptIds[e] = id;
            readAiScript(slots[e], monsterScriptPath(id));
            break;
        }
    }
    readAiScript(slots[kBerserkSlot], kBerserkScriptPath);
    readAiScript(slots[kConfusionSlot], kConfusionScriptPath);

    // A default script found nowhere (or empty, which would leave offset 0
    // on the next slot's script) still gives offset 0 a script.
    if (!slots[kDefaultSlot].found || slots[kDefaultSlot].bytes.empty()) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "battle: monster AI script %s %s; monsters without a script do nothing",
            kDefaultScriptPath, slots[kDefaultSlot].found ? "is empty" : "not found"));
        slots[kDefaultSlot].found = true;
        slots[kDefaultSlot].bytes = kEmptyScript;
    }
    // Every other slot whose file is missing (or would not fit the 16-bit
    // positions) reads the default script at offset 0, never the rules laid
    // out after it.
    std::vector<uint8_t>& buffer = w.aiScriptBuffer;
    for (int s = 0; s < BattleWork::kAiScriptSlots; ++s) {
        AiScriptFile& slot = slots[s];
        if (!slot.wanted) continue;
        if (s == kDefaultSlot && slot.bytes.size() > static_cast<size_t>(kMaxScriptBytes)) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "battle: monster AI script %s is too large; monsters without a script do nothing", slot.path.c_str()));
            slot.bytes = kEmptyScript;
        }
        if (slot.found && buffer.size() + slot.bytes.size() > static_cast<size_t>(kMaxScriptBytes)) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "battle: monster AI script %s does not fit the script buffer; the default script is used",
                slot.path.c_str()));
            slot.found = false;
        } else if (!slot.found) {
            cocos2d::logOnce(cocos2d::StringUtils::format(
                "battle: monster AI script %s not found; the default script is used", slot.path.c_str()));
        }
        if (!slot.found) continue;
        w.aiScriptOffsets[s] = static_cast<int32_t>(buffer.size());
        buffer.insert(buffer.end(), slot.bytes.begin(), slot.bytes.end());
    }
}

int battleai::aiScriptOffsetFor(const SceneBattle& b, int monsterId) {
    using namespace battleai;
    using namespace ailoader;
    const int id = monsterId & battleai::kNoId;
    for (int e = 0; e < BattleWork::kAiScriptKinds; ++e) {
        if (b.work->aiScriptIds[e] == id) return b.work->aiScriptOffsets[e];
    }
    return b.work->aiScriptOffsets[kDefaultSlot];
}

bool battleai::selectAiScriptStart(SceneBattle& b, int start) {
    using namespace battleai;
    using namespace ailoader;
    b.state->at(BattleState::kAiPos) = start & battleai::kPositionMask;
    const int slot = b.state->at(BattleState::kAiMonsterSlot);
    if (slot < 0 || slot >= SceneBattle::kMonsterSlots) return false;
    const int unit = slot + SceneBattle::kPartySlots;
    b.wr16(battleai::kMulOperandA, static_cast<uint32_t>(unit));
    b.wr16(battleai::kMulOperandB, kUnitRecordStride);
    b.wr16(battleai::kMulProduct, static_cast<uint32_t>(unit * kUnitRecordStride));
    b.wr16(battleai::kMulProduct + 2, 0);
    const BattleWork& w = *b.work;
    if ((w.unitByte(unit, battleai::kUnitStatusC) & kBerserkBit) != 0 ||
        (w.unitByte(unit, battleai::kUnitStatusCopyC) & kBerserkBit) != 0) {
        b.state->at(BattleState::kAiPos) = w.aiScriptOffsets[kBerserkSlot];
        return true;
    }
    if ((w.unitByte(unit, battleai::kUnitStatusA) & kConfusedBit) != 0 &&
        (w.unitByte(unit, battleai::kUnitStatusCopyA) & kConfusedBit) == 0) {
        b.state->at(BattleState::kAiPos) = w.aiScriptOffsets[kConfusionSlot];
        return true;
    }
    return false;
}

void battleai::findReactionSection(SceneBattle& b, int monsterId) {
    using namespace battleai;
    using namespace ailoader;
    battleai::selectAiScriptStart(b, battleai::aiScriptOffsetFor(b, monsterId));
    const int end = battleai::findScriptByte(*b.work, b.state->at(BattleState::kAiPos), battleai::kEndOfSection);
    b.state->at(BattleState::kAiPos) = (end + 1) & battleai::kPositionMask;
}
