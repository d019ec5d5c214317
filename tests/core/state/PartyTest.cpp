/*
 * Checks the rules for characters and bag in CommonData: HP limits, levels, statistics, item
 * counts, obtained-item bits, the status worked out from equipment, and combo techniques. It also
 * covers two free functions, one reading equipped ids through the global gameWork and one
 * shortening names through the loaded messages. Most tests set a character's fields directly, call
 * one method and compare the fields it wrote. Levelling passes through several stages:
 * gainExperience uses up points and raises the level, applyLevelGrowth adds HP and MP for the
 * level reached, and recalcLevelStats works the statistics out from their base values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/CommonData.h"
#include "core/state/EquippedItem.h"
#include "core/state/GameWork.h"
#include "core/files/FileAccess.h"
#include "core/MsgData.h"
#include "core/NameShortForm.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"
#include "tests/support/TableFileBytes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::tableFileBytes;

class PartyTest : public ::testing::Test {
protected:
    void SetUp() override { parts = std::make_unique<testsupport::GameStateParts>(); }
    CommonData& common() { return parts->common; }
    CharaData& chara(int c) { return parts->common.characters[c]; }

    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<testsupport::GameStateParts> parts;
};

TEST_F(PartyTest, HpIsClampedToTheMaximum) {
    chara(2).maxHp() = 120;
    const struct { int value; int32_t stored; } cases[] = {{500, 120}, {-5, 0}, {77, 77}, {120, 120}};
    for (const auto& c : cases) {
        common().setHp(2, c.value);
        EXPECT_EQ(chara(2).hp(), c.stored) << c.value;
    }
    common().setHp(7, 10);  // no such character: nothing happens
    common().setHp(-1, 10);
}

// The maximum is clamped to 1 to 999 first, then the current HP to 0 up to that new maximum: a
// maximum of 1200 with 1100 HP ends as 999 and 999, and a maximum of 0 still leaves 1 and 1.
TEST_F(PartyTest, StoringAStatusClampsMaximumHp) {
    StatusBlock block;
    for (int k = 1; k < 14; ++k) block.v[k] = 10 + k;
    const struct { int32_t maxIn; int32_t hpBefore; int32_t maxHp; int32_t hp; } cases[] = {
        {0, 5, 1, 1}, {1200, 1100, 999, 999}, {300, 500, 300, 300}, {300, -4, 300, 0}, {300, 200, 300, 200},
    };
    for (const auto& c : cases) {
        block.v[0] = c.maxIn;
        chara(0).hp() = c.hpBefore;
        common().applyStatus(0, block);
        EXPECT_EQ(chara(0).maxHp(), c.maxHp);
        EXPECT_EQ(chara(0).hp(), c.hp);
    }
    // Entry 0 of the block goes to maximum HP, so the status values are shifted by one: status 0
    // is v[1] = 11 and status 12 is v[13] = 23.
    EXPECT_EQ(chara(0).status()[0], 11);
    EXPECT_EQ(chara(0).status()[12], 23);
}

TEST_F(PartyTest, ExperienceAndLevels) {
    CharaData& c = chara(0);
    c.level() = 1;
    c.expToNext() = 20;
    c.baseMaxHp() = 70;
    c.maxMp() = 8;
    int32_t points = 50;
    // One call raises at most one level and leaves the unused points in the argument, so a caller
    // repeats it while it returns true. Here 20 of the 50 points complete level 1, and the next
    // call takes the remaining 30 off the 40 that level 2 needs, leaving 10.
    EXPECT_TRUE(common().gainExperience(0, points));
    EXPECT_EQ(c.level(), 2);
    EXPECT_EQ(points, 30);
    EXPECT_EQ(c.expToNext(), 40);
    EXPECT_EQ(c.baseMaxHp(), 83);  // character 0 gains 13 HP up to level 10
    EXPECT_EQ(c.maxMp(), 10);      // and 2 MP up to level 34
    EXPECT_FALSE(common().gainExperience(0, points));
    EXPECT_EQ(c.expToNext(), 10);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(c.level(), 2);

    c.level() = 99;
    c.expToNext() = 0;
    points = 5000;
    // At level 99 the points are still used up, so a caller does not go round forever with a rest.
    EXPECT_FALSE(common().gainExperience(0, points));
    EXPECT_EQ(points, 0);
    EXPECT_EQ(c.level(), 99);

    // Level 98 to 99: the table has nothing more to need.
    c.level() = 98;
    c.expToNext() = 10;
    points = 10;
    EXPECT_TRUE(common().gainExperience(0, points));
    EXPECT_EQ(c.level(), 99);
    EXPECT_EQ(c.expToNext(), 0);
}

TEST_F(PartyTest, LevelGrowthFollowsTheBrackets) {
    const struct { int character; int32_t newLevel; int32_t hpGain; int32_t mpGain; } cases[] = {
        {0, 10, 13, 2}, {0, 11, 15, 2}, {0, 49, 10, 1}, {1, 13, 14, 2}, {3, 29, 20, 1}, {6, 36, 28, 1},
        {6, 35, 28, 2}, {5, 99, 10, 1},
    };
    // The gain depends on the level already reached, so the level must be set before the call.
    // Character 6 still gains 2 MP on reaching 35 but only 1 on reaching 36.
    for (const auto& k : cases) {
        CharaData& c = chara(k.character);
        c.level() = k.newLevel;
        c.baseMaxHp() = 100;
        c.maxMp() = 10;
        common().applyLevelGrowth(k.character);
        EXPECT_EQ(c.baseMaxHp(), 100 + k.hpGain) << k.character << " " << k.newLevel;
        EXPECT_EQ(c.maxMp(), 10 + k.mpGain) << k.character << " " << k.newLevel;
    }
    chara(4).level() = 50;
    // Growth stops at 999 HP and 99 MP, so 995 can rise by no more than 4.
    chara(4).baseMaxHp() = 995;
    chara(4).maxMp() = 99;
    common().applyLevelGrowth(4);
    EXPECT_EQ(chara(4).baseMaxHp(), 999);
    EXPECT_EQ(chara(4).maxMp(), 99);
}

TEST_F(PartyTest, LevelStatisticsAndCharacterFivesWeapon) {
    CharaData& c = chara(5);
    c.level() = 48;
    for (int k = 0; k < 6; ++k) c.growthBase()[k] = 10;
    c.stats()[2] = 33;  // statistic 3 does not grow
    // Each statistic is its base plus growth * (level - 1) / 100 in whole numbers: at level 48 a
    // growth of 150 gives 7050 / 100 = 70 and the result 80. Starting from the base each time
    // means that a repeated call does not add the growth twice.
    common().recalcLevelStats(5);
    EXPECT_EQ(c.weapon(), 70);
    // Growth 150, 172, 72, 80, 30, 152 per 100 levels for statistics 1, 2, 5, 6, 4, 7.
    EXPECT_EQ(c.stats()[0], 10 + 150 * 47 / 100);
    EXPECT_EQ(c.stats()[1], 10 + 172 * 47 / 100);
    EXPECT_EQ(c.stats()[4], 10 + 72 * 47 / 100);
    EXPECT_EQ(c.stats()[5], 10 + 80 * 47 / 100);
    EXPECT_EQ(c.stats()[3], 10 + 30 * 47 / 100);
    EXPECT_EQ(c.stats()[6], 10 + 152 * 47 / 100);
    EXPECT_EQ(c.stats()[2], 33);
    c.level() = 99;
    common().recalcLevelStats(5);
    // Growth alone gives 172 * 98 / 100 = 168 here, far past the cap.
    EXPECT_EQ(c.stats()[1], 99);  // capped
    EXPECT_EQ(c.weapon(), 72);
}

TEST_F(PartyTest, InventoryRules) {
    CommonData& c = common();
    const int32_t potion = 0x4003;
    c.addItem(potion, 98);
    // Adding to a held stack stops at 99, so 98 + 5 does not become 103.
    c.addItem(potion, 5);
    EXPECT_EQ(c.getItemCount(potion), 99);
    EXPECT_EQ(c.inventory[259].id, potion);

    c.addItem(0x4004, 150);  // a new item keeps the count as given
    EXPECT_EQ(c.getItemCount(0x4004), 150);
    EXPECT_EQ(c.inventory[260].count, 150);

    c.addItem(0x4005, 2);
    c.removeItem(0x4005, 3);  // fewer held than asked: nothing removed
    EXPECT_EQ(c.getItemCount(0x4005), 2);
    c.removeItem(0x4005, 2);
    EXPECT_EQ(c.inventory[261].id, 0);
    EXPECT_EQ(c.inventory[261].count, 0);

    // A slot that holds the id with count 0 is reused by setItemCount.
    c.inventory[270].id = 0x4009;
    c.inventory[270].count = 0;
    c.setItemCount(0x4009, 7);
    EXPECT_EQ(c.inventory[270].count, 7);
    EXPECT_EQ(c.inventory[261].count, 0);
    c.setItemCount(0x4009, 200);
    EXPECT_EQ(c.inventory[270].count, 99);
    // A count of 0 gives the slot back and clears the id too.
    c.setItemCount(0x4009, 0);
    EXPECT_EQ(c.inventory[270].id, 0);

    // The six no-item ids and kinds without a slot run are refused.
    for (int32_t id : {0x0000, 0x1000, 0x2000, 0x3000, 0x4000, 0x5000, 0x6001, 0xF001, -1}) {
        c.addItem(id, 1);
        c.setItemCount(id, 1);
    }
    // The whole bag is searched because a refused id might have landed in another kind's run. Only
    // slots 259 and 260 still hold items.
    for (int s = 0; s < kInventorySlots; ++s) {
        if (s != 259 && s != 260) {
            EXPECT_EQ(c.inventory[s].count, 0) << s;
        }
    }

    // A full run takes nothing more.
    for (int k = 1; k <= 39; ++k) c.addItem(0x2000 + k, 1);
    c.addItem(0x2000 + 40, 1);
    EXPECT_EQ(c.getItemCount(0x2000 + 40), 0);
    EXPECT_EQ(c.getItemCount(0x2000 + 39), 1);
}

TEST_F(PartyTest, ItemObtainedBits) {
    CommonData& c = common();
    c.addItem(0x0005, 1);   // weapon: bit 5
    c.addItem(0x5010, 1);   // important item 16: bit 302 + 16 = 318
    c.addItem(0x5032, 1);   // important item 50: bit 352, past the record
    EXPECT_EQ(c.commonRecord[31], 1 << 5);
    // 318 / 8 = 39 and 318 % 8 = 6, so this is bit 0x40 of word 70. Bits count from the low end
    // here.
    EXPECT_EQ(c.commonRecord[31 + 318 / 8], 1 << (318 % 8));
    EXPECT_EQ(c.getItemCount(0x5032), 1);  // held, but no bit
    for (int w = 0; w < 126; ++w) {
        if (w != 31 && w != 31 + 318 / 8 && w != 15) {
            EXPECT_EQ(c.commonRecord[w], 0) << w;
        }
    }
    // Bit 351 is the last one: word 31 + 43 = 74, bit 7. Bit 352 would fall into word 75, which
    // belongs to something else, so it is refused, as is a negative bit.
    c.markItemObtained(351);
    EXPECT_EQ(c.commonRecord[74], 0x80);
    c.markItemObtained(352);
    c.markItemObtained(-3);
    EXPECT_EQ(c.commonRecord[75], 0);
}

TEST_F(PartyTest, StatusComputationWithItemTables) {
    // Weapon row 1 attack 20; armour row 2 defence 7; helmet row 1 defence 3.
    sandbox.folder.write("Game/common/WeaponDataTable.dat", tableFileBytes(2, {0, 0, 0, 0, 0, 20, 0, 0, 0, 0}));
    sandbox.folder.write("Game/common/ArmorDataTable.dat", tableFileBytes(3, {0, 0, 0, 0, 0, 0, 7, 0, 0}));
    sandbox.folder.write("Game/common/HelmetDataTable.dat", tableFileBytes(2, {0, 0, 0, 3, 0, 0}));
    // Weapon menu row 1: effect row 1, element byte 0x83 (+3 to element 10).
    sandbox.folder.write("Game/common/WeaponMenuDataTable.dat",
                         tableFileBytes(2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x83}));
    // Accessory 1 has an effect (bit 0x40 of its second byte) through row 2.
    sandbox.folder.write("Game/common/AccessorieDataTable.dat", tableFileBytes(2, {0, 0, 0, 0, 0, 0x40, 2, 0}));
    // Effect row 1: +50 to statistic 1 (cap 99); row 2: +10 to statistic 3 (cap 16).
    sandbox.folder.write("Game/common/EquipParamAddDataTable.dat", tableFileBytes(3, {0, 0, 0x80, 50, 0x40, 10}));
    common().itemTables.load();
    common().menuTables.load();

    CharaData& c = chara(0);
    c.baseMaxHp() = 400;
    for (int k = 0; k < 7; ++k) c.stats()[k] = 60;
    c.elementFlags() = 0x20;
    c.weapon() = 0x0001;
    c.armor() = 0x1002;
    c.helmet() = 0x2001;
    c.accessory() = 0x3001;
    StatusBlock out;
    // The second argument is the item to try on, and it replaces the worn item of its own kind.
    // The last argument, when true, keeps the call from marking anything as obtained.
    common().calcEquipStatus(0, 0x0001, out, true);
    EXPECT_EQ(out.v[0], 400);
    EXPECT_EQ(out.v[1], 99);  // 60 + 50 capped
    EXPECT_EQ(out.v[3], 16);  // 60 + 10 capped at 16
    // The attack uses statistic 1 after the bonus and cap: (100 + 1188) / 9 = 143.
    EXPECT_EQ(out.v[8], std::min(255, (5 * 20 + 12 * 99) / 9));
    EXPECT_EQ(out.v[9], 7 + 3 + 60);
    // Each element starts at 4. The high bit of 0x83 picks the first element and its low bits add
    // 3, giving 7; the innate flag 0x20 adds 1 to the third.
    EXPECT_EQ(out.v[10], 4 + 3);
    EXPECT_EQ(out.v[12], 5);  // innate element 0x20
    EXPECT_EQ(out.v[11], 4);

    // Accessory 0x300D adds half the maximum HP, capped at 999; armour 0x1026
    // clears the elements.
    c.accessory() = 0x300D;
    c.baseMaxHp() = 800;
    // Armour 0x1026 is only tried on, in place of the worn 0x1002. Half of 800 on top makes 1200,
    // hence the cap.
    common().calcEquipStatus(0, 0x1026, out, true);
    EXPECT_EQ(out.v[0], 999);
    EXPECT_EQ(out.v[10], 0);
    EXPECT_EQ(out.v[13], 0);

    // Characters 1 and 2 and character 5 use their own attack formulas.
    chara(1) = c;
    common().calcEquipStatus(1, 0x0001, out, true);
    EXPECT_EQ(out.v[8], 2 * (60 + 20) / 3);
    chara(5) = c;
    chara(5).level() = 10;
    common().calcEquipStatus(5, 0x0001, out, true);
    EXPECT_EQ(out.v[8], (16 * 99 + 20) / 9);

    // Marking: only when the character has joined and marking is allowed.
    common().calcEquipStatus(0, 0x0001, out, false);
    // This is still 0 because character 0 is not in the character mask yet, although marking was
    // allowed.
    EXPECT_EQ(common().commonRecord[31], 0);
    common().names.characterMask() = 0x80;
    common().calcEquipStatus(0, 0x0001, out, false);
    EXPECT_EQ(common().commonRecord[31], 1 << 1);  // weapon 1
}

TEST_F(PartyTest, ComboTechniquesNeedTheMembersAndTheirTechniques) {
    CommonData& c = common();
    // Techniques are numbered from 1 and their bits count from the high end: 28 is word 7 + 27 / 8
    // = 10, bit 0x80 >> 3 = 0x10.
    auto learn = [&c](int t) { c.startRecord[7 + (t - 1) / 8] |= 0x80 >> ((t - 1) % 8); };
    // Group 2: mask 0x1C (characters 3, 4, 5), techniques 28, 37, 46.
    for (int t : {28, 37, 46}) learn(t);
    int32_t* order = parts->play.partyOrder;
    for (int k = 0; k < 9; ++k) order[k] = 128;
    order[0] = 3;
    order[1] = 4;
    order[5] = 5;  // the reserve counts too
    // The accessory is 0x301A plus the group number, here 0x301C. One wearer among the three
    // members is enough.
    chara(4).accessory() = 0x301A + 2;
    // This old bit must vanish, which shows that the availability words are built anew and not
    // just added to.
    c.startRecord[40] = 0x80;  // recomputed from nothing
    c.updateComboTechAvailability();
    EXPECT_EQ(c.startRecord[41], 0x80);
    EXPECT_EQ(c.startRecord[40], 0);

    order[5] = 128;  // character 5 absent
    c.updateComboTechAvailability();
    EXPECT_EQ(c.startRecord[41], 0);

    order[5] = 5;
    // Technique 37 is the only one of the three whose bit lies in this word, so the other two stay
    // learned.
    c.startRecord[7 + 36 / 8] = 0;  // technique 37 not learned
    c.updateComboTechAvailability();
    EXPECT_EQ(c.startRecord[41], 0);

    order[6] = 120;  // a damaged slot value touches nothing outside the mask
    c.updateComboTechAvailability();
}

TEST(EquippedItemTest, ReadsTheGameWorkCharacters) {
    // The global pointer is expected to be null at this point, and the function answers 0 instead
    // of reading through it.
    EXPECT_EQ(getEquippedItemId(0, 0), 0);  // no game-work object
    auto work = std::make_unique<GameWork>();
    GameWork* saved = gameWork;
    gameWork = work.get();
    work->commonData.characters[3].helmet() = 0x2005;
    EXPECT_EQ(getEquippedItemId(3, 2), 0x2005);
    // Places run from 0 to 3 with the helmet at 2, so place 4 and character 7 both give 0.
    EXPECT_EQ(getEquippedItemId(3, 4), 0);
    EXPECT_EQ(getEquippedItemId(7, 0), 0);
    // work is destroyed at the end of the test, so the global must let go of it first.
    gameWork = saved;
}

class NameShortFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string player;
        for (int line = 0; line < 20; ++line) player += "name" + std::to_string(line) + "\n";
        player.replace(player.find("name17"), 6, "-chan");
        sandbox.folder.write("Localize/ja/msg/player.txt", player);
        // The language is chosen before the load so that the messages come from the ja folder,
        // where the file was written.
        languageIndex = 0;
        store.load();
        saved = msgData;
        msgData = &store;
    }
    void TearDown() override { msgData = saved; }
    testsupport::FileLayerSandbox sandbox;
    MsgData store;
    MsgData* saved = nullptr;
};

TEST_F(NameShortFormTest, JapaneseCutsByUtf16Units) {
    const std::string a = "\xE3\x81\x82", i = "\xE3\x81\x84", u = "\xE3\x81\x86", e = "\xE3\x81\x88";
    const std::string pair = "\xF0\x9F\x98\x80";  // one character, two units
    // Kind 0 keeps two units and kind 1 three plus the ending. When the cut would fall inside a
    // pair, kind 0 takes the whole pair in and grows to three units, while kind 1 leaves it out
    // and shrinks to two. Kind 2 changes nothing.
    const struct { int kind; std::string name; std::string shortForm; } cases[] = {
        {0, a + i + u + e, a + i},
        {0, a + pair + u, a + pair},  // the second unit begins a pair: three units
        {0, a, a},
        {0, "", ""},
        {1, a + i + u + e, a + i + u + "-chan"},
        {1, a + i + pair, a + i + "-chan"},  // a pair is never split
        {2, a + i + u + e, a + i + u + e},
    };
    for (const auto& c : cases) EXPECT_EQ(makeNameShortForm(c.kind, c.name), c.shortForm) << c.kind << c.name;
    // In another language each kind returns the name whole, and kind 1 adds no ending.
    languageIndex = 1;
    EXPECT_EQ(makeNameShortForm(0, a + i + u), a + i + u);
    EXPECT_EQ(makeNameShortForm(1, "Robin"), "Robin");
}

}  // namespace
