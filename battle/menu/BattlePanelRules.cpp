#include "battle/menu/BattlePanelRules.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/state/BattleWork.h"
#include "engine/base/LogOnce.h"

namespace {

// Ready slots and the selected slot: bit 7 set means no member.
constexpr int32_t kPanelEmptySlot = 0x80;
// Members at or below max HP / 8 blink grey.
constexpr int kLowHpDivisor = 8;
// A party unit's record holds its character id in byte 0.
constexpr int kUnitCharacterByte = 0;
// The battle item kinds (bits 12-15 of a code) and the first line of each
// kind's names in the item name file.
constexpr int kItemKindShift = 12;
constexpr int32_t kItemIndexMask = 0xFFF;
// itemCodeBaseTable: indexed by the item kind, the kind's first name line.
constexpr int kItemCodeBaseTable[16] = {0, 111, 161, 200, 259, 302, 102, 74, 46, 34, 2, 99, 1, 0, 0, 0};

std::string pnlFormatPair(const char* format, int value, int maximum) {
    char text[32];
    std::snprintf(text, sizeof text, format, value, maximum);
    return text;
}

}  // namespace

namespace battlepanel {

StatusColour statusColour(const BattleWorkRecord& work, int member) {
    StatusColour colour = StatusColour::white;
    const int32_t selected = work.selectedReadySlot;
    if ((selected & kPanelEmptySlot) == 0 && selected >= 0 && selected < BattleWorkRecord::kMembers &&
        (work.readySlots[selected] & kPanelEmptySlot) == 0 && work.readyLock == 0 && selected == member) {
        colour = StatusColour::yellow;
    }
    const int hp = work.unitWord(member, kUnitHp);
    const int maxHp = work.unitWord(member, kUnitMaxHp);
    if (hp == 0 || (maxHp / kLowHpDivisor >= hp && work.lowHpBlink == 1)) colour = StatusColour::grey;
    return colour;
}

std::string hpText(int hp, int maxHp) { return pnlFormatPair("%d/%3d", hp, maxHp); }

std::string mpText(int mp, int maxMp) { return pnlFormatPair("%d/%2d", mp, maxMp); }

float hpRatio(int hp, int maxHp) {
    if (maxHp == 0) return 0.0f;
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

float timeGaugeRatio(int eighths, int remainder) {
    return static_cast<float>(eighths * kTimeGaugeStepsPerEighth + remainder) * kTimeGaugeStep;
}

float gaugeFillWidth(float ratio) { return std::min(kGaugeFillWidth, ratio * kGaugeFillWidth); }

int memberCharacter(const BattleWorkRecord& work, int unit) { return work.unitByte(unit, kUnitCharacterByte); }

int itemNameLine(int32_t code) {
    const int32_t kind = code >> kItemKindShift;
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(kItemCodeBaseTable))) {
        cocos2d::logOnce("battle: item code " + std::to_string(code) + " has no kind; shown without a name");
        return -1;
    }
    return (code & kItemIndexMask) + kItemCodeBaseTable[kind];
}

}  // namespace battlepanel
