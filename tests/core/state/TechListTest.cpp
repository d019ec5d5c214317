#include <gtest/gtest.h>

#include <memory>

#include "core/state/CommonData.h"
#include "core/state/TechListEntry.h"
#include "tests/support/GameStateParts.h"

namespace {

constexpr uint8_t kNo = TechListEntry::kNone;

// Technic tables where the MP of index i is i, so every expected cost names
// the index it came from.
struct TechListFixture {
    std::unique_ptr<testsupport::GameStateParts> parts = std::make_unique<testsupport::GameStateParts>();
    CommonData& common = parts->common;

    TechListFixture() {
        TechnicDataTables& t = common.technicTables;
        t.technicBase.rows.assign(117, {});
        t.technicData1.rows.assign(117, {});
        t.technicMp.resize(128);
        for (size_t i = 0; i < t.technicMp.size(); ++i) t.technicMp[i] = static_cast<uint8_t>(i);
        t.technicMembers[1] = {0, kNo, kNo};
        t.technicMembers[2] = {5, 2, kNo};
        t.technicMembers[3] = {6, 1, 3};
        // Single tech 1 of character 0: member row 1, MP index 4.
        t.technicBase.rows[1] = {0x81, 0, 0, 0, 0, 0x84, 0x7F, 0x7F, 0, 0, 0, 1, kNo, kNo, 1};
        t.technicData1.rows[1] = {0x81, 0};
        // Double tech 57 of characters 5 and 2 (in member order), MP 3 and 1.
        t.technicBase.rows[57] = {2, 0, 0, 0, 0, 3, 1, 0x7F, 0, 0, 0, 41, 17, kNo, 1};
        // Triple tech 102: characters 6, 1, 3 with MP 0, 9, 10.
        t.technicBase.rows[102] = {3, 0, 0, 0, 0, 0, 9, 10, 0, 0, 0, 49, 9, 25, 0};
        t.technicMp[127] = 0;
    }
    TechListEntry entry(int tech) const { return TechListEntry::fromWords(common.techList[tech - 1]); }
};

TEST(TechListTest, EntriesByKindAndLearnedBits) {
    TechListFixture f;
    f.common.startRecord[7] = 0x80;   // character 0: tech 1
    f.common.startRecord[9] = 0xFF;   // character 2: all eight
    f.common.startRecord[14] = 0xA0;  // doubles 57 and 59
    f.common.startRecord[15] = 0x80;  // double 60
    f.common.startRecord[29] = 0x80;  // triple 102
    f.common.characters[1].accessory() = 0x300E;  // the next tech ignores the accessory
    f.common.refreshTechList();

    const struct {
        int tech;
        uint8_t kind;
    } kinds[] = {{1, 1}, {2, 2}, {3, 0}, {9, 2}, {10, 0}, {17, 1}, {24, 1}, {57, 1}, {58, 0}, {59, 1},
                 {60, 1}, {61, 0}, {101, 0}, {102, 1}, {103, 0}, {116, 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(f.entry(k.tech).kind, k.kind) << "tech " << k.tech;
        EXPECT_EQ(f.entry(k.tech).tech, k.tech);
    }
    // Character 2 knows all eight: none of its techs is the next one, and no
    // other character's first tech stands in for it.
    for (int t = 17; t <= 24; ++t) EXPECT_EQ(f.entry(t).kind, 1) << t;

    const TechListEntry single = f.entry(1);
    EXPECT_EQ(single.ids[0], 0);
    EXPECT_EQ(single.ids[1], kNo);
    EXPECT_EQ(single.mp[0], 4);
    EXPECT_EQ(single.parts[0], 1);
    EXPECT_EQ(single.targetType, 1);

    const TechListEntry next = f.entry(9);
    EXPECT_EQ(next.parts[0], 9);
    EXPECT_EQ(next.ids[0], 1);
    EXPECT_EQ(next.mp[0], 9);  // unreduced
    EXPECT_EQ(next.mp[1], kNo);
    EXPECT_EQ(next.ids[1], kNo);
    EXPECT_EQ(next.targetType, 0);

    const TechListEntry none = f.entry(3);
    EXPECT_EQ(none.mp[0], kNo);
    EXPECT_EQ(none.ids[0], kNo);
    EXPECT_EQ(none.parts[0], kNo);
}

TEST(TechListTest, ParticipantColumnsSortTogetherAndAccessoriesCutMp) {
    const struct {
        int32_t accessory2, accessory5;
        uint8_t mp2, mp5;  // unreduced: character 2 pays 1, character 5 pays 3
    } cases[] = {
        {0, 0, 1, 3},
        {0x300E, 0x300F, 1, 1},  // half of 1 stays 1; a quarter of 3 is 1
        {0x3029, 0x3029, 1, 2},  // the second half-MP accessory
        {0x300F, 0x3000, 1, 3},
    };
    for (const auto& c : cases) {
        TechListFixture f;
        f.common.startRecord[14] = 0x80;
        f.common.characters[2].accessory() = c.accessory2;
        f.common.characters[5].accessory() = c.accessory5;
        f.common.refreshTechList();
        const TechListEntry e = f.entry(57);
        EXPECT_EQ(e.ids[0], 2);
        EXPECT_EQ(e.ids[1], 5);
        EXPECT_EQ(e.ids[2], kNo);
        EXPECT_EQ(e.parts[0], 17);
        EXPECT_EQ(e.parts[1], 41);
        EXPECT_EQ(e.mp[0], c.mp2) << c.accessory2;
        EXPECT_EQ(e.mp[1], c.mp5) << c.accessory5;
    }
    // Three columns out of order, and an MP of 0 under the quarter accessory.
    TechListFixture f;
    f.common.startRecord[29] = 0x80;
    f.common.characters[6].accessory() = 0x300F;
    f.common.refreshTechList();
    const TechListEntry triple = f.entry(102);
    const uint8_t ids[] = {1, 3, 6}, mp[] = {9, 10, 0}, partsOf[] = {9, 25, 49};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(triple.ids[g], ids[g]);
        EXPECT_EQ(triple.mp[g], mp[g]);
        EXPECT_EQ(triple.parts[g], partsOf[g]);
    }
}

TEST(TechListTest, EntryBytesAreLittleEndianWordBytes) {
    TechListFixture f;
    f.common.startRecord[7] = 0x80;
    f.common.refreshTechList();
    // kind 1, tech 1, parts {1, FF, FF}, MP {4, 0, 0}, ids {0, FF, FF}, target 1.
    EXPECT_EQ(static_cast<uint32_t>(f.common.techList[0][0]), 0xFF010101u);
    EXPECT_EQ(static_cast<uint32_t>(f.common.techList[0][1]), 0x000004FFu);
    EXPECT_EQ(static_cast<uint32_t>(f.common.techList[0][2]), 0x01FFFF00u);
    int32_t words[3];
    f.entry(1).toWords(words);
    for (int w = 0; w < 3; ++w) EXPECT_EQ(words[w], f.common.techList[0][w]);
}

}  // namespace
