// Field sub-commands and the item and gold routine: party membership with
// the reserve shift, equipment swaps, the 99 and gold caps.
#include <gtest/gtest.h>

#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

// The value is the single bit 0x80, so it also combines with an id: 4 | E is 132, an entry that
// has been vacated but still tells which character stood there.
constexpr int32_t E = 128;  // an empty party entry
// The top hex digit of an item id separates the kinds: weapons have 0 and armour has 1. The
// emptied slots further down show 2 for helmets and 3 for accessories.
constexpr int32_t kSword = 0x0005;
constexpr int32_t kOldSword = 0x0003;
constexpr int32_t kHerb = 0x4002;
constexpr int32_t kMail = 0x1004;

class FieldSubCommandsTest : public AtelFixture {
protected:
    // Copies nine entries without checking the size, so a shorter list would be read past its end.
    void setOrder(const std::vector<int32_t>& order) {
        for (int e = 0; e < 9; ++e) play().partyOrder[e] = order[static_cast<size_t>(e)];
    }
    std::vector<int32_t> order() { return {play().partyOrder, play().partyOrder + 9}; }
};

TEST_F(FieldSubCommandsTest, PartyMembershipAndTheReserveShift) {
    // n is the sub-command and c the character. In both lists the first three entries are the
    // active party and the other six the reserve; r and i are the two results.
    struct Case {
        const char* name;
        int n, c;
        std::vector<int32_t> before, after;
        int r, i;
    };
    // In the first row 3 takes index 2, the displaced 2 goes to index 3, and 4 and 5 each slide
    // one entry down. In the third row 0 leaves, 1 and 2 close the gap, and 0 goes to the
    // reserve's head in front of 5.
    const Case cases[] = {
        {"a fourth member pushes the third to the reserve's head", 1, 3,
         {0, 1, 2, 4, 5, E, E, E, E}, {0, 1, 3, 2, 4, 5, E, E, E}, 3, E},
        {"a reserve member moves up and leaves its entry empty", 1, 4,
         {0, 1, E, 4, 5, E, E, E, E}, {0, 1, 4, 4 | E, 5, E, E, E, E}, 4, 2},
        {"leaving moves the others up", 2, 0,
         {0, 1, 2, 5, E, E, E, E, E}, {1, 2, E, 0, 5, E, E, E, E}, E, 0},
        {"leaving when not active", 2, 5,
         {0, 1, 2, 5, E, E, E, E, E}, {0, 1, 2, 5, E, E, E, E, E}, 255, 0},
        {"found in the active party", 0, 2, {0, 1, 2, E, E, E, E, E, E}, {0, 1, 2, E, E, E, E, E, E}, 0, 2},
        {"not in the active party", 0, 5, {0, 1, 2, 5, E, E, E, E, E}, {0, 1, 2, 5, E, E, E, E, E}, 255, 3},
        {"found in the reserve", 3, 5, {0, 1, 2, 5, E, E, E, E, E}, {0, 1, 2, 5, E, E, E, E, E}, 0, 3},
        {"joins the reserve", 4, 6, {0, 1, 2, 5, E, E, E, E, E}, {0, 1, 2, 5, 6, E, E, E, E}, 6, 4},
        {"already in the party", 4, 5, {0, 1, 2, 5, E, E, E, E, E}, {0, 1, 2, 5, E, E, E, E, E}, 0, 0},
        {"removed keeps its id", 5, 1, {0, 1, 2, E, E, E, E, E, E}, {0, 1 | E, 2, E, E, E, E, E, E}, 1 | E, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites all nine entries, so a row does not depend on the party the row before it left.
        setOrder(c.before);
        const FieldContext::SubCommandResult out = context->runSubCommand(c.n, c.c, 0);
        EXPECT_EQ(order(), c.after);
        EXPECT_EQ(out.r, c.r);
        EXPECT_EQ(out.i, c.i);
        // The call also leaves its outcome in the memory image: the low byte of r, and next to it
        // the character it was asked about.
        EXPECT_EQ(state->image->read8(0x2E4C1), c.r & 0xFF);
        EXPECT_EQ(state->image->read8(0x2E4C0), c.c);
    }
    // Joining marks the character as having joined.
    EXPECT_NE(common().names.w[9] & (0x80 >> 3), 0);
    // One bit per character, highest bit first: character 3 is 0x10 and character 6 is 0x02. The
    // rows above that add 3 and 6 set them.
    EXPECT_NE(common().names.w[9] & (0x80 >> 6), 0);
}

TEST_F(FieldSubCommandsTest, EquipmentSwapAndStrippingReturnTheOldPieces) {
    common().equipWeapon(0, kOldSword);
    common().addItem(kSword, 1);
    // The new sword leaves the inventory, 1 to 0, and the replaced one enters it, 0 to 1.
    context->runSubCommand(10, 0, kSword);
    EXPECT_EQ(common().characters[0].weapon(), kSword);
    EXPECT_EQ(common().getItemCount(kSword), 0);
    EXPECT_EQ(common().getItemCount(kOldSword), 1);

    // Taking everything off puts every worn piece back; empty slots add nothing.
    common().equipArmor(0, kMail);
    context->runSubCommand(10, 0, 0);
    EXPECT_EQ(common().characters[0].weapon(), 0);
    // Only the weapon slot empties to 0; the others empty to the base value of their kind.
    EXPECT_EQ(common().characters[0].armor(), 0x1000);
    EXPECT_EQ(common().characters[0].helmet(), 0x2000);
    EXPECT_EQ(common().characters[0].accessory(), 0x3000);
    EXPECT_EQ(common().getItemCount(kSword), 1);
    EXPECT_EQ(common().getItemCount(kMail), 1);
    EXPECT_EQ(common().getItemCount(0x2000), 0);
    // Character 5 keeps the weapon, and it stays out of the inventory.
    common().equipWeapon(5, kOldSword);
    context->runSubCommand(10, 5, 0);
    EXPECT_EQ(common().characters[5].weapon(), kOldSword);
    // The one old sword counted here came from the first swap; 2 would mean character 5's weapon
    // had been put back as well.
    EXPECT_EQ(common().getItemCount(kOldSword), 1);
}

TEST_F(FieldSubCommandsTest, RestoreAndCount) {
    common().characters[2].maxHp() = 80;
    common().characters[2].hp() = 3;
    // A negative maximum must not be copied as it is: the restore ends at 0, not at -4.
    common().characters[3].maxMp() = -4;
    common().characters[3].mp() = 7;
    // Both calls pass character 0, yet characters 2 and 3 are restored, so the argument does not
    // pick whom they act on.
    context->runSubCommand(6, 0, 0);
    context->runSubCommand(7, 0, 0);
    EXPECT_EQ(common().characters[2].hp(), 80);
    EXPECT_EQ(common().characters[3].mp(), 0);
    common().addItem(kHerb, 7);
    EXPECT_EQ(context->runSubCommand(12, 0, kHerb).r, 7);
    EXPECT_EQ(context->runSubCommand(8, 0, 0).r, 255);
}

// Modes 0 to 2 act on items and answer with a count, except that removing the last one gives 255,
// which tells it from removing an absent item (0). Modes 3 to 5 act on gold and answer 255 or 0.
// Subtracting 100 from 90 answers 0 but still empties the purse.
TEST_F(FieldSubCommandsTest, ItemAndGoldModes) {
    struct Case {
        const char* name;
        int m;
        int32_t v;
        int heldBefore;
        int32_t goldBefore;
        int result;
        int heldAfter;
        int32_t goldAfter;
    };
    const Case cases[] = {
        {"count", 0, kHerb, 5, 0, 5, 5, 0},
        {"count of item 0", 0, 0, 5, 0, 0, 5, 0},
        {"add one", 1, kHerb, 5, 0, 6, 6, 0},
        {"add at 99 changes nothing", 1, kHerb, 99, 0, 0, 99, 0},
        {"add 0", 1, 0, 5, 0, 0, 5, 0},
        {"remove one", 2, kHerb, 5, 0, 4, 4, 0},
        {"remove the last", 2, kHerb, 1, 0, 255, 0, 0},
        {"remove absent", 2, kHerb, 0, 0, 0, 0, 0},
        {"gold below", 3, 100, 0, 99, 0, 0, 99},
        {"gold enough", 3, 100, 0, 100, 255, 0, 100},
        {"gold add", 4, 10, 0, 90, 255, 0, 100},
        {"gold add at the cap", 4, 1, 0, 9'999'999, 0, 0, 9'999'999},
        {"gold subtract", 5, 10, 0, 90, 255, 0, 80},
        {"gold subtract below", 5, 100, 0, 90, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the herbs and the gold are set for each row, so a row also proves that its mode
        // leaves the other one alone.
        common().setItemCount(kHerb, c.heldBefore);
        common().names.money() = c.goldBefore;
        EXPECT_EQ(context->changeItemOrGold(c.m, c.v), c.result);
        EXPECT_EQ(common().getItemCount(kHerb), c.heldAfter);
        EXPECT_EQ(common().names.money(), c.goldAfter);
    }
}

}  // namespace
