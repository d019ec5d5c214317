/*
 * Follows a game's state through the save format and back: the live game is gathered into a
 * SaveData record, the record becomes an unsealed body of bytes, and the body is parsed into a
 * record that a second game takes over. The first tests use only the record and the body, pinning
 * sizes, offsets, stored widths and the shorter or earlier bodies that still parse. The middle
 * ones probe the range checks, which are calls of their own beside parsing. The last ones run two
 * whole games over one memory image, where the order of filling, clearing and restoring matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/save/SaveData.h"
#include "core/state/CommonData.h"
#include "core/state/PlayData.h"
#include "core/state/WorldDataWords.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"
#include "tests/support/SaveFileBuilder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A parse leaves fields the body does not hold as they were, so a test that looks at defaults
// needs a new record and not one an earlier parse has filled.
std::unique_ptr<SaveData> freshRecord() { return std::make_unique<SaveData>(); }

// Goes both ways: record to body to record compares the fields, and writing the read record again
// compares the bytes. A failure names the seed through the trace and the differing field through
// `where`.
TEST(SaveDataTest, RandomRecordsSurviveTheBody) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const auto written = testsupport::randomSaveData(seed, seed < 6 ? 12 : 255);
        const Bytes body = serializeSaveData(*written);
        size_t nameBytes = 0;
        for (const std::string& n : written->names.names) nameBytes += n.size();
        // The fixed size already counts the ten length bytes of the names, so only the text itself
        // is added.
        EXPECT_EQ(body.size(), kSaveBodyFixedSize + nameBytes);
        auto read = freshRecord();
        ASSERT_EQ(parseSaveData(body.data(), body.size(), *read), 0);
        std::string where;
        EXPECT_TRUE(testsupport::sameSaveData(*written, *read, &where)) << where;
        EXPECT_EQ(serializeSaveData(*read), body);
    }
}

// A value too wide for its field loses its upper bits without an error and is not clamped: 0x12345
// in a 16-bit word comes back as 0x2345, and money of 0x1234567 in three bytes as 0x234567.
// Whoever fills the record has to keep the values within their widths.
TEST(SaveDataTest, ValuesAreCutToTheirStoredWidths) {
    auto r = freshRecord();
    r->vars[88] = 0x1FF;        // play variable 600
    r->characters[2].v[17] = -5;  // 32 bits: kept whole
    r->characters[2].v[4] = 0x12345;
    r->names.money() = 0x1234567;
    r->names.playTimeSeconds = (int64_t{1} << 40) + 0x345678;
    const Bytes body = serializeSaveData(*r);
    // Byte 0 is the format and the variables follow at one byte each, so record variable 88 sits
    // at offset 89. The record holds the play variables from 512 on first, which puts play
    // variable 600 at 600 - 512 = 88.
    EXPECT_EQ(body[0], 3);
    EXPECT_EQ(body[1 + 88], 0xFF);
    auto read = freshRecord();
    ASSERT_EQ(parseSaveData(body.data(), body.size(), *read), 0);
    EXPECT_EQ(read->vars[88], 0xFF);
    EXPECT_EQ(read->characters[2].v[17], -5);
    EXPECT_EQ(read->characters[2].v[4], 0x2345);
    EXPECT_EQ(read->names.money(), 0x234567);
    EXPECT_EQ(read->names.playTimeSeconds, 0x345678);  // the upper bits come back as 0
}

// Names are the part of the body whose length varies, so every offset behind them depends on their
// text. The same record is written without a name and with one of five bytes to measure that
// shift.
TEST(SaveDataTest, NameBytesMoveEveryLaterField) {
    auto r = freshRecord();
    r->names.money() = 0xABCDEF;
    r->menuSlot() = 17;
    r->wordTable[0] = 0x44;
    r->options.classicUi = 0;
    const Bytes plain = serializeSaveData(*r);
    ASSERT_EQ(plain.size(), 7835u);
    r->names.names[4] = "Orvel";
    const Bytes named = serializeSaveData(*r);
    ASSERT_EQ(named.size(), 7840u);
    const size_t n = 5;
    // A name is a length byte followed by its text. Names 0 to 3 are empty and take 2774 to 2777,
    // so name 4 has its length at 2778 and its letters at 2779 to 2783.
    EXPECT_EQ(named[2774 + 4], 5);  // name 4's length byte after four empty names
    EXPECT_EQ(std::string(named.begin() + 2779, named.begin() + 2784), "Orvel");
    // These offsets hold for a body with empty names: money in three bytes, lowest first, then the
    // menus' slot, the first entry of `wordTable` and, as the last byte, `classicUi`. With the
    // name, money's low byte moves from 2795 to 2800.
    const struct { size_t offset; uint8_t value; } fields[] = {
        {2795, 0xEF}, {2796, 0xCD}, {2797, 0xAB}, {2842, 17}, {2845, 0x44}, {7834, 0},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(plain[f.offset], f.value) << f.offset;
        EXPECT_EQ(named[f.offset + n], f.value) << f.offset;
    }
    // Nothing before the names may move. The ten empty names end at 2783 in the plain body, so the
    // bytes from 2784 on must reappear unchanged from 2789 on.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 2774, named.begin()));
    EXPECT_TRUE(std::equal(plain.begin() + 2784, plain.end(), named.begin() + 2784 + n));
}

TEST(SaveDataTest, TenLongNamesNeedABiggerBody) {
    auto r = freshRecord();
    // Ten different letters, so that names read back in the wrong order would show.
    for (int k = 0; k < 10; ++k) r->names.names[k] = std::string(255, static_cast<char>('A' + k));
    // Stored near the end of the body and different from its default of 1, so reading back 0
    // proves that the parser still finds the tail behind 2550 bytes of names.
    r->options.graphicMode = 0;
    const Bytes body = serializeSaveData(*r);
    ASSERT_EQ(body.size(), 7835u + 2550u);
    auto read = freshRecord();
    ASSERT_EQ(parseSaveData(body.data(), body.size(), *read), 0);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(read->names.names[k], r->names.names[k]);
    EXPECT_EQ(read->options.graphicMode, 0);

    // A longer name is cut to 255 bytes without splitting a character.
    r->names.names[0] = std::string(254, 'x') + "\xE3\x81\x82" + "tail";
    // The 254 letters leave room for one byte, but the next character takes three. Cutting at
    // exactly 255 would keep its first byte alone, so the name ends at 254.
    const Bytes cut = serializeSaveData(*r);
    ASSERT_EQ(parseSaveData(cut.data(), cut.size(), *read), 0);
    EXPECT_EQ(read->names.names[0], std::string(254, 'x'));
}

TEST(SaveDataTest, OptionalTailAndFormats) {
    // The fields compared below get values other than their defaults, so that a field read from
    // the body can be told from one left alone.
    auto source = freshRecord();
    source->options.word13 = 7;
    source->options.gaugeOption = 1;
    source->japaneseFlag = 1;
    source->bgmVolume = 40;
    source->seVolume = 30;
    source->options.graphicMode = 0;
    source->options.classicUi = 0;
    source->options.moveMode = 2;
    source->options.moveModeState = 2;
    const Bytes full = serializeSaveData(*source);

    // Cuts the full body to `length` and overwrites its format byte. The length must be from 1 to
    // the full size: byte 0 has to exist, and the copy must not run past the end.
    auto withFormat = [&full](uint8_t format, size_t length) {
        Bytes body(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        body[0] = format;
        return body;
    };
    // `result` is what the parse returns, 0 for accepted and 1 for refused; the last four members
    // are what the record must hold afterwards.
    struct Case {
        uint8_t format;
        size_t length;
        int result;
        int32_t word13, bgm, graphicMode, classicUi;
    };
    // The record starts cleared: word 13 0, volumes 100, graphic mode and classic look 1.
    const Case cases[] = {
        {3, 7835, 0, 7, 40, 0, 0},   {2, 7835, 0, 7, 40, 0, 1},  {1, 7835, 0, 7, 40, 1, 1},
        {3, 7828, 0, 0, 100, 1, 1},  {3, 7832, 0, 7, 40, 1, 1}, {3, 7831, 0, 7, 100, 1, 1},  {3, 7827, 1, 0, 100, 1, 1},
        {0, 7835, 1, 0, 100, 1, 1},  {4, 7835, 1, 0, 100, 1, 1}, {3, 1, 1, 0, 100, 1, 1},
        {3, 3000, 1, 0, 100, 1, 1},
    };
    // 7827 bytes is one short of the required part and is refused, while 7828 parses with the tail
    // at its defaults. 7831 brings in word 13 but not yet the music volume, which arrives at 7832.
    // At the full 7835 the format decides as well: format 2 leaves `classicUi` at its default, and
    // format 1 leaves `graphicMode` there too.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(c.format) << " length " << c.length);
        const Bytes body = withFormat(c.format, c.length);
        auto r = freshRecord();
        r->vars[0] = 99;  // stays when the body is refused
        EXPECT_EQ(parseSaveData(body.data(), body.size(), *r), c.result);
        EXPECT_EQ(r->options.word13, c.word13);
        EXPECT_EQ(r->bgmVolume, c.bgm);
        EXPECT_EQ(r->options.graphicMode, c.graphicMode);
        EXPECT_EQ(r->options.classicUi, c.classicUi);
        // An accepted body replaces the 99 with its stored 0. A refused one must leave the record
        // untouched, because callers go on using the record they passed in.
        EXPECT_EQ(r->vars[0], c.result == 0 ? 0 : 99);
        if (c.result == 0) {
            EXPECT_EQ(r->options.moveMode, 0);  // stored 2 reads as 0
            EXPECT_EQ(r->options.moveModeState, 0);
        }
    }
    auto r = freshRecord();
    // There is no byte 0 here, so the length has to be judged before the format is read.
    EXPECT_EQ(parseSaveData(nullptr, 0, *r), 1);
}

// Starts from a record that passes and breaks one thing at a time, first without the game's tables
// and then with them.
TEST(SaveDataTest, RangeChecks) {
    auto r = freshRecord();
    // Three members and six empty places: 128 is the empty mark, bit 0x80.
    for (int k = 0; k < 9; ++k) r->names.w[k] = k < 3 ? k : 128;
    // The top hex digit of an id is its kind, and each equipment place accepts its own: 0 for
    // weapons, 1 for armours, 2 for helmets, 3 for accessories. The low digits are the index
    // within the kind.
    for (CharaData& c : r->characters) {
        c.weapon() = 1;
        c.armor() = 0x1001;
        c.helmet() = 0x2001;
        c.accessory() = 0x3001;
    }
    r->inventory[10] = {0x0003, 2, 0};
    EXPECT_TRUE(checkSaveDataRanges(*r, nullptr));

    auto broken = std::make_unique<SaveData>(*r);
    // -256 and -1024 have bit 0x80 clear and a low byte of 0, so a check that looked at the low
    // byte alone would take them for character 0.
    for (int32_t member : {9, -256, -1024}) {  // no such character; negative without the empty mark
        broken->names.w[4] = member;
        EXPECT_FALSE(checkSaveDataRanges(*broken, nullptr)) << member;
    }
    // A new copy, because the old one still has a bad party member that would make every later
    // check fail.
    broken = std::make_unique<SaveData>(*r);
    broken->inventory[20] = {0x7001, 1, 0};  // no such kind
    EXPECT_FALSE(checkSaveDataRanges(*broken, nullptr));
    broken->inventory[20].count = 0;  // an empty slot is not looked at
    EXPECT_TRUE(checkSaveDataRanges(*broken, nullptr));
    broken->characters[3].helmet() = 0xC001;
    EXPECT_FALSE(checkSaveDataRanges(*broken, nullptr));

    // With tables: indices and the map number against their counts.
    auto parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;
    // The row counts are the limits: four rows allow weapon indices 0 to 3, which just admits item
    // 0x0003, and fifty map messages allow maps 0 to 49.
    common.itemTables.weaponMenuData.rows.resize(4);
    common.menuTables.mapMessages.rows.resize(50);
    EXPECT_TRUE(checkSaveDataRanges(*r, &common));
    r->location[0] = 50;
    EXPECT_FALSE(checkSaveDataRanges(*r, &common));
    // The map goes back in range first, so that the refusal below can only come from weapon index
    // 4.
    r->location[0] = 49;
    r->inventory[10].id = 0x0004;
    EXPECT_FALSE(checkSaveDataRanges(*r, &common));
}

// Each value a loaded game reads by its range, at the last value the game
// keeps and one past it (or of the wrong kind). The record is a new game's:
// what a save of it holds is in range, and so is the cleared record.
TEST(SaveDataTest, EachValueIsCheckedAgainstTheRangeTheGameKeepsItIn) {
    auto parts = std::make_unique<testsupport::GameStateParts>();
    parts->common.initNewGame();
    parts->common.initNewGameWorld();
    // Has to be set before the record is filled, since filling copies the party order into the
    // names.
    parts->play.partyOrder[0] = 0;
    auto newGame = freshRecord();
    parts->common.fillSaveData(*newGame);
    // A null result means that no value is out of range; anything else counts as a refusal in the
    // loop below.
    EXPECT_EQ(saveValueOutOfRange(*newGame, nullptr), nullptr);
    EXPECT_EQ(saveValueOutOfRange(*freshRecord(), nullptr), nullptr) << "the cleared record";

    // `change` is a plain function pointer, so the lambdas in the table cannot capture anything;
    // each one edits only the record it is handed.
    struct Case {
        const char* what;
        void (*change)(SaveData&);
        bool inRange;
    };
    // Each change should break one rule at most. "maximum HP 1000" raises HP as well, so that HP
    // stays within the maximum, and the inventory cases give a count above 0 unless the empty slot
    // is the point. Slots 110 and 111 lie on either side of the border between weapons and
    // armours.
    const Case cases[] = {
        {"level 99", [](SaveData& r) { r.characters[2].level() = 99; }, true},
        {"level 100", [](SaveData& r) { r.characters[2].level() = 100; }, false},
        {"maximum HP 999", [](SaveData& r) { r.characters[0].maxHp() = 999; }, true},
        {"maximum HP 1000", [](SaveData& r) { r.characters[0].maxHp() = r.characters[0].hp() = 1000; }, false},
        {"HP above the maximum", [](SaveData& r) { r.characters[0].hp() = r.characters[0].maxHp() + 1; }, false},
        {"base HP 1000", [](SaveData& r) { r.characters[6].baseMaxHp() = 1000; }, false},
        {"maximum MP 100", [](SaveData& r) { r.characters[3].maxMp() = 100; }, false},
        {"MP 100", [](SaveData& r) { r.characters[3].mp() = 100; }, false},
        {"a statistic 99", [](SaveData& r) { r.characters[4].stats()[6] = 99; }, true},
        {"a statistic 100", [](SaveData& r) { r.characters[4].stats()[6] = 100; }, false},
        {"experience at its cap", [](SaveData& r) { r.characters[5].experience() = NameData::kMoneyCap; }, true},
        {"experience past its cap", [](SaveData& r) { r.characters[5].experience() = NameData::kMoneyCap + 1; }, false},
        {"a negative second total", [](SaveData& r) { r.characters[5].pointTotal() = -1; }, false},
        {"character number 7", [](SaveData& r) { r.characters[1].id() = 7; }, false},
        {"no accessory (cleared)", [](SaveData& r) { r.characters[1].accessory() = 0; }, true},
        {"an armour as the weapon", [](SaveData& r) { r.characters[1].weapon() = 0x1001; }, false},
        {"a weapon as the helmet", [](SaveData& r) { r.characters[1].helmet() = 0x0001; }, false},
        {"a weapon in the weapons' slots", [](SaveData& r) { r.inventory[110] = {0x0005, 3, 0}; }, true},
        {"a weapon in the armours' slots", [](SaveData& r) { r.inventory[111] = {0x0005, 3, 0}; }, false},
        {"an important item in the items' slots", [](SaveData& r) { r.inventory[301] = {0x5002, 1, 0}; }, false},
        {"no item counted", [](SaveData& r) { r.inventory[259] = {0x4000, 2, 0}; }, false},
        {"an empty slot with any id", [](SaveData& r) { r.inventory[259] = {0x7FFF, 0, 0}; }, true},
        {"the last character in the party", [](SaveData& r) { r.names.w[2] = 6; }, true},
        {"character 7 in the party", [](SaveData& r) { r.names.w[2] = 7; }, false},
        {"a place left by character 5", [](SaveData& r) { r.names.w[4] = 0x85; }, true},
        {"map 1023", [](SaveData& r) { r.location[0] = 1023; }, true},
        {"map 1024", [](SaveData& r) { r.location[0] = 1024; }, false},
        {"money at its cap", [](SaveData& r) { r.names.money() = NameData::kMoneyCap; }, true},
        {"money past its cap", [](SaveData& r) { r.names.money() = NameData::kMoneyCap + 1; }, false},
        {"the eighth speed", [](SaveData& r) { r.options.battleSpeed = r.options.messageSpeed = 7; }, true},
        {"a ninth battle speed", [](SaveData& r) { r.options.battleSpeed = 8; }, false},
        {"a ninth message speed", [](SaveData& r) { r.options.messageSpeed = 8; }, false},
        {"a fifth cursor memory", [](SaveData& r) { r.options.cursorMemory = 4; }, false},
        {"a third graphic mode", [](SaveData& r) { r.options.graphicMode = 2; }, false},
        {"a third interface", [](SaveData& r) { r.options.classicUi = 2; }, false},
        {"a third battle mode", [](SaveData& r) { r.options.battleMode = 2; }, false},
        {"music at 100 percent", [](SaveData& r) { r.bgmVolume = 100; }, true},
        {"music at 101 percent", [](SaveData& r) { r.bgmVolume = 101; }, false},
        {"effects at 255 percent", [](SaveData& r) { r.seVolume = 255; }, false},
        {"a language flag of 2", [](SaveData& r) { r.japaneseFlag = 2; }, false},
        {"the menus' slot 19", [](SaveData& r) { r.menuSlot() = 19; }, true},
        {"the menus' slot never set", [](SaveData& r) { r.menuSlot() = 255; }, true},
        {"the menus' slot 20", [](SaveData& r) { r.menuSlot() = 20; }, false},
        {"a name in letters", [](SaveData& r) { r.names.names[3] = "Caro\xC3\xA9"; }, true},
        {"a name that is not text", [](SaveData& r) { r.names.names[3] = "Ca\xFF\xC3"; }, false},
    };
    for (const Case& c : cases) {
        // Every case starts from its own copy of the new game, so no change carries over into the
        // next.
        auto r = std::make_unique<SaveData>(*newGame);
        c.change(*r);
        EXPECT_EQ(saveValueOutOfRange(*r, nullptr) == nullptr, c.inRange) << c.what;
    }
}

// Two separate games, `a` to save from and `b` to load into, so that a value found in `b` must
// have come through the record or have been put there by the test.
class SaveCodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = std::make_unique<testsupport::GameStateParts>();
        b = std::make_unique<testsupport::GameStateParts>();
        // Both games share one image: what a load into `b` writes there is visible through `a` as
        // well.
        a->common.image = b->common.image = createMemoryImage();
    }
    // Declared before the games, so it is set up first and torn down after them.
    testsupport::FileLayerSandbox sandbox;
    std::unique_ptr<testsupport::GameStateParts> a, b;
};

// Follows single values through all three stages, the record, the body and the loaded game,
// because each stage drops or changes different ones. Play variable 600 is still 0x1FF in the
// record and becomes 0xFF only in the body.
TEST_F(SaveCodecTest, TheGameSurvivesASaveAndALoad) {
    CommonData& c = a->common;
    a->play.vars[600] = 0x1FF;
    a->play.vars[5] = 7;
    a->play.mapId = 321;
    a->play.entryDirection = 3;
    a->play.mapJump[4] = 0x1234;
    a->play.saveFormatByte = 6;
    // Members 2, 1, 0 and then empty places: the descending order shows that positions are kept
    // and not sorted.
    for (int k = 0; k < 9; ++k) a->play.partyOrder[k] = k < 3 ? 2 - k : 128;
    a->shared.sharedRecords[2][3] = 44;
    a->options.moveModeState = 2;
    a->options.word6 = 9;  // not stored
    a->world.records[1][0] = 300;
    a->world.records[1][5] = 77;  // not stored
    c.fieldMarks[2] = 3;
    c.inventory[3] = {0x0003, 12, 5};
    c.characters[1].v[58] = 11;
    c.characters[1].v[63] = 99;
    c.characters[1].level() = 45;
    c.names.names[1] = "Talvi";
    c.names.playTimeSeconds = 5000;
    c.currentSlot = 6;
    c.commonRecord[40] = 0x12;
    c.commonRecord[15] = 33;
    c.bgmVolume = 55;
    c.image->write8(0x209AE, 0x5A);

    auto record = std::make_unique<SaveData>();
    c.fillSaveData(*record);
    EXPECT_EQ(c.saveCodecMark, 1);
    EXPECT_EQ(record->vars[88], 0x1FF);  // halves swapped
    EXPECT_EQ(record->vars[512 + 5], 7);
    EXPECT_EQ(record->names.w[0], 2);   // party order copied into the names first
    EXPECT_EQ(c.names.w[0], 2);
    EXPECT_EQ(record->options.moveModeState, 0);
    EXPECT_EQ(record->menuSlot(), 6);
    EXPECT_EQ(record->names.imageByte09AE, 0x5A);
    EXPECT_EQ(record->commonRecord[15], 9);  // word 15 is not copied
    const Bytes body = serializeSaveData(*record);
    EXPECT_EQ(body[1 + 88], 0xFF);
    EXPECT_EQ(body[513 + 5], 7);

    auto loaded = std::make_unique<SaveData>();
    ASSERT_EQ(parseSaveData(body.data(), body.size(), *loaded), 0);
    // The image is shared and still holds 0x5A from the save, so it is cleared here; otherwise the
    // last image check would pass even if the load wrote nothing.
    c.image->write8(0x209AE, 0);
    // Values given to the target before the load: those a save does not keep must still be there
    // afterwards. `clearedFlagCopy` also decides the mark that the load leaves, 4 when it is set
    // and 1 when it is not.
    b->common.clearedFlagCopy = 1;
    b->common.commonRecord[15] = 21;
    b->world.records[1][5] = 66;
    b->common.names.spare = 13;
    b->common.restoreFromSaveData(*loaded);
    CommonData& d = b->common;
    EXPECT_EQ(b->play.vars[600], 0xFF);
    EXPECT_EQ(b->play.vars[5], 7);
    EXPECT_EQ(b->play.mapId, 321);
    EXPECT_EQ(b->play.entryDirection, 3);
    EXPECT_EQ(b->play.mapJump[4], 0x1234);
    EXPECT_EQ(b->play.saveFormatByte, 1);  // stored as a flag
    EXPECT_EQ(b->play.partyOrder[0], 2);
    EXPECT_EQ(b->play.partyOrder[2], 0);
    EXPECT_EQ(b->play.partyOrder[3], 128);
    EXPECT_EQ(b->shared.sharedRecords[2][3], 44);
    EXPECT_EQ(b->options.word6, 0);
    EXPECT_EQ(b->world.records[1][0], 300);
    EXPECT_EQ(b->world.records[1][5], 66);  // words a save does not keep stay
    EXPECT_EQ(d.fieldMarks[2], 3);
    EXPECT_EQ(d.inventory[3].id, 0x0003);
    EXPECT_EQ(d.inventory[3].count, 12);
    EXPECT_EQ(d.inventory[3].flag, 0);  // flags are left alone
    EXPECT_EQ(d.characters[1].level(), 45);
    EXPECT_EQ(d.characters[1].v[63], 11);  // words 63-66 take words 58-61
    EXPECT_EQ(d.getName(1), "Talvi");
    EXPECT_EQ(d.names.playTimeSeconds, 5000);
    EXPECT_EQ(d.names.spare, 13);  // neither cleared nor saved
    EXPECT_EQ(d.currentSlot, 6);
    EXPECT_EQ(d.commonRecord[40], 0);   // not in the body: the cleared record
    EXPECT_EQ(d.commonRecord[15], 21);  // word 15 untouched
    EXPECT_EQ(d.bgmVolume, 55);
    EXPECT_EQ(d.saveCodecMark, 4);
    EXPECT_EQ(c.image->read8(0x209AE), 0x5A);

    b->common.clearedFlagCopy = 0;
    b->common.restoreFromSaveData(*loaded);
    EXPECT_EQ(d.saveCodecMark, 1);
}

// FNV-1a over a byte run: a short stand-in for a whole save body.
uint64_t bodyDigest(const Bytes& bytes) {
    // The starting value is also the digest of an empty run.
    uint64_t hash = 0xCBF29CE484222325ull;
    // The exclusive-or comes before the multiplication, and the product wraps at 64 bits. Swapping
    // the two steps gives a different hash, and the pinned digest would no longer match.
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
    return hash;
}

// A game set up field by field in every part a save keeps, with the blocks a
// save does not keep filled too: the body it gives is pinned to the bytes
// this build has always written, so renaming or regrouping the game-work
// blocks cannot move a saved value.
TEST_F(SaveCodecTest, ASaveBuiltFieldByFieldKeepsItsBytes) {
    CommonData& c = a->common;
    // Neighbouring variables differ by 7 modulo 256, so a block moved by one place changes the
    // digest. The mask keeps each value within its stored byte.
    for (int i = 0; i < PlayData::kVars; ++i) a->play.vars[i] = (i * 7 + 3) & 0xFF;
    a->play.mapId = 417;
    a->play.entryX = 21;
    a->play.entryY = 58;
    a->play.entryDirection = 2;
    for (int k = 0; k < 9; ++k) a->play.mapJump[k] = 0x101 * (k + 1);
    a->play.saveFormatByte = 1;
    // Empty places stand between members here, so the order must be stored place by place and not
    // closed up.
    const int32_t order[9] = {3, 0, 5, 1, 128, 2, 128, 128, 6};
    for (int k = 0; k < 9; ++k) a->play.partyOrder[k] = order[k];
    for (int r = 0; r < 5; ++r) {
        for (int w = 0; w < 6; ++w) a->shared.sharedRecords[r][w] = 10 * r + w;
    }
    a->options.battleSpeed = 6;
    a->options.battleMode = 1;
    a->options.messageSpeed = 2;
    a->options.cursorMemory = 3;
    a->options.moveMode = 1;
    a->options.classicUi = 0;
    a->options.graphicMode = 0;
    a->options.gaugeOption = 1;
    // Goes through the flat word index and not the record fields, so the values stay put if the
    // records are regrouped. They pass one byte: word 20 gets 260.
    for (int i = 0; i < kWorldDataWords; ++i) worldWord(a->world, i) = (i * 13) & 0x1FF;
    c.fieldMarks[0] = 0x1234;
    c.fieldMarks[1] = 0x0567;
    c.fieldMarks[2] = 9;
    for (int ch = 0; ch < CommonData::kCharacters; ++ch) {
        for (int w = 0; w < 72; ++w) c.characters[ch].v[w] = (ch * 31 + w * 5) & 0xFF;
    }
    // Every seventh slot is filled and the ones between keep what the new game had, so the digest
    // depends on those starting values too.
    for (int s = 0; s < kInventorySlots; s += 7) c.inventory[s] = {s & 0xFFF, s % 99, 1};
    for (int k = 0; k < 45; ++k) c.startRecord[k] = (k * 11) & 0xFF;
    const char* const names[10] = {"Orrin", "Talvi", "Sefa", "Brannoch", "Ilse", "Quenby", "Marrow", "Dovik", "Orr", "Tal"};
    for (int n = 0; n < 10; ++n) c.names.names[n] = names[n];
    c.names.characterMask() = 0xFE;
    c.names.battleWord() = 4;
    c.names.money() = 1234567;
    c.names.clearCount() = 2;
    c.names.playTimeSeconds = 98765;
    c.names.clearSaveCount = 3;
    c.names.w2[0] = 7;
    c.names.w2[1] = 8;
    c.names.nameEntryMask = 0x301;
    c.image->write8(0x209AE, 0xA5);
    c.currentSlot = 14;
    for (int k = 0; k < 4800; k += 3) c.wordTable[k] = k & 0xFF;
    for (int k = 0; k < 16; ++k) c.wordTableTail[k] = k * 9;
    for (int k = 0; k < 126; ++k) c.commonRecord[k] = (k * 3) & 0xFF;
    for (int k = 0; k < CommonData::kCommonBlockWords; ++k) c.commonBlock[k] = (k * 17) & 0xFF;
    c.japaneseFlag = 0;
    c.bgmVolume = 70;
    c.seVolume = 35;

    auto record = std::make_unique<SaveData>();
    c.fillSaveData(*record);
    const Bytes body = serializeSaveData(*record);
    // The ten names hold 49 bytes together, and 7835 + 49 = 7884.
    EXPECT_EQ(body.size(), 7884u);
    // On a mismatch the message prints the new digest in hex. A different value means that the
    // stored bytes have changed, which also affects how saves already on disk are read.
    EXPECT_EQ(bodyDigest(body), 0x1AC30971795A0D7Eull) << std::hex << bodyDigest(body);

    // Loaded into a fresh game and saved again: the same bytes.
    auto loaded = std::make_unique<SaveData>();
    ASSERT_EQ(parseSaveData(body.data(), body.size(), *loaded), 0);
    b->common.restoreFromSaveData(*loaded);
    auto again = std::make_unique<SaveData>();
    // `b` never received the unsaved blocks that were filled in `a`, so equal bytes also show that
    // those blocks do not reach the body.
    b->common.fillSaveData(*again);
    EXPECT_EQ(serializeSaveData(*again), body);
}

}  // namespace
