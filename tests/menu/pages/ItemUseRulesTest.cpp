/*
 * Checks the rules for using an item from the menu against a small hand-made set of item tables.
 * The calls follow a fixed order: computeItemEffects fills one record per front slot,
 * useFlagsForTarget turns the target's record into flags, itemUseHelps decides whether the use
 * would change something, and applyItemEffects writes the characters and returns the amounts to
 * show. Records are indexed by front slot, while targets and returned amounts are indexed by
 * member, which counts occupied slots. A party with a gap keeps these two apart.
 */
#include "menu/pages/ItemUseRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "tests/support/GameStateParts.h"

namespace {

using namespace nsItemUse;

// Item info records by index: flags, restoreWhich, multiplier, base.
constexpr int32_t kHerb = 0x4001;        // 3 x 10 HP
constexpr int32_t kFullHerb = 0x4002;    // HP to max (multiplier 15)
constexpr int32_t kTonic = 0x4003;       // HP and MP 2 x 5
constexpr int32_t kElixir = 0x4004;      // full restore, whole party
constexpr int32_t kLottery = 0x4005;     // random restore
constexpr int32_t kCapsule1 = 0x4011;
constexpr int32_t kCapsule3 = 0x4013;

// Puts characters 0, 1 and 2 in front at full HP and MP and fills a table row for each id above.
// An id picks its row by its low bits, so 0x4011 reads info[0x11].
struct UseFixture {
    // Has to stay declared before common: members are initialised in declaration order, and common
    // binds to an object inside parts.
    std::unique_ptr<testsupport::GameStateParts> parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;

    UseFixture() {
        auto& info = common.itemTables.itemInfoData.rows;
        info.assign(0x20, {});
        info[1] = {0x80, 0x80, 3, 10};
        info[2] = {0x80, 0x80, 15, 1};
        info[3] = {0x80, 0xC0, 2, 5};
        info[4] = {0x08, 0, 0, 0};
        info[5] = {0x10, 0, 0, 0};
        info[0x11] = {0x02, 0, 0, 0};
        info[0x13] = {0x02, 0, 0, 0};
        common.itemTables.itemMenuData.rows.assign(0x20, {0x02, 0, 0});
        common.itemTables.itemMenuData.rows[4][2] = 0x81;  // whole party
        // Max HP differs per character, so an expected 103 or 104 also tells whose record was
        // read.
        for (int c = 0; c < CommonData::kCharacters; ++c) {
            CharaData& chara = common.characters[c];
            chara.maxHp() = 100 + c;
            chara.hp() = 100 + c;
            chara.maxMp() = 20;
            chara.mp() = 20;
        }
        setParty(0, 1, 2);
    }
    void setParty(int32_t a, int32_t b, int32_t c) {
        parts->play.partyOrder[0] = a;
        parts->play.partyOrder[1] = b;
        parts->play.partyOrder[2] = c;
    }
};

TEST(ItemUseRulesTest, EffectsPerFrontSlot) {
    UseFixture f;
    f.setParty(3, PlayData::kEmptySlot, 5);
    const struct {
        int32_t id;
        int random;
        ItemEffect slot0;
    } cases[] = {
        {kHerb, 0, {30, 0, 0, 0, 0}},
        {kFullHerb, 0, {103, 0, 0, 0, 0}},
        {kTonic, 0, {10, 10, 0, 0, 0}},
        {kElixir, 0, {103, 20, 0, 0, 0}},
        {kCapsule1, 0, {0, 0, 1, 0, 0}},
        {kCapsule3, 0, {0, 0, 0, 0, 1}},
        // Random restore: table byte 0 -> 0 %, 13 -> 5 %, 52 -> 20 %, 128 -> 50 %.
        {kLottery, 1, {103, 20, 0, 0, 0}},
        {kLottery, 2, {103, 0, 0, 0, 0}},
        {kLottery, 3, {0, 30, 0, 0, 0}},
        {kLottery, 4, {50, 0, 0, 0, 0}},
    };
    f.common.randomTable[1] = 0;
    f.common.randomTable[2] = 13;
    f.common.randomTable[3] = 52;
    f.common.randomTable[4] = 128;
    for (const auto& c : cases) {
        ItemEffect out[kFrontSlots];
        computeItemEffects(f.common, c.id, out, c.random);
        const ItemEffect& e = out[0];
        EXPECT_EQ(e.hp, c.slot0.hp) << c.id << " " << c.random;
        EXPECT_EQ(e.mp, c.slot0.mp) << c.id << " " << c.random;
        EXPECT_EQ(e.capsule1, c.slot0.capsule1) << c.id;
        EXPECT_EQ(e.capsule3, c.slot0.capsule3) << c.id;
        // The empty slot keeps zeros; slot 2 is character 5.
        EXPECT_EQ(useFlagsOf(out[1]), 0) << c.id;
        // With index 1 the draw restores both HP and MP, while entries 2 and 3 would restore just
        // one of them. Equal flags therefore show that one draw serves all slots of a use.
        EXPECT_EQ(useFlagsOf(out[2]), useFlagsOf(out[0])) << c.id;
    }
    // Both capsules have identical info and menu rows here, so the kind has to come from the id
    // itself.
    EXPECT_EQ(capsuleKindOf(f.common, kCapsule1), 1);
    EXPECT_EQ(capsuleKindOf(f.common, kCapsule3), 3);
    EXPECT_EQ(capsuleKindOf(f.common, kHerb), 0);
    EXPECT_EQ(targetModeOf(f.common, kElixir), kTargetParty);
    EXPECT_EQ(targetModeOf(f.common, kHerb), kTargetOne);
}

TEST(ItemUseRulesTest, RefusalTestWantsSomethingToChange) {
    UseFixture f;
    const struct {
        const char* name;
        int32_t id;
        int target;
        int hp1;
        int16_t status2of0;
        bool helps;
    } cases[] = {
        {"full HP refused", kFullHerb, 0, 101, 0, false},
        {"one hurt member, one target: other member", kHerb, 0, 50, 0, false},
        {"one hurt member, one target: that member", kHerb, 1, 50, 0, true},
        {"whole party: any member gains", kElixir, 0, 50, 0, true},
        {"whole party: nobody gains", kElixir, 0, 101, 0, false},
        {"capsule 3 at its cap", kCapsule3, 0, 101, 16, false},
        {"capsule 3 below its cap", kCapsule3, 0, 101, 15, true},
    };
    for (const auto& c : cases) {
        f.common.characters[1].hp() = c.hp1;
        f.common.characters[0].status()[2] = c.status2of0;
        ItemEffect effects[kFrontSlots];
        computeItemEffects(f.common, c.id, effects, 0);
        // The flags are taken from the target even when the whole party is meant, so itemUseHelps
        // has to look at the other members itself: character 1 at 50 of 101 HP makes the elixir
        // useful although target 0 is full.
        const int flags = useFlagsForTarget(f.common, effects, c.target);
        EXPECT_EQ(itemUseHelps(f.common, targetModeOf(f.common, c.id), c.target, effects, flags), c.helps) << c.name;
    }
}

TEST(ItemUseRulesTest, PassesClampAndShowTheNominalAmount) {
    UseFixture f;
    f.common.characters[0].hp() = 1;
    f.common.characters[1].hp() = 90;
    f.common.characters[1].mp() = 15;
    ItemEffect effects[kFrontSlots];
    computeItemEffects(f.common, kFullHerb, effects, 0);
    // A pass has one entry per member, with -1 where nothing was applied. HP goes to 1 + 100 = 101
    // and stops at the max of 100.
    auto passes = applyItemEffects(f.common, kTargetOne, 0, effects, useFlagsForTarget(f.common, effects, 0));
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0], (std::vector<int>{100, -1, -1}));
    EXPECT_EQ(f.common.characters[0].hp(), 100);

    // HP and MP: two passes, every member of a one-member use untouched but 1.
    computeItemEffects(f.common, kTonic, effects, 0);
    passes = applyItemEffects(f.common, kTargetOne, 1, effects, useFlagsForTarget(f.common, effects, 1));
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0], (std::vector<int>{-1, 10, -1}));
    EXPECT_EQ(passes[1], (std::vector<int>{-1, 10, -1}));
    EXPECT_EQ(f.common.characters[1].hp(), 100);
    EXPECT_EQ(f.common.characters[1].mp(), 20);  // 15 + 10 clamped to max
}

TEST(ItemUseRulesTest, AGapInThePartyUsesEachMembersOwnSlotRecord) {
    UseFixture f;
    f.setParty(PlayData::kEmptySlot, 2, 4);  // members 0 and 1 sit in slots 1 and 2
    f.common.characters[2].hp() = 10;
    f.common.characters[4].hp() = 10;
    ItemEffect effects[kFrontSlots];
    computeItemEffects(f.common, kFullHerb, effects, 0);
    EXPECT_EQ(effects[0].hp, 0);
    EXPECT_EQ(effects[1].hp, 102);
    EXPECT_EQ(effects[2].hp, 104);
    const int flags = useFlagsForTarget(f.common, effects, 1);
    EXPECT_EQ(flags, kUseHp);
    ASSERT_TRUE(itemUseHelps(f.common, kTargetOne, 1, effects, flags));
    const auto passes = applyItemEffects(f.common, kTargetOne, 1, effects, flags);
    // Member 1 is character 4 in slot 2. Reading slot 1's record instead would give 10 + 102,
    // which also clamps to 104 HP, so it is the reported 104 that tells the two records apart. The
    // list has two entries because the gap is no member.
    EXPECT_EQ(passes[0], (std::vector<int>{-1, 104}));
    EXPECT_EQ(f.common.characters[4].hp(), 104);
    EXPECT_EQ(f.common.characters[2].hp(), 10);
}

TEST(ItemUseRulesTest, CapsuleRaisesItsBaseUpToTheCap) {
    UseFixture f;
    f.common.characters[0].growthBase()[0] = 98;
    ItemEffect effects[kFrontSlots];
    computeItemEffects(f.common, kCapsule1, effects, 0);
    // The first round raises 98 to 99, the second starts at the cap. applyItemEffects does not
    // refuse then: it leaves 99 and still reports 1, so a caller has to ask itemUseHelps
    // beforehand.
    for (int expected : {99, 99}) {
        const auto passes = applyItemEffects(f.common, kTargetOne, 0, effects, kUseCapsule1);
        EXPECT_EQ(passes[0], (std::vector<int>{1, -1, -1}));
        EXPECT_EQ(f.common.characters[0].growthBase()[0], expected);
    }
}

}  // namespace
