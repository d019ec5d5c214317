// The tech list of the standard look: one member's techs in three pages (by
// the number of members a tech takes), tabs that show the pages and jump to
// them, each row with the tech's name and every taking-part member's icon and
// magic-point cost; rows that cannot be used now are grey and refused.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/menu/BattleListMenuBase.h"

class GameWork;

struct BattleTechEntry {
    int techId = 0;   // tech number, or 252/253 for the two group entries
    int slot = 0;     // the member's tech record (0-19) of the entry
    uint8_t usable = 0;
};

namespace nsBattleListMenu {

class BattleTechMenu : public BattleListMenuBase {
public:
    static constexpr int kPages = 3;
    static constexpr int kNameTag = 1002;
    static constexpr int kCostGroupTag = 1003;  // 1003-1005: columns 0-2
    static constexpr int kMemberIconTag = 1006;
    static constexpr int kCostLabelTag = 1007;

    static BattleTechMenu* create();

    // Opens the list of member's techs: it is built 1/120 s later unless the
    // owner has closed it by then.
    void open(int member, int cursor);
    void build(int cursor);
    void buildEntries();
    void refreshRow(int index);
    void updateTabs(int index);
    void onTabClicked(int page);

    int itemCount() const override { return static_cast<int>(entries.size()); }
    bool isSelectable(int index) const override;
    void setButtonsEnabled(bool enabled) override;
    void moveCursor(int index) override;
    void changePage(int keyEvent) override;
    void close() override;
    // Per frame while built: entries whose usability changed are recoloured.
    void update(float dt) override;

    std::vector<BattleTechEntry> entries;
    int pageFirst[kPages] = {-1, -1, -1};
    nsMenu::CustomButton* pageTabs[kPages] = {};
    int member = 0;
    nsMenu::CustomButton* returnButton = nullptr;

private:
    void buildTabs();
    // Moves the focus and the cursor to entry t of another page.
    void jumpToEntry(int t);
    // The page (0-2) of entry index; -1 outside the entries.
    int pageOf(int index) const;
};

}  // namespace nsBattleListMenu

// Whether the acting member can use tech techId of record slot now: not a
// group id, every taking-part member has the magic points, the partners are
// ready and free of tech locks, the acting member is free of one, and tech
// 116 needs weapon 0x42 at the weapon check position.
bool isBattleTechUsable(const GameWork& game, int techId, int slot);
// Usability of a list entry: the group entries 252 and 253 by the ready
// count, the others by isBattleTechUsable.
bool isBattleTechEntryUsable(const GameWork& game, int techId, int slot);
// member's entries and the first entry of each page (-1 for an empty page);
// entries of an empty place, a record outside 0-19 or a page outside 1-3
// are left out.
void buildBattleTechEntries(const GameWork& game, int member, std::vector<BattleTechEntry>& entries, int pageFirst[3]);
// The row text of an entry: "" for an empty place, the group names, else the
// tech's name; through the owner's tag expansion when there is an owner.
std::string techEntryText(const BattleMenu* owner, int techId);
// A black label loses its shadow; any other gets a black one at (1, -1).
namespace cocos2d {
class Label;
}
void applyListLabelShadow(cocos2d::Label* label);
