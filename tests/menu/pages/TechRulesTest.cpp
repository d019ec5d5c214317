/*
 * Checks the menu's tech rules: which techs a character's three pages list, whether one can be
 * used outside battle, how much it heals, and how a use pays MP or is refused. TechFixture builds
 * the shared state and techEntry the list rows. buildPageLists reads rows stored with put, while
 * canUseTech and useFieldTech take an entry directly. Heal values are indexed by front slot, but
 * the reported amounts by member, so an empty slot shifts one against the other.
 */
#include "menu/pages/TechRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "tests/support/GameStateParts.h"

namespace {

using nsItemUse::ItemEffect;
using namespace nsTech;

constexpr uint8_t kNo = TechListEntry::kNone;
constexpr int32_t kEmpty = PlayData::kEmptySlot;

// The lists ids and mp are parallel: mp[n] is what ids[n] pays. Positions that are not given keep
// the defaults of TechListEntry, and the tech number has to fit in one byte.
TechListEntry techEntry(uint8_t kind, int tech, std::initializer_list<uint8_t> ids,
                        std::initializer_list<uint8_t> mp = {}, uint8_t target = 0) {
    TechListEntry e;
    e.kind = kind;
    e.tech = static_cast<uint8_t>(tech);
    int g = 0;
    for (uint8_t id : ids) e.ids[g++] = id;
    g = 0;
    for (uint8_t m : mp) e.mp[g++] = m;
    e.targetType = target;
    return e;
}

// Starts with all list rows unavailable, so a page holds just what a test puts in. Character 4
// takes the fourth party slot, behind the three front ones, and character 3 is left out of the
// party.
struct TechFixture {
    std::unique_ptr<testsupport::GameStateParts> parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;

    TechFixture() {
        for (auto& row : common.techList) TechListEntry{TechListEntry::kUnavailable}.toWords(row);
        common.technicTables.technicBase.rows.assign(117, {});
        common.technicTables.technicData0.rows.assign(117, {});
        for (int c = 0; c < CommonData::kCharacters; ++c) {
            CharaData& chara = common.characters[c];
            chara.maxHp() = 500;
            chara.hp() = 500;
            chara.maxMp() = 40;
            chara.mp() = 40;
        }
        setParty({0, 1, 2, 4});
    }
    void setParty(std::initializer_list<int32_t> slots) {
        for (int32_t& s : parts->play.partyOrder) s = kEmpty;
        int i = 0;
        for (int32_t s : slots) parts->play.partyOrder[i++] = s;
    }
    // List rows count from 0 and tech numbers from 1, so tech 57 goes to row 56. The technic
    // tables are indexed by the tech number itself.
    void put(const TechListEntry& e) { e.toWords(common.techList[e.tech - 1]); }
};

std::vector<int> techsOf(const std::vector<TechListEntry>& page) {
    std::vector<int> techs;
    for (const TechListEntry& e : page) techs.push_back(e.tech);
    return techs;
}

TEST(TechRulesTest, PageListsByParticipantsPartyAndUnlock) {
    TechFixture f;
    f.put(techEntry(1, 1, {0}));
    f.put(techEntry(2, 2, {0}));  // next tech, gated by the unlock variable
    // Bit 0x80 ties tech 2 to variable 480: character 0 sees it when bit 0x01 is set there, but
    // not with 0x02 alone.
    f.common.technicTables.technicBase.rows[2][0] = 0x80;
    f.put(techEntry(2, 9, {1}));  // next tech, not gated
    f.put(techEntry(1, 57, {0, 4}));
    f.put(techEntry(1, 102, {0, 1, 2}));
    // Party 0, 1, 2 in front and 4 in the first reserve slot.
    const struct {
        int c;
        // Tech 57 needs character 4 from the reserve, so it appears on page 1 when this is true
        // and is missing otherwise. Tech 102 has its three participants in front and is listed
        // either way.
        bool unlocked;
        int32_t unlockVar;
        std::vector<int> pages[3];
    } cases[] = {
        {0, false, 0, {{1}, {}, {102}}},
        {0, true, 0x01, {{1, 2}, {57}, {102}}},
        {0, true, 0x02, {{1}, {57}, {102}}},  // another character's bit
        {1, false, 0, {{9}, {}, {102}}},
        {4, false, 0, {{}, {}, {}}},
        {4, true, 0, {{}, {57}, {}}},
        {3, true, 0x7F, {{}, {}, {}}},  // not in the party
    };
    for (const auto& c : cases) {
        f.parts->play.vars[480] = c.unlockVar;
        PageLists pages;
        pages[0].push_back(TechListEntry{});  // stale rows are cleared
        buildPageLists(f.common, c.c, c.unlocked, pages);
        for (int p = 0; p < kTechPages; ++p) {
            EXPECT_EQ(techsOf(pages[p]), c.pages[p]) << "member " << c.c << " unlocked " << c.unlocked << " page " << p;
        }
    }
}

TEST(TechRulesTest, CanUseOnlyLearnedFieldTechsOfActiveMembersWithMp) {
    TechFixture f;
    // Marks tech 5 as usable outside battle; tech 6 keeps a zero row and is refused although it
    // costs nothing.
    f.common.technicTables.technicBase.rows[5][14] = 0x01;
    f.common.characters[0].mp() = 6;
    f.common.characters[2].mp() = 6;
    const struct {
        TechListEntry e;
        int member, active;
        bool usable;
        // Its place in ids picks the cost column. With ids {1, 2} and costs {9, 6}, character 2
        // pays 6 out of its 6 MP, where column 0 would ask for 9 and refuse. Cases that leave it
        // out use character 0.
        int character = 0;
    } cases[] = {
        {techEntry(1, 5, {0}, {6}), 0, 3, true},
        {techEntry(1, 5, {0}, {7}), 0, 3, false},  // too little MP
        {techEntry(2, 5, {0}, {0}), 0, 3, false},  // not learned yet
        {techEntry(1, 6, {0}, {0}), 0, 3, false},  // not usable outside battle
        {techEntry(1, 5, {0}, {0}), 3, 3, false},  // a reserve member
        // A combination: each member's own column of costs counts.
        {techEntry(1, 5, {0, 2}, {6, 1}), 0, 3, true},
        {techEntry(1, 5, {0, 2}, {7, 1}), 0, 3, false},
        {techEntry(1, 5, {1, 2}, {9, 6}), 0, 3, true, 2},
        {techEntry(1, 5, {1, 2}, {1, 7}), 0, 3, false, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canUseTech(f.common, c.e, c.member, c.active, c.character), c.usable)
            << int(c.e.kind) << " " << int(c.e.tech) << " character " << c.character;
    }
}

TEST(TechRulesTest, HealValuesFromThePinnedRandomTable) {
    TechFixture f;
    f.common.randomTable[10] = 200;
    f.common.randomTable[11] = 100;
    f.common.randomTable[12] = 50;
    f.common.randomTable[255] = 255;
    f.common.randomTable[0] = 0;
    f.common.characters[0].status()[3] = 9;
    f.common.characters[2].maxHp() = 25;
    f.common.technicTables.technicData0.rows[5][1] = 3;            // power 3
    f.common.technicTables.technicData0.rows[6][1] = 0x40 | 3;     // capped at max HP
    f.common.technicTables.technicData0.rows[7][1] = 31;           // power 31
    f.common.technicTables.technicData0.rows[56][1] = 3;
    const struct {
        int tech, random;
        int32_t status;
        std::vector<int32_t> party;
        int32_t hp[3];
    } cases[] = {
        // ((R x (s + 1)) >> 8) + power x s, per slot with the next table entry.
        {5, 10, 9, {0, 1, 2}, {34, 30, 28}},
        {5, 10, 9, {0, kEmpty, 2}, {34, 0, 28}},  // the empty slot still takes an index
        {5, 255 + 256, 9, {0, 1, 2}, {36, 27, 27}},   // the index wraps
        {6, 10, 9, {0, 1, 2}, {34, 30, 25}},  // 28 cut to the target's max HP
        {7, 10, 100, {0, 1, 2}, {999, 999, 999}},
        {56, 10, 9, {0, 1, 2}, {0, 0, 0}},  // single tech 56 heals nothing
        {60, 10, 9, {0, 1, 2}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // This is s in the formula, taken from the caster. With s = 9 and R = 200, 2000 >> 8 is 7
        // and 3 x 9 adds 27, which gives 34. With s = 100 and power 31 the sum is 78 + 3100, cut
        // to 999.
        f.common.characters[0].status()[3] = c.status;
        for (int s = 0; s < 3; ++s) f.parts->play.partyOrder[s] = c.party[s];
        ItemEffect out[3];
        // A leftover that has to be overwritten: when slot 1 is empty it must come back as 0, not
        // 77.
        out[1].hp = 77;
        computeFieldTechHeal(f.common, c.tech, 0, out, c.random);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(out[s].hp, c.hp[s]) << "tech " << c.tech << " slot " << s;
    }
}

TEST(TechRulesTest, EachMemberHealsByItsOwnSlotValue) {
    TechFixture f;
    f.setParty({0, kEmpty, 2});
    f.common.characters[0].hp() = 100;
    f.common.characters[2].hp() = 495;
    // The 0 belongs to the empty slot 1. Character 2 is member 1 yet takes the 20 of slot 2;
    // indexing these values by member would heal it by nothing.
    const ItemEffect values[3] = {{10}, {0}, {20}};
    EXPECT_EQ(applyFieldTechHeal(f.common, nsItemUse::kTargetParty, 0, values), (std::vector<int>{10, 20}));
    EXPECT_EQ(f.common.characters[0].hp(), 110);
    EXPECT_EQ(f.common.characters[2].hp(), 500);  // clamped, nominal 20 reported
    EXPECT_EQ(applyFieldTechHeal(f.common, nsItemUse::kTargetOne, 0, values), (std::vector<int>{10, -1}));
    EXPECT_EQ(f.common.characters[0].hp(), 120);
}

TEST(TechRulesTest, UsePaysTheMembersOwnCostOrRefuses) {
    const struct {
        int32_t mp;
        int32_t hp0, hp1;
        uint8_t target;
        int character, member;
        TechUseOutcome outcome;
        int32_t mpAfter;
    } cases[] = {
        {40, 500, 500, 1, 2, 2, TechUseOutcome::kNothingToHeal, 40},  // nobody hurt: free
        {4, 400, 500, 1, 2, 2, TechUseOutcome::kTooLittleMp, 4},       // pays column 2's 5
        {5, 400, 500, 1, 2, 2, TechUseOutcome::kUsed, 0},
        {0, 500, 400, 0, 1, 1, TechUseOutcome::kUsed, 0},              // a cost of 0
        {40, 400, 500, 0, 1, 1, TechUseOutcome::kNothingToHeal, 40},  // target member 1 unhurt
    };
    for (const auto& c : cases) {
        TechFixture f;
        // Power 10 with a status of 1 gives 10, plus (R x 2) >> 8, which is 0 for a table byte
        // below 128.
        f.common.technicTables.technicData0.rows[3][1] = 10;
        f.common.characters[1].status()[3] = 1;
        f.common.characters[2].status()[3] = 1;
        f.common.characters[c.character].mp() = c.mp;
        f.common.characters[0].hp() = c.hp0;
        f.common.characters[1].hp() = c.hp1;
        const TechListEntry e = techEntry(1, 3, {0, 1, 2}, {3, 0, 5}, c.target);
        // Row 3 of technicBase is all zeros, and canUseTech refuses a tech with such a row.
        // useFieldTech does not repeat that check, so a caller that wants the rule has to ask
        // canUseTech first.
        const TechUseResult r = useFieldTech(f.common, e, c.member, c.character, 1, 0);
        EXPECT_EQ(r.outcome, c.outcome) << "mp " << c.mp;
        EXPECT_EQ(f.common.characters[c.character].mp(), c.mpAfter) << "mp " << c.mp;
        if (r.outcome != TechUseOutcome::kUsed) {
            EXPECT_TRUE(r.amounts.empty());
            EXPECT_EQ(f.common.characters[0].hp(), c.hp0);
        } else if (c.target == 1) {
            // Whole party: every member gets its nominal value.
            EXPECT_EQ(r.amounts, (std::vector<int>{10, 10, 10}));
            EXPECT_EQ(f.common.characters[0].hp(), 410);
            // Character 1 was already at 500, so the 10 reported for it changes nothing.
            EXPECT_EQ(f.common.characters[1].hp(), 500);
        } else {
            EXPECT_EQ(r.amounts, (std::vector<int>{-1, 10, -1}));
            EXPECT_EQ(f.common.characters[1].hp(), 410);
        }
    }
}

}  // namespace
