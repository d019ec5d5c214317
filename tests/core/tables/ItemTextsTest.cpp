/*
 * Checks how raw item and tech lines become display text. The first test feeds tag strings
 * straight to the space expander; the second writes message files into a sandbox folder, loads
 * them into a local store and points the global msgData at it, so the lookups read those lines
 * until the old pointer is put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "core/tables/ItemTexts.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

// An unclosed tag and the unknown width 11 stay as plain text. Widths 1 and 5 give one space, 6
// gives two and 10 gives three.
TEST(ItemTextsTest, SpaceTagsExpandByWidth) {
    const struct { const char* in; const char* out; } cases[] = {
        {"a<S10>b<S1>c<S1>d", "a   b c d"},
        {"<S6><S8><S9>", "       "},
        {"<S1", "<S1"},
        {"<S11>", "<S11>"},
        {"<S5><S5>", "  "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(expandSpaceTags(c.in), c.out) << c.in;
}

TEST(ItemTextsTest, IconAndNameOfItemLines) {
    testsupport::FileLayerSandbox sandbox;
    testsupport::ScratchFolder& folder = sandbox.folder;
    folder.write("Localize/en/msg/item.txt",
                 std::string("<NON_ICON>\r\n<ICON_ACCE>Ring<S1>of<S10>Luck\r\nPlain name\r\n<ICON_MAG>x>y\nno<S2>tag\n"
                             "<S3>Lead<ICON_ROB>\n<BOLD>Odd\n"));
    folder.write("Localize/en/msg/tech.txt", std::string("0,Fire<S6>Ball\n"));
    MsgData::create();
    MsgData* saved = msgData;
    MsgData store;
    store.load();
    msgData = &store;

    const struct { int line; const char* icon; const char* name; } rows[] = {
        {0, "0", ""}, {1, "11", "Ring of   Luck"}, {2, "0", "Plain name"}, {3, "7", "x>y"},
        // Only a leading icon tag is cut: a space tag, an icon tag further in
        // or a tag of another kind stays part of the name.
        {4, "0", "no tag"}, {5, "4", " Lead<ICON_ROB>"}, {6, "0", "<BOLD>Odd"},
        {99, "0", ""},
    };
    for (const auto& r : rows) {
        std::pair<std::string, std::string> out = {"junk", "junk"};
        EXPECT_TRUE(getItemIconAndName(r.line, out));
        EXPECT_EQ(out.first, r.icon) << r.line;
        EXPECT_EQ(out.second, r.name) << r.line;
    }
    EXPECT_EQ(getItemText(1), "<ICON_ACCE>Ring of   Luck");
    EXPECT_EQ(getTechText(0), "0,Fire  Ball");
    EXPECT_EQ(getItemMesText(0), "");

    // The store dies with this scope, so the global must stop pointing at it first.
    msgData = saved;
}

}  // namespace
