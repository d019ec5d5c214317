/*
 * Checks which pieces a character is offered for a slot and how a swap moves pieces between
 * character and inventory. A candidate list is built from inventory, item tables and play
 * variables; a commit takes one copy of the new piece, gives the old one back, or refuses and
 * changes nothing. Each case builds its own state, because a commit alters it.
 */
#include "menu/pages/EquipRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "tests/support/GameStateParts.h"

namespace {

using namespace nsEquip;

struct EquipFixture {
    std::unique_ptr<testsupport::GameStateParts> parts = std::make_unique<testsupport::GameStateParts>();
    // Must stay below parts: members are initialised in order of declaration, and this reference
    // is bound through that pointer.
    CommonData& common = parts->common;

    EquipFixture() {
        ItemDataTables& t = common.itemTables;
        t.weaponMenuData.rows.assign(8, {0, 0, 0xFE, 0, 0});  // everyone
        t.helmetMenuData.rows.assign(8, {0, 0, 0xFE, 0, 0});
        t.accessoryMenuData.rows.assign(8, {0, 0, 0xFE});
        // Row 6 is weapon 0x0006. Bit 0x02 stands for character 6, and 0xFE above includes it, so
        // that character also sees the common weapons.
        t.weaponMenuData.rows[6][2] = 0x02;  // character 6 only
        t.weaponData.rows.assign(8, {});
        // Powers by weapon row, with ties on purpose: 0x0002 and 0x0005 share 9, 0x0001 and 0x0003
        // share 5.
        const int32_t powers[8] = {0, 5, 9, 5, 2, 9, 1, 1};
        for (int i = 0; i < 8; ++i) t.weaponData.rows[static_cast<size_t>(i)][0] = powers[i];
    }
    std::vector<int32_t> ids(int c, int slot) const {
        std::vector<int32_t> out;
        for (const ItemSlot& s : makeEquipCandidates(common, c, slot)) out.push_back(s.id);
        return out;
    }
};

TEST(EquipRulesTest, CandidatesByPowerThenLaterEntryFirst) {
    EquipFixture f;
    // Weapons at slots 0-6; 0x0007 has count 0; character 0 holds 0x0004.
    const int32_t held[] = {0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007};
    // The count of 0 on the last weapon leaves its id in the slot, so a candidate must be judged
    // by count and not by id.
    for (int i = 0; i < 7; ++i) f.common.inventory[i] = {held[i], i == 6 ? 0 : 1, 0};
    f.common.characters[0].weapon() = 0x0004;
    f.common.inventory[200] = {0x3001, 1, 0};
    f.common.inventory[201] = {0x3002, 1, 0};
    f.common.inventory[161] = {0x2001, 1, 0};
    // Character 0 gets 0x0005 before 0x0002 because both have power 9 and 0x0005 sits in the later
    // slot. Screen slots 1 and 2 are helmet and armour, the reverse of their order in the
    // inventory, where helmets start at 161 after the armour.
    const struct {
        const char* name;
        int character, slot;
        std::vector<int32_t> ids;
    } cases[] = {
        {"power, ties later entry first, equipped left out", 0, 0, {0x0005, 0x0002, 0x0003, 0x0001}},
        {"character-only weapon offered to its character", 6, 0, {0x0005, 0x0002, 0x0003, 0x0001, 0x0004, 0x0006}},
        {"character 5 never changes weapons", 5, 0, {}},
        {"accessories last entry first", 0, 3, {0x3002, 0x3001}},
        {"helmet slot is screen slot 1", 0, 1, {0x2001}},
        {"armour slot empty", 0, 2, {}},
        {"bad slot", 0, 4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(f.ids(c.character, c.slot), c.ids) << c.name;
    // With this variable at 1 the list is empty, though the weapons are still held.
    f.parts->play.vars[186] = 1;
    EXPECT_TRUE(f.ids(0, 0).empty());
}

TEST(EquipRulesTest, CommitGivesThePieceBackOrRefusesWithoutRoom) {
    // A stack of 99 refuses although other weapon slots are free: a piece is not split off into a
    // second stack. In the full run the new piece has two copies, so taking one leaves its slot
    // occupied.
    const struct {
        const char* name;
        int oldStack;  // count of the held stack of the old piece; 0: none held
        bool fillRun;  // every other slot of the weapon run taken
        bool done;
        int oldCountAfter;
    } cases[] = {
        {"old piece to a free slot", 0, false, true, 1},
        {"old piece onto its stack", 4, false, true, 5},
        {"stack at 99 refuses", 99, false, false, 99},
        {"full run refuses", 0, true, false, 0},
    };
    for (const auto& c : cases) {
        EquipFixture f;
        f.common.characters[1].weapon() = 0x0002;
        f.common.inventory[0] = {0x0001, 2, 0};  // the new piece, two held
        if (c.oldStack) f.common.inventory[1] = {0x0002, c.oldStack, 0};
        if (c.fillRun) {
            for (int s = 1; s < kItemKindSlotCount[0]; ++s) f.common.inventory[s] = {0x0003, 1, 0};
        }
        EXPECT_EQ(commitEquip(f.common, 1, 0, 0x0001), c.done) << c.name;
        // A refusal must leave both sides as they were: the old weapon still worn and both copies
        // of the new one still held.
        EXPECT_EQ(f.common.characters[1].weapon(), c.done ? 0x0001 : 0x0002) << c.name;
        EXPECT_EQ(f.common.getItemCount(0x0001), c.done ? 1 : 2) << c.name;
        EXPECT_EQ(f.common.getItemCount(0x0002), c.oldCountAfter) << c.name;
    }
}

TEST(EquipRulesTest, ALastCopyFreesTheSlotItsPieceTakenOffNeeds) {
    EquipFixture f;
    f.common.characters[1].weapon() = 0x0002;
    for (int s = 0; s < kItemKindSlotCount[0]; ++s) f.common.inventory[s] = {0x0003, 1, 0};
    // The only copy of the new piece sits in an otherwise full run. Taking it empties slot 50, and
    // the old piece can go there, so room has to be judged after the removal.
    f.common.inventory[50] = {0x0001, 1, 0};
    EXPECT_TRUE(commitEquip(f.common, 1, 0, 0x0001));
    EXPECT_EQ(f.common.getItemCount(0x0002), 1);
    EXPECT_EQ(f.common.getItemCount(0x0001), 0);
}

TEST(EquipRulesTest, WeaponIntoAnEmptySlotClearsTheBareHandsBit) {
    const struct {
        int character;
        int32_t varAfter;
    } cases[] = {{1, 0x06}, {4, 0x06}, {0, 0x07}, {6, 0x07}};
    for (const auto& c : cases) {
        EquipFixture f;
        f.common.inventory[0] = {0x0001, 1, 0};
        // Starts with three bits set to show that only bit 0 is cleared, and only for characters 1
        // and 4 of those tried. For character 6 the index is 186, the variable that empties the
        // candidate list when it is 1.
        f.parts->play.vars[180 + c.character] = 0x07;
        ASSERT_TRUE(commitEquip(f.common, c.character, 0, 0x0001));
        EXPECT_EQ(f.parts->play.vars[180 + c.character], c.varAfter) << c.character;
    }
}

}  // namespace
