/*
 * Checks the index of save times, one signed 64-bit number for each of 21 slots, as JSON text in
 * memory and as the sealed file meta.bin. The parsing tests feed text straight to the manager and
 * read its array. The file tests first set up a sandbox, whose folder holds the meta.bin that
 * saving, loading and stamping work on, then compare either the unsealed text or a second
 * manager's times. Stamping goes through the file, so a manager sees a stamp only after it loads
 * again.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/files/FileAccess.h"
#include "core/save/SaveMetaDataManager.h"
#include "core/save/SealedData.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using nsSaveLoadUtils::SaveMetaDataManager;

// Item i carries the time 100 + i, so a value read back tells which item it came from: a count of
// 3 gives "100", "101" and "102".
std::string itemsDocument(int count) {
    std::string text = "{\"slotInfos\": [";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::string("{\"savedTime\": \"") + std::to_string(100 + i) + "\"}";
    return text + "]}";
}

TEST(SaveMetaDataManagerTest, ParsingTakesTheFirstTwentyOneItems) {
    SaveMetaDataManager meta;
    // The items run from 100 to 124; slot 20 takes 120 and the last four are dropped.
    ASSERT_TRUE(meta.parse(itemsDocument(25)));
    EXPECT_EQ(meta.savedTime[0], 100);
    EXPECT_EQ(meta.savedTime[20], 120);

    SaveMetaDataManager few;
    ASSERT_TRUE(few.parse(itemsDocument(3)));
    EXPECT_EQ(few.savedTime[2], 102);
    EXPECT_EQ(few.savedTime[3], 0);
    EXPECT_EQ(few.savedTime[20], 0);
}

TEST(SaveMetaDataManagerTest, TimesAreReadAsLeadingDecimalText) {
    const struct { const char* item; int64_t time; } cases[] = {
        {"{\"savedTime\": 12}", 0},
        {"{\"savedTime\": \"12abc\"}", 12},
        {"{\"savedTime\": \"-1483196400\"}", -1483196400},
        {"{\"savedTime\": \"abc\"}", 0},
        {"{}", 0},
        {"7", 0},
        {"{\"savedTime\": \"99999999999999999999\"}", 0},  // does not fit: unknown
        {"{\"savedTime\": \"9223372036854775807\"}", INT64_MAX},
    };
    for (const auto& c : cases) {
        SaveMetaDataManager meta;
        // A start value other than 0 shows that an unreadable time is overwritten with 0, not just
        // left alone.
        meta.savedTime[0] = 5;
        ASSERT_TRUE(meta.parse(std::string("{\"slotInfos\": [") + c.item + "]}")) << c.item;
        EXPECT_EQ(meta.savedTime[0], c.time) << c.item;
    }
    // Parsing fails as a whole only without a slotInfos array; a bad item inside one, as above,
    // just costs its own slot.
    for (const char* bad : {"", "{", "[1, 2]", "{\"slotInfos\": 3}", "{\"other\": []}", "null"}) {
        SaveMetaDataManager meta;
        EXPECT_FALSE(meta.parse(bad)) << bad;
    }
}

TEST(SaveMetaDataManagerTest, WrittenIndexReadsBackTheSameTimes) {
    testsupport::FileLayerSandbox sandbox;
    SaveMetaDataManager meta;
    // Gives every slot a different time, odd slots negative: slot 1 gets -2097152 + 1 = -2097151,
    // and slot 20 gets 2^40 + 20, which a 32-bit value could not hold.
    for (int slot = 0; slot < 21; ++slot) meta.savedTime[slot] = (slot % 2 ? -1 : 1) * (int64_t{1} << (slot + 20)) + slot;
    ASSERT_TRUE(meta.save());

    std::vector<uint8_t> text;
    ASSERT_TRUE(readSealedFile("meta.bin", text));
    const nlohmann::json doc = nlohmann::json::parse(std::string(text.begin(), text.end()));
    ASSERT_EQ(doc["slotInfos"].size(), 21u);
    EXPECT_EQ(doc["slotInfos"][1]["savedTime"], std::to_string(meta.savedTime[1]));

    SaveMetaDataManager read;
    ASSERT_TRUE(read.load());
    for (int slot = 0; slot < 21; ++slot) EXPECT_EQ(read.savedTime[slot], meta.savedTime[slot]) << slot;

}

TEST(SaveMetaDataManagerTest, ASlotItemHasTheIndexSpacing) {
    EXPECT_EQ(makeSlotTimeJson(1234567890123), "{\"savedTime\": \"1234567890123\"}");
    EXPECT_EQ(makeSlotTimeJson(-42), "{\"savedTime\": \"-42\"}");
    EXPECT_EQ(makeSlotTimeJson(0), "{\"savedTime\": \"0\"}");
}

TEST(SaveMetaDataManagerTest, TheIndexTextHasASpaceAfterEveryCommaAndColon) {
    testsupport::FileLayerSandbox sandbox;
    SaveMetaDataManager meta;
    meta.savedTime[1] = 1700000000;
    meta.savedTime[20] = -42;
    ASSERT_TRUE(meta.save());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readSealedFile("meta.bin", bytes));
    std::string expected = "{\"slotInfos\": [{\"savedTime\": \"0\"}, {\"savedTime\": \"1700000000\"}";
    for (int slot = 2; slot < 20; ++slot) expected += ", {\"savedTime\": \"0\"}";
    expected += ", {\"savedTime\": \"-42\"}]}";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    // Either spacing reads.
    SaveMetaDataManager compact;
    ASSERT_TRUE(compact.parse("{\"slotInfos\":[{\"savedTime\":\"7\"},{\"savedTime\":\"8\"}]}"));
    EXPECT_EQ(compact.savedTime[1], 8);
}

TEST(SaveMetaDataManagerTest, StampingStartsFromZerosWhenTheIndexIsMissingOrDamaged) {
    testsupport::FileLayerSandbox sandbox;
    // Taken before the stamp, so the stamped time can equal it but not be less.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    ASSERT_TRUE(stampSlotSavedTime(5));
    SaveMetaDataManager meta;
    ASSERT_TRUE(meta.load());
    EXPECT_GE(meta.savedTime[5], before);
    for (int slot = 0; slot < 21; ++slot) {
        if (slot != 5) {
            EXPECT_EQ(meta.savedTime[slot], 0) << slot;
        }
    }
    sandbox.folder.write("meta.bin", std::vector<uint8_t>{1, 2, 3});
    EXPECT_FALSE(meta.load());
    // The manager still held slot 5's stamp from the load above, so 0 here shows that a failed
    // load clears the old times.
    EXPECT_EQ(meta.savedTime[5], 0);
    ASSERT_TRUE(stampSlotSavedTime(9));
    ASSERT_TRUE(meta.load());
    EXPECT_EQ(meta.savedTime[5], 0);
    EXPECT_GE(meta.savedTime[9], before);
    // Slots run from 0 to 20, so 21 is the first number refused.
    EXPECT_FALSE(stampSlotSavedTime(21));
}

}  // namespace
