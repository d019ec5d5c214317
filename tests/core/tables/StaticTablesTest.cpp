/*
 * Checks constant tables and the lookups over them: icon numbers found by tag, endings found by
 * title line, and the fixed-size pages of staff credits with their separate line counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tables/StaticTables.h"

namespace {

TEST(StaticTablesTest, IconTagsAndEndingLookup) {
    EXPECT_EQ(findIconTag("<ICON_ACCE>Ring"), 11);
    EXPECT_EQ(findIconTag("Plain name"), 0);
    // The match for 1 stands later in the string than the one for ICON_MAG, so position in the
    // text does not matter.
    EXPECT_EQ(findIconTag("x<ICON_MAG>y<ICON_VDL>"), 1);  // table order decides
    EXPECT_EQ(findIconTag("<ICON_HELM"), 0);

    ASSERT_NE(findEndingByTitleLine(28), nullptr);
    EXPECT_EQ(findEndingByTitleLine(28)->index, 8);
    EXPECT_EQ(findEndingByTitleLine(46)->label, std::string("2-4"));
    EXPECT_EQ(findEndingByTitleLine(27), nullptr);
    EXPECT_EQ(findEndingByTitleLine(47), nullptr);
    for (int i = 0; i < kEndingCount; ++i) {
        EXPECT_EQ(endingTable[i].id, i + 1);
        EXPECT_EQ(endingTable[i].index, i);
        EXPECT_NE(endingTable[i].mask & (1u << i), 0u) << "an ending unlocks its own gallery entry";
    }
}

TEST(StaticTablesTest, StaffCreditPagesShowOnlyTheirCountedLines) {
    for (int page = 0; page < kStaffCreditPages; ++page) {
        const int count = staffCreditLineCounts[page];
        ASSERT_GE(count, 1);
        ASSERT_LE(count, kStaffCreditLines);
        // Pages lie end to end in one flat array, so line n of a page is at kStaffCreditLines *
        // page + n.
        EXPECT_STRNE(staffCreditsTable[kStaffCreditLines * page], "") << page;
        for (int line = count; line < kStaffCreditLines; ++line) {
            EXPECT_STREQ(staffCreditsTable[kStaffCreditLines * page + line], "") << page << "/" << line;
        }
    }
    EXPECT_EQ(staffCreditLineCounts[28], 11);
    EXPECT_EQ(staffCreditLineCounts[37], 1);
}

}  // namespace
