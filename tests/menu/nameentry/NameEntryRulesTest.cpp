#include "menu/nameentry/NameEntryRules.h"

#include <gtest/gtest.h>

#include "core/state/NameData.h"
#include "tests/menu/NameEntryFixture.h"

namespace {

using namespace nsNameEntry;

using nameentrytest::kPair;

TEST(NameEntryRulesTest, ConfirmedNamesAreCleanedCompletedAndCut) {
    nameentrytest::DefaultNames names;
    const struct { int slot; std::string typed; std::string stored; } cases[] = {
        {0, "AB<tag>C", "ABC"},
        {0, "A<B", "A<B"},            // no closing sign: not a tag
        {0, "A<tag>BC", "ABC"},
        {0, "<a<b>c>", "c>"},         // the shortest run up to the first >
        {0, "A<b\nc>", "A"},          // the breaks go first: a split tag is still a tag
        {0, "<a\r\nb>D", "D"},
        {0, "A<b\\c>D", "AD"},        // a backslash inside a tag goes with it
        {0, "A\r\nB\rC\nD", "ABCD"},
        {0, "A\\B", "AB"},
        {0, "<x>\\\n", "Arlo"},       // nothing left: the default name
        {0, "", "Arlo"},
        {0, "ABCDEF", "ABCDE"},
        {6, "Gorrick", "Gorrick"},    // the slot's own default name stays whole
        {0, "Gorrick", "Gorri"},      // another slot's default name is cut
        {0, "ABCD" + kPair, "ABCD"},  // six units: the pair is not split
        {0, kPair + kPair + kPair, kPair + kPair},
        {0, "\xFF\xFE\xFD", "Arlo"},  // not UTF-8: nothing survives the cut
    };
    for (const auto& c : cases) EXPECT_EQ(completeName(c.slot, c.typed), c.stored) << c.typed;
}

TEST(NameEntryRulesTest, DefaultNamesComeFromThePlayerFile) {
    nameentrytest::DefaultNames names;
    EXPECT_EQ(getDefaultName(2), "Corvin");
    EXPECT_EQ(getDefaultName(8), "");
    EXPECT_TRUE(isDefaultName("Hob"));
    EXPECT_FALSE(isDefaultName("hob"));
    EXPECT_FALSE(isDefaultName("-kun"));
}

TEST(NameEntryRulesTest, OpeningResetsTheNameExceptOnTheKeepingMaps) {
    nameentrytest::DefaultNames names;
    const struct { int slot; int map; bool kept; int mask; } cases[] = {
        {3, 292, true, 0x008}, {3, 100, false, 0x008}, {7, 241, true, 0x080},
        {7, 292, false, 0x080}, {0, 5, false, 0x101}, {1, 292, true, 0x202},
    };
    for (const auto& c : cases) {
        NameData data;
        data.names[c.slot] = "Typed";
        data.nameEntryMask = 0x4000;
        resetNameForEntry(data, c.slot, c.map);
        EXPECT_EQ(data.names[c.slot], c.kept ? "Typed" : getDefaultName(c.slot)) << c.slot << "/" << c.map;
        EXPECT_EQ(data.nameEntryMask, 0x4000 | c.mask) << c.slot;
    }
    NameData data;
    resetNameForEntry(data, 8, 1);
    EXPECT_EQ(data.nameEntryMask, 0);
}

TEST(NameEntryRulesTest, SlotsZeroAndOneStoreTheirShortForms) {
    const std::string a = "\xE3\x81\x82", i = "\xE3\x81\x84", u = "\xE3\x81\x86";
    {
        nameentrytest::DefaultNames names(0);
        NameData data;
        storeName(data, 0, a);
        storeName(data, 1, a + i + u + a);
        storeName(data, 2, a + i + u);
        EXPECT_EQ(data.names[8], a);
        EXPECT_EQ(data.names[9], a + i + u + "-kun");
        storeName(data, 0, a + kPair);
        EXPECT_EQ(data.names[8], a + kPair);
    }
    nameentrytest::DefaultNames names(1);
    NameData data;
    storeName(data, 0, "Mirel");
    storeName(data, 1, "Tass");
    EXPECT_EQ(data.names[8], "Mirel");
    EXPECT_EQ(data.names[9], "Tass");
}

}  // namespace
