// The item list of the standard look: name and count of every usable battle
// item; rows of items that cannot be used stay blank but take the cursor.
// L and R scroll by three rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/menu/BattleListMenuBase.h"

class GameWork;

struct BattleItemEntry {
    int itemId = 0;  // ItemId of the battle item record
    uint8_t usable = 0;
    int count = 0;
};

namespace nsBattleListMenu {

class BattleItemMenu : public BattleListMenuBase {
public:
    static constexpr int kNameTag = 1008;
    static constexpr int kCountTag = 1009;
    static constexpr int kPageStep = 6;  // entries L and R move by

    static BattleItemMenu* create();

    void open(int cursor);
    void build(int cursor);
    void buildEntries();

    int itemCount() const override { return static_cast<int>(entries.size()); }
    bool isSelectable(int index) const override;
    void setButtonsEnabled(bool enabled) override;
    void moveCursor(int index) override;
    void changePage(int keyEvent) override;
    void close() override;

    std::vector<BattleItemEntry> entries;
    nsMenu::CustomButton* returnButton = nullptr;

private:
    void buildDecorations();
    // The left entry of the top row shown.
    int topShownEntry() const;
};

}  // namespace nsBattleListMenu

// The battle item list's entries: one per record up to the battle item
// count (at most the list's 256 records).
void buildBattleItemEntries(const GameWork& game, std::vector<BattleItemEntry>& entries);
// The row text of an item: its name from the item message file.
std::string itemEntryText(const BattleMenu* owner, int itemId);
// Where L or R puts the cursor in a list of n entries whose top shown row
// starts at entry top: the new cursor entry, and the entry to scroll into
// view (-1 for none).
struct BattleItemPage {
    int cursor;
    int shown;
};
BattleItemPage battleItemPageStep(int n, int top, int delta);
