/*
 * Runs the party queries against a private GameWork put into the global pointer the queries read.
 * A party is nine order slots: the first three are active and the other six are the reserve, which
 * counts only once progress or an open scene unlocks it. The later tests match item ids against
 * the equipment of those members, then cover character numbers without a record and a null
 * gameWork.
 */
#include "ui/widgets/party/PartyQueries.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"

namespace {

constexpr int32_t E = 128;  // an empty slot

class PartyQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The earlier pointer must go back in TearDown, because the fixture's own GameWork is
        // destroyed soon after and the global would otherwise dangle.
        savedWork = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    void TearDown() override { gameWork = savedWork; }

    void setParty(const std::array<int32_t, 9>& order, int progress, uint16_t sceneOpen) {
        for (int i = 0; i < 9; ++i) gameWork->playData.partyOrder[i] = order[static_cast<size_t>(i)];
        gameWork->playData.vars[0] = progress;
        gameWork->commonData.partyOrderSceneOpen = sceneOpen;
    }

    std::unique_ptr<GameWork> work;
    GameWork* savedWork = nullptr;
};

TEST_F(PartyQueriesTest, CountsAndMembersBySlotRange) {
    struct Case {
        const char* what;
        std::array<int32_t, 9> order;
        int progress;
        uint16_t sceneOpen;
        bool unlocked;
        int active, reserve;
        // Each list runs one entry past the last member, where the query returns 0. Character 0
        // gives the same number, so a caller needs the counts to tell them apart.
        std::vector<int> members, activeMembers, reserveMembers;  // n = 0, 1, 2, ...
    };
    // The lock affects the reserve count, not the lookups: at progress 72 the count is 0, yet
    // members 5 and 6 are still found. Any value with bit 0x80 is an empty slot, so 0x180 is
    // skipped like 128.
    const Case cases[] = {
        {"gaps before progress 73", {0, E, 3, E, 5, E, E, 6, E}, 72, 0, false, 2, 0, {0, 3, 5, 6, 0},
         {0, 3, 0}, {5, 6, 0}},
        {"progress 73 opens the reserve", {0, E, 3, E, 5, E, E, 6, E}, 73, 0, true, 2, 2, {0, 3, 5, 6, 0},
         {0, 3, 0}, {5, 6, 0}},
        {"a party-order scene opens it early", {1, 2, 4, 0, E, E, E, E, E}, 10, 1, true, 3, 1, {1, 2, 4, 0, 0},
         {1, 2, 4, 0}, {0, 0}},
        {"high bits with 0x80 count as empty", {0x81, 2, 0xFF, 3, 0x180, 4, E, E, E}, 100, 0, true, 1, 2,
         {2, 3, 4, 0}, {2, 0}, {3, 4, 0}},
        {"nobody", {E, E, E, E, E, E, E, E, E}, 100, 0, true, 0, 0, {0}, {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParty(c.order, c.progress, c.sceneOpen);
        EXPECT_EQ(isPartyReserveUnlocked(), c.unlocked);
        EXPECT_EQ(getActivePartyCount(), c.active);
        EXPECT_EQ(getReservePartyCount(), c.reserve);
        for (size_t n = 0; n < c.members.size(); ++n) EXPECT_EQ(getPartyMemberAt(static_cast<int>(n)), c.members[n]) << n;
        for (size_t n = 0; n < c.activeMembers.size(); ++n)
            EXPECT_EQ(getActiveMemberAt(static_cast<int>(n)), c.activeMembers[n]) << n;
        for (size_t n = 0; n < c.reserveMembers.size(); ++n)
            EXPECT_EQ(getReserveMemberAt(static_cast<int>(n)), c.reserveMembers[n]) << n;
        EXPECT_EQ(getPartyMemberAt(-1), 0);
    }
}

TEST_F(PartyQueriesTest, CountMembersEquippingByItemKind) {
    setParty({0, E, 3, 5, E, E, E, E, E}, 73, 0);
    CharaData* chars = gameWork->commonData.characters;
    chars[0].weapon() = 0x0005;
    chars[3].weapon() = 0x0005;
    chars[5].weapon() = 0x0005;
    chars[3].armor() = 0x1002;
    chars[5].accessory() = 0x3007;
    chars[6].weapon() = 0x0005;  // not in the party

    // The top hex digit of the id picks the equipment slot: 0 weapon, 1 armour, 2 helmet, 3
    // accessory. Digit 4 yields -999 instead of a count, and digit 5 yields 0. marks has one entry
    // per character number, not per party slot.
    struct Case {
        const char* what;
        int32_t itemId;
        int progress;
        int count;
        std::vector<int> marks;
    };
    const Case cases[] = {
        {"weapon, reserve open", 0x0005, 73, 3, {1, 0, 0, 1, 0, 1, 0}},
        {"weapon, reserve locked: first two members only", 0x0005, 0, 2, {1, 0, 0, 1, 0, 0, 0}},
        {"armour", 0x1002, 73, 1, {0, 0, 0, 1, 0, 0, 0}},
        {"helmet nobody wears", 0x2002, 73, 0, {0, 0, 0, 0, 0, 0, 0}},
        {"accessory", 0x3007, 73, 1, {0, 0, 0, 0, 0, 1, 0}},
        {"usable item", 0x4005, 73, -999, {0, 0, 0, 0, 0, 0, 0}},
        {"important item has no slot", 0x5005, 73, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameWork->playData.vars[0] = c.progress;
        // Starts with two stray nines to prove that the list is replaced, not appended to.
        std::vector<int> marks = {9, 9};
        EXPECT_EQ(countMembersEquipping(c.itemId, &marks), c.count);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(countMembersEquipping(c.itemId, nullptr), c.count);
    }
}

TEST_F(PartyQueriesTest, CharacterNumbersOutsideTheRecordsAreSkipped) {
    // Characters 7 and 100 sit in active slots but lie beyond the seven records, 0 to 6, so
    // neither may be read or marked.
    setParty({0, 7, 100, E, E, E, E, E, E}, 0, 0);
    gameWork->commonData.characters[0].helmet() = 0x2001;
    std::vector<int> marks;
    EXPECT_EQ(countMembersEquipping(0x2001, &marks), 1);
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
}

// Stays off the fixture, whose SetUp would install a GameWork. Even with none, marks is still
// filled to seven entries.
TEST(PartyQueriesWithoutGameWork, NoParty) {
    GameWork* saved = gameWork;
    gameWork = nullptr;
    EXPECT_FALSE(isPartyReserveUnlocked());
    EXPECT_EQ(getActivePartyCount(), 0);
    EXPECT_EQ(getReservePartyCount(), 0);
    EXPECT_EQ(getPartyMemberAt(0), 0);
    std::vector<int> marks;
    EXPECT_EQ(countMembersEquipping(0x0001, &marks), 0);
    EXPECT_EQ(marks.size(), 7u);
    gameWork = saved;
}

}  // namespace
