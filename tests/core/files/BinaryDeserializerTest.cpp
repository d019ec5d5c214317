/*
 * Checks that records described field by field are read back from raw bytes, including when the
 * data stops early. A record passes its fields to a processor in file order: a little-endian
 * 32-bit number, then text fields of 128 bytes each. The reading loop relies on hasMore turning
 * false after a field that is cut short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/BinaryDeserializer.h"

namespace {

struct Row {
    // The value -1 differs from the 0 that a failed read gives.
    int32_t id = -1;
    std::string texts[4];
    void describe(nsSerialize::Processor& p) {
        p.process(nsSerialize::kInt32, &id);
        for (std::string& t : texts) p.process(nsSerialize::kString, &t);
    }
};

std::vector<Row> readAll(const std::vector<uint8_t>& bytes) {
    nsSerialize::BinaryDeserializer reader(bytes.data(), bytes.size());
    std::vector<Row> rows;
    while (reader.hasMore()) {
        Row row;
        row.describe(reader);
        rows.push_back(row);
    }
    return rows;
}

// Pads the text with zeros to the fixed field width. The text must not be longer than 128 bytes,
// because the copy does not check.
void putString(std::vector<uint8_t>& bytes, const std::string& text) {
    std::vector<uint8_t> field(128, 0);
    std::copy(text.begin(), text.end(), field.begin());
    bytes.insert(bytes.end(), field.begin(), field.end());
}

TEST(BinaryDeserializerTest, ReadsRecordsAndStringFieldsWithAndWithoutNul) {
    std::vector<uint8_t> bytes = {7, 0, 0, 0};
    putString(bytes, "a");
    putString(bytes, "");
    std::vector<uint8_t> ab(128, 'z');
    ab[0] = 'a', ab[1] = 'b', ab[2] = 0;  // text after the NUL is ignored
    bytes.insert(bytes.end(), ab.begin(), ab.end());
    bytes.insert(bytes.end(), 128, 'x');  // no NUL: all 128 characters
    // 4 bytes of id and four fields of 128 make exactly one record.
    ASSERT_EQ(bytes.size(), 516u);
    const auto rows = readAll(bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].texts[0], "a");
    EXPECT_EQ(rows[0].texts[1], "");
    EXPECT_EQ(rows[0].texts[2], "ab");
    EXPECT_EQ(rows[0].texts[3], std::string(128, 'x'));
}

TEST(BinaryDeserializerTest, EmptyAndTruncatedDataEndWithoutReadingPastTheEnd) {
    EXPECT_TRUE(readAll({}).empty());
    nsSerialize::BinaryDeserializer none(nullptr, 10);
    EXPECT_FALSE(none.hasMore());

    std::vector<uint8_t> bytes = {0xFE, 0xFF, 0xFF, 0xFF};
    putString(bytes, "first");
    // The second field has 60 of its 128 bytes. It reads as empty, not as a partial text, and the
    // fields after it are empty too.
    bytes.resize(4 + 128 + 60);  // the second text field is cut short
    const auto rows = readAll(bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, -2);
    EXPECT_EQ(rows[0].texts[0], "first");
    EXPECT_EQ(rows[0].texts[1], "");
    EXPECT_EQ(rows[0].texts[3], "");

    const std::vector<uint8_t> three = {1, 2, 3};
    nsSerialize::BinaryDeserializer reader(three.data(), three.size());
    EXPECT_EQ(reader.readInt32(), 0);
    // A number that does not fit uses up the leftover bytes. If they stayed, the loop in readAll
    // would never end.
    EXPECT_FALSE(reader.hasMore());
    int32_t untouched = 5;
    reader.process(9, &untouched);  // other kinds do nothing
    EXPECT_EQ(untouched, 5);
}

}  // namespace
