// What the item list shows and where its pages fall.
#include <algorithm>

#include "battle/menu/BattleItemMenu.h"
#include "battle/menu/BattleMenu.h"
#include "battle/menu/BattleMenuText.h"
#include "battle/menu/BattlePanelRules.h"
#include "core/state/GameWork.h"

namespace {

// Words of a battle item record.
constexpr int kItemIdWord = 0;
constexpr int kItemFlagWord = 2;
constexpr int kItemCountWord = 3;
constexpr int kItemNotInBattle = 0x80;  // flag bit: cannot be used in battle
// Item names: kind 38 reads the item message file.
constexpr int kItemNameKind = 38;
// Rows shown at once, and the entries of a row.
constexpr int kItemShownRows = 3;

}  // namespace

void buildBattleItemEntries(const GameWork& game, std::vector<BattleItemEntry>& entries) {
    entries.clear();
    const int count = std::clamp(game.battleData.work.battleItemCount, 0, BattleData::kItemListEntries);
    for (int k = 0; k < count; ++k) {
        const int32_t* record = game.battleData.itemList[k];
        const bool usable =
            record[kItemCountWord] != 0 && record[kItemIdWord] != 0 && (record[kItemFlagWord] & kItemNotInBattle) == 0;
        entries.push_back({record[kItemIdWord], static_cast<uint8_t>(usable ? 1 : 0), record[kItemCountWord]});
    }
}

std::string itemEntryText(const BattleMenu* owner, int itemId) {
    const int line = battlepanel::itemNameLine(itemId);
    if (line < 0) return {};
    return owner != nullptr ? owner->messageText(kItemNameKind, line) : battleMessageText(kItemNameKind, line);
}

BattleItemPage battleItemPageStep(int n, int top, int delta) {
    int s = top + delta;
    const int limit = (n + 1) / 2 - kItemShownRows;
    if (s / 2 > limit) s = 2 * limit;
    int r = delta > 0 ? s + 2 * (kItemShownRows - 1) : s;
    if (s < 0) {
        s = 0;
        if (delta < 0) r = 0;
    }
    return {s, r >= 0 && r < n ? r : -1};
}
