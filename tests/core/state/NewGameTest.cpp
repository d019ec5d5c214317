/*
 * Checks how CommonData starts a new game, starts New Game+, hands out default gear, counts play
 * time and locks the menu. A new game takes two steps: initNewGame resets the state and leaves the
 * names empty, then initNewGameWorld fills in names, money, story variables and bytes of the
 * memory image. setup ends with the first step only, while startNewGamePlus resets the story and
 * keeps the characters' growth. The fixture supplies what these steps read and write: a loaded
 * player message file behind the global msgData and a memory image.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"

namespace {

using Bytes = std::vector<uint8_t>;

class NewGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string player;
        for (int line = 0; line < 20; ++line) player += "Hero" + std::to_string(line) + "\n";
        // The file has to exist before store.load() reads it. The names of initNewGameWorld come
        // from its first lines.
        sandbox.folder.write("Localize/en/msg/player.txt", player);
        store.load();
        saved = msgData;
        msgData = &store;
        parts = std::make_unique<testsupport::GameStateParts>();
        // The second step writes into the image, and addPlayTime does not count without one, so
        // each test starts with an image in place.
        common().image = createMemoryImage();
    }
    // store dies with the fixture, so the global pointer must stop pointing at it before then.
    void TearDown() override { msgData = saved; }
    CommonData& common() { return parts->common; }
    PlayData& play() { return parts->play; }

    testsupport::FileLayerSandbox sandbox;
    MsgData store;
    MsgData* saved = nullptr;
    std::unique_ptr<testsupport::GameStateParts> parts;
};

TEST_F(NewGameTest, FirstStepLeavesNamesEmptyAndTheSecondGivesTheDefaults) {
    CommonData& c = common();
    // These values are planted so that the checks after the reset can tell a field that was
    // cleared from one that was left alone.
    c.commonRecord[15] = 77;
    c.commonRecord[40] = 3;
    c.inventory[5].flag = 9;
    c.inventory[5].id = 0x0005;
    c.inventory[5].count = 4;
    play().vars[300] = 5;
    parts->options.battleSpeed = 7;
    parts->options.word31 = 12;
    parts->shared.sharedRecords[4][5] = 8;
    c.initNewGame();
    for (int n = 0; n < 10; ++n) EXPECT_EQ(c.getName(n), "") << n;
    EXPECT_EQ(c.commonRecord[15], 77);
    EXPECT_EQ(c.commonRecord[40], 0);
    EXPECT_EQ(c.inventory[5].id, 0);
    EXPECT_EQ(c.inventory[5].count, 0);
    // The reset empties the slot's id and count but keeps its flag.
    EXPECT_EQ(c.inventory[5].flag, 9);
    EXPECT_EQ(play().vars[300], 0);
    EXPECT_EQ(parts->options.battleSpeed, 4);
    EXPECT_EQ(parts->options.word31, 12);  // not an option the reset writes
    EXPECT_EQ(parts->shared.sharedRecords[4][5], 0);
    EXPECT_EQ(c.currentSlot, 255);
    EXPECT_EQ(c.startRecord[13], 0xE0);
    EXPECT_EQ(c.wordTableTail[0], 1);        // bit 0
    // Bits count from the low end of each word, eight to a word: bit 21 is word 21 / 8 = 2, bit 21
    // % 8 = 5, and bit 91 is word 11, bit 3.
    EXPECT_EQ(c.wordTableTail[2], 1 << 5);   // bit 21
    EXPECT_EQ(c.wordTableTail[11], 1 << 3);  // bit 91
    // The mask counts from the high end, so 0x80 is character 0, the only one present at the
    // start.
    EXPECT_EQ(c.names.characterMask(), 0x80);
    EXPECT_EQ(play().partyOrder[0], 0);
    EXPECT_EQ(play().partyOrder[1], 128);
    // The characters have their start values and status.
    EXPECT_EQ(c.characters[6].level(), 37);
    EXPECT_EQ(c.characters[6].experience(), 97780);
    EXPECT_EQ(c.characters[3].accessory(), 0x3004);
    EXPECT_EQ(c.characters[2].maxHp(), 75);
    EXPECT_EQ(c.characters[0].v[71], -1);

    c.initNewGameWorld();
    EXPECT_EQ(c.getName(0), "Hero0");
    EXPECT_EQ(c.getName(7), "Hero7");
    EXPECT_EQ(c.getName(8), "Hero0");  // short forms keep the name outside Japanese
    EXPECT_EQ(c.getName(9), "Hero1");
    EXPECT_EQ(c.names.money(), 400);
    EXPECT_EQ(play().vars[97], 1);
    EXPECT_EQ(play().vars[479], 128);
    EXPECT_EQ(play().vars[84], 0x80);
    EXPECT_EQ(parts->world.records[0][1], 416);
    EXPECT_EQ(parts->world.records[0][21], 128);
    EXPECT_EQ(c.image->read8(0x2E290), 160);
    EXPECT_EQ(c.image->read8(0x2E294), 128);
}

TEST_F(NewGameTest, StartValuesOfEveryCharacter) {
    CommonData& c = common();
    c.initCharacters();
    // These are the values before any growth in play. The expToNext of 20 at level 1 and 40 at
    // level 2 is what gainExperience counts down from.
    const struct { int32_t level, experience, weapon, armor, helmet, accessory, expToNext, maxHp, maxMp; } start[7] = {
        {1, 0, 0x0001, 0x1001, 0x2001, 0x3001, 20, 70, 8},
        {1, 0, 0x0011, 0x1001, 0x2001, 0x3002, 20, 65, 12},
        {2, 20, 0x001F, 0x1002, 0x2001, 0x3010, 40, 75, 14},
        {10, 1840, 0x002E, 0x1006, 0x2003, 0x3004, 650, 235, 24},
        {5, 240, 0x003B, 0x1003, 0x2002, 0x3003, 160, 128, 17},
        {18, 11520, 0x0044, 0x1008, 0x2006, 0x3018, 2050, 335, 38},
        {37, 97780, 0x004B, 0x1015, 0x200C, 0x3006, 7940, 650, 84},
    };
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        CharaData& chara = c.characters[k];
        EXPECT_EQ(chara.id(), k);
        EXPECT_EQ(chara.level(), start[k].level);
        EXPECT_EQ(chara.experience(), start[k].experience);
        EXPECT_EQ(chara.weapon(), start[k].weapon);
        EXPECT_EQ(chara.armor(), start[k].armor);
        EXPECT_EQ(chara.helmet(), start[k].helmet);
        EXPECT_EQ(chara.accessory(), start[k].accessory);
        EXPECT_EQ(chara.expToNext(), start[k].expToNext);
        EXPECT_EQ(chara.maxHp(), start[k].maxHp);  // no item tables: equipment adds nothing
        // Current HP starts full, so it equals the maximum.
        EXPECT_EQ(chara.hp(), start[k].maxHp);
        EXPECT_EQ(chara.maxMp(), start[k].maxMp);
        EXPECT_EQ(chara.v[3], 128);
        EXPECT_EQ(chara.v[71], -1);
        EXPECT_EQ(chara.status()[0], chara.stats()[0]);  // statistic 1 with equipment
    }
}

TEST_F(NewGameTest, NewGamePlusKeepsTheCharactersAndStartsTheStoryAgain) {
    CommonData& c = common();
    c.initNewGame();
    c.initNewGameWorld();
    CharaData& hero = c.characters[0];
    // The planted values differ from what a fresh start gives, so a field that was wrongly reset
    // or wrongly kept shows up below.
    hero.level() = 40;
    hero.experience() = 123456;
    hero.hp() = 3;
    hero.mp() = 1;
    hero.weapon() = 0x0009;
    c.startRecord[20] = 0x55;
    c.names.clearCount() = 2;
    c.names.clearSaveCount = 3;
    c.names.money() = 9999;
    c.names.playTimeSeconds = 5000;
    c.names.names[0] = "Changed";
    play().vars[480] = 0x21;
    play().vars[100] = 9;
    // All seven characters are in the party with two empty places behind them. Afterwards only
    // character 0 may be left, so the old order must be cleared and not just have its first place
    // set.
    for (int k = 0; k < 9; ++k) play().partyOrder[k] = k < 7 ? k : 128;
    parts->options.classicUi = 0;
    parts->options.battleMode = 1;
    parts->options.word15 = 6;
    parts->options.battleSpeed = 1;
    c.startNewGamePlus();

    EXPECT_EQ(hero.level(), 40);
    EXPECT_EQ(hero.experience(), 123456);
    // HP and MP were set to 3 and 1 above, so equality with the maximum shows that they were
    // refilled.
    EXPECT_EQ(hero.hp(), hero.maxHp());
    EXPECT_EQ(hero.mp(), hero.maxMp());
    // Level and experience stay, but gear goes back to the default, and the exchange must not lose
    // the weapon that was worn.
    EXPECT_EQ(hero.weapon(), 0x0001);
    EXPECT_EQ(c.getItemCount(0x0009), 1);  // the old weapon went back into the bag
    EXPECT_EQ(c.startRecord[20], 0x55);
    EXPECT_EQ(c.names.clearCount(), 2);
    EXPECT_EQ(c.names.clearSaveCount, 3);
    EXPECT_EQ(c.names.money(), 400);
    EXPECT_EQ(c.names.playTimeSeconds, 0);
    EXPECT_EQ(c.getName(0), "Hero0");
    // vars[480] survives the reset while its neighbours in the array are cleared or set to start
    // values.
    EXPECT_EQ(play().vars[480], 0x21);
    EXPECT_EQ(play().vars[100], 0);
    EXPECT_EQ(play().vars[507], 69);
    EXPECT_EQ(play().vars[463], 16);
    EXPECT_EQ(c.commonBlock[0], 1);
    EXPECT_EQ(play().partyOrder[0], 0);
    for (int k = 1; k < 9; ++k) EXPECT_EQ(play().partyOrder[k], 128) << k;
    // classicUi, battleMode and word15 keep the player's choice, but battleSpeed returns to 4 as
    // in a plain new game.
    EXPECT_EQ(parts->options.classicUi, 0);
    EXPECT_EQ(parts->options.battleMode, 1);
    EXPECT_EQ(parts->options.word15, 6);
    EXPECT_EQ(parts->options.battleSpeed, 4);
}

TEST_F(NewGameTest, DefaultGearAndMarkedItems) {
    // Weapon 3 carries the New Game+ mark (menu flags 0x10).
    Bytes menu = {4, 0, 0, 0};
    // The file is a four-byte row count followed by rows of six bytes, with the flags in the first
    // byte.
    for (int row = 0; row < 4; ++row) menu.insert(menu.end(), {static_cast<uint8_t>(row == 3 ? 0x10 : 0), 0, 0, 0, 0, 0});
    sandbox.folder.write("Game/common/WeaponMenuDataTable.dat", menu);
    CommonData& c = common();
    c.itemTables.load();
    c.addItem(0x0003, 5);
    c.addItem(0x0002, 5);
    c.addItem(0x1001, 1);  // the default armour of character 1 is held
    // The mark belongs to the item row, so the whole stack of five goes, while the unmarked 0x0002
    // keeps its five.
    c.dropMarkedItems();
    EXPECT_EQ(c.getItemCount(0x0003), 0);
    EXPECT_EQ(c.getItemCount(0x0002), 5);

    CharaData& c1 = c.characters[1];
    c1.weapon() = 0x0002;
    c1.armor() = 0x1004;
    c1.helmet() = 0x2001;
    c1.accessory() = 0x3002;
    // Gear that differs from the default is swapped out into the bag: the worn 0x0002 raises the
    // stack of five to 6, and 0x1004 arrives as a new item. The default weapon 0x0011 was not in
    // the bag and is equipped all the same, but the held 0x1001 is used up.
    c.equipDefaultGear(1);
    EXPECT_EQ(c1.weapon(), 0x0011);
    EXPECT_EQ(c1.armor(), 0x1001);
    EXPECT_EQ(c.getItemCount(0x0002), 6);
    EXPECT_EQ(c.getItemCount(0x1004), 1);
    EXPECT_EQ(c.getItemCount(0x1001), 0);  // taken from the bag

    c.characters[5].weapon() = 0x0046;
    c.equipDefaultGear(5);
    EXPECT_EQ(c.characters[5].weapon(), 0x0046);  // character 5 keeps its weapon
    EXPECT_EQ(c.characters[5].armor(), 0x1008);
}

TEST_F(NewGameTest, PlayTime) {
    CommonData& c = common();
    // One second below the cap of 359940, which is 99 hours and 59 minutes. Adding 2.5 would give
    // 359941 whole seconds; the count stops at the cap and the half second stays in the fraction.
    c.names.playTimeSeconds = 359939;
    c.playTimeFraction = 0;
    c.addPlayTime(2.5f);
    EXPECT_EQ(c.names.playTimeSeconds, 359940);
    EXPECT_FLOAT_EQ(c.playTimeFraction, 0.5f);

    c.names.playTimeSeconds = 0;
    c.playTimeFraction = 0;
    int calls = 0;
    // Frames shorter than a second must add up in the fraction: 62 calls reach 0.992 and the 63rd
    // reaches 1.008, so one second is counted and 0.008 is left. The bound of 100 ends the loop if
    // the time never advances.
    while (c.names.playTimeSeconds == 0 && calls < 100) {
        c.addPlayTime(0.016f);
        ++calls;
    }
    EXPECT_EQ(calls, 63);
    EXPECT_NEAR(c.playTimeFraction, 63 * 0.016 - 1.0, 1e-4);

    c.addPlayTime(std::numeric_limits<float>::infinity());  // not a number of seconds: ignored
    EXPECT_EQ(c.names.playTimeSeconds, 1);

    // Without an image the clock stands still, so even ten seconds leave the count at 1.
    c.image = nullptr;
    c.addPlayTime(10.0f);
    EXPECT_EQ(c.names.playTimeSeconds, 1);
}

TEST_F(NewGameTest, MenuLock) {
    CommonData& c = common();
    MemoryImage& image = *c.image;
    // The image bytes are cleared so that nothing but the map number and vars[463] can decide the
    // first result.
    for (uint32_t a : {0x2E294u, 0x2E299u, 0x2E29Eu}) image.write8(a, 0);
    play().vars[463] = 0;
    play().mapId = 500;
    EXPECT_TRUE(c.isMenuLocked());
    // Bit 0x40 at 0x2E299 opens the menu again on map 500.
    image.write8(0x2E299, 0x40);
    EXPECT_FALSE(c.isMenuLocked());
    play().mapId = 12;
    image.write8(0x2E299, 0);
    EXPECT_FALSE(c.isMenuLocked());
    // Bit 0x80 of vars[463] locks the menu even on map 12, which was open a moment ago.
    play().vars[463] = 0x80;
    EXPECT_TRUE(c.isMenuLocked());
}

TEST_F(NewGameTest, TheTableLoadEndsWithTheFirstNewGameStep) {
    CommonData& c = common();
    c.currentSlot = 3;
    c.setup();
    EXPECT_EQ(c.currentSlot, 255);
    EXPECT_EQ(c.characters[4].level(), 5);
    // The empty name shows that setup stopped before the second step, which would have given
    // Hero0.
    EXPECT_EQ(c.getName(0), "");
    EXPECT_EQ(c.tablesLoaded, 1);
}

}  // namespace
