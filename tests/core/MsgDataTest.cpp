/*
 * Tests the message store from raw text to lookup: splitting a file into lines, loading one file
 * per slot from the current language's folder or the archive, and reading lines by slot or by
 * kind. The fixture supplies a scratch folder that the tests fill before calling load, because a
 * store reads its files at that moment. The language index and the archive pointer are globals, so
 * each loading test sets what it needs first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using Lines = std::vector<std::string>;

TEST(MsgDataTest, LinesSplitAtLineFeedsWithCarriageReturnsDropped) {
    // A line feed ends a line rather than separating two, so "only\n" is one line and "\n" is one
    // empty line, while empty text has none. Just one carriage return directly before the line
    // feed goes, so "a\r\r\n" keeps "a\r".
    const struct { const char* name; std::string text; Lines lines; } cases[] = {
        {"LF", "1,a\n\nthird", {"1,a", "", "third"}},
        {"CRLF", "1,a\r\n\r\nthird", {"1,a", "", "third"}},
        {"final LF adds nothing", "only\n", {"only"}},
        {"final CRLF", "only\r\n", {"only"}},
        {"empty", "", {}},
        {"just LF", "\n", {""}},
        {"two LFs", "\n\n", {"", ""}},
        {"lone CR inside kept", "a\rb\n", {"a\rb"}},
        {"only one CR dropped", "a\r\r\n", {"a\r"}},
        {"tags kept as they are", "<S10>x\n<S1>y", {"<S10>x", "<S1>y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MsgData::splitLines(c.text), c.lines) << c.name;
}

class MsgStoreTest : public ::testing::Test {
protected:
    testsupport::FileLayerSandbox sandbox;
    // Refers into sandbox, so it must stay declared after it: members are initialised in
    // declaration order.
    testsupport::ScratchFolder& folder = sandbox.folder;
};

TEST_F(MsgStoreTest, SlotsLoadFromTheLanguageFolderAndLookupsStayInRange) {
    languageIndex = 1;
    folder.write("Localize/en/msg/battle.txt", std::string("0,Attack\r\n1,Run,away,now\r\n,lead\r\ntrail,\r\nnocomma"));
    folder.write("Localize/en/msg/zukan.txt", std::string("last slot\n"));
    folder.write("Localize/en/msg/mess0_pad.txt", std::string("slot 42"));
    folder.write("Localize/ja/msg/battle.txt", std::string("japanese"));
    MsgData store;
    store.load();
    EXPECT_EQ(store.lineCount(0), 5);
    // Text is what follows the first comma, so "1,Run,away,now" keeps its later commas and
    // "trail," gives nothing. A line without a comma is returned whole. Slots or lines out of
    // range, negative ones included, read as empty.
    const struct { int slot; int line; const char* line_; const char* text; } rows[] = {
        {0, 0, "0,Attack", "Attack"},
        {0, 1, "1,Run,away,now", "Run,away,now"},
        {0, 2, ",lead", "lead"},
        {0, 3, "trail,", ""},
        {0, 4, "nocomma", "nocomma"},
        {0, 5, "", ""},
        {0, -1, "", ""},
        {-1, 0, "", ""},
        {77, 0, "", ""},
        {76, 0, "last slot", "last slot"},
        {42, 0, "slot 42", "slot 42"},
        {1, 0, "", ""},  // missing file: empty slot
    };
    for (const auto& r : rows) {
        EXPECT_EQ(store.getLine(r.slot, r.line), r.line_) << r.slot << "/" << r.line;
        EXPECT_EQ(store.getLineAt(r.slot, r.line), r.line_) << r.slot << "/" << r.line;
        EXPECT_EQ(store.getText(r.slot, r.line), r.text) << r.slot << "/" << r.line;
        EXPECT_EQ(store.getTextAt(r.slot, r.line), r.text) << r.slot << "/" << r.line;
    }
    // Kinds are mapped to slots before the lookup: 0, 6 and 67 all read slot 0, and 15 reads slot
    // 76. Kinds 73 and -1 give empty text.
    EXPECT_EQ(store.getTextOfKind(6, 1), store.getTextOfKind(0, 1));
    EXPECT_EQ(store.getTextOfKind(67, 1), "Run,away,now");
    EXPECT_EQ(store.getTextOfKind(15, 0), "last slot");
    EXPECT_EQ(store.getTextOfKind(42, 0), "slot 42");
    EXPECT_EQ(store.getTextOfKind(73, 0), "");
    EXPECT_EQ(store.getTextOfKind(-1, 0), "");

    // The language is looked at during load, so a second store is loaded to see the other folder.
    languageIndex = 0;
    MsgData japanese;
    japanese.load();
    EXPECT_EQ(japanese.getLine(0, 0), "japanese");
}

TEST_F(MsgStoreTest, MessageFilesComeFromTheArchiveFirst) {
    languageIndex = 1;
    OstrelResource archive;
    folder.write("resources.bin", testsupport::buildTestArchive({{"Localize/en/msg/menu.txt", "packed\n"}}));
    ASSERT_TRUE(archive.open("resources.bin"));
    // The global points at a local object, so it is set only once the archive has opened and must
    // be reset before the test returns, or later loads would follow a dangling pointer.
    resourceArchive = &archive;
    folder.write("Localize/en/msg/menu.txt", std::string("loose\n"));
    MsgData store;
    store.load();
    EXPECT_EQ(store.getLine(35, 0), "packed");
    resourceArchive = nullptr;
}

TEST_F(MsgStoreTest, TheStoreIsCreatedOnce) {
    folder.write("Localize/en/msg/battle.txt", std::string("first"));
    languageIndex = 1;
    const bool created = MsgData::create();
    ASSERT_NE(msgData, nullptr);
    MsgData* store = msgData;
    const std::string before = store->getLine(0, 0);
    // The store is global and outlives a test, so another test in the same process may already
    // have created it. Its content is known only if this call made it; otherwise the test just
    // checks that it stays unchanged.
    if (created) {
        EXPECT_EQ(before, "first");
    }
    folder.write("Localize/en/msg/battle.txt", std::string("second"));
    EXPECT_FALSE(MsgData::create());
    EXPECT_EQ(msgData, store);
    EXPECT_EQ(msgData->getLine(0, 0), before);
}

TEST_F(MsgStoreTest, LongLinesAreCutAndOversizedFilesRefused) {
    languageIndex = 1;
    const std::string kana = "\xE3\x81\x82";  // one three-byte character
    std::string manyKana;
    for (int i = 0; i < 2000; ++i) manyKana += kana;
    std::string manyLines;
    for (int i = 0; i < 70000; ++i) manyLines += "x\n";
    const size_t max = MsgData::kMaxLineBytes;
    // Line limits cut, but the file limit refuses. An overlong line is shortened and the next one
    // still starts after its line feed, and lines past kMaxLines are dropped. The "small" text is
    // six bytes over kMaxFileBytes, so its slot stays empty, while slot 65 after it still loads.
    const struct {
        const char* file;
        int slot;
        std::string text;
        int lines;
        // A cut never splits a character: for three-byte characters the length is the limit
        // rounded down to a multiple of three, so a limit of 1000 would give 999.
        size_t line0, line1;  // lengths of lines 0 and 1
    } cases[] = {
        {"battle", 0, std::string(2u << 20, 'a') + "\nafter", 2, max, 5},
        {"bgm", 1, std::string(max, 'b') + "\r\n" + std::string(max + 1, 'c') + "\r\n", 2, max, max},
        {"menu", 35, manyKana + "\n", 1, max / 3 * 3, 0},
        {"map", 34, manyLines, static_cast<int>(MsgData::kMaxLines), 1, 1},
        {"small", 63, "short\n" + std::string(MsgData::kMaxFileBytes, '\n'), 0, 0, 0},
        {"start", 65, "0,fine\n1,too", 2, 6, 5},
    };
    for (const auto& c : cases) folder.write(std::string("Localize/en/msg/") + c.file + ".txt", c.text);
    MsgData store;
    store.load();
    for (const auto& c : cases) {
        EXPECT_EQ(store.lineCount(c.slot), c.lines) << c.file;
        EXPECT_EQ(store.getLine(c.slot, 0).size(), c.line0) << c.file;
        EXPECT_EQ(store.getLine(c.slot, 1).size(), c.line1) << c.file;
    }
    EXPECT_EQ(store.getLine(0, 1), "after");
    EXPECT_EQ(store.getLine(35, 0), manyKana.substr(0, max / 3 * 3));  // whole characters only
}

TEST(MsgDataTablesTest, SlotFilesAndKinds) {
    EXPECT_EQ(MsgData::fileNameOfSlot(0), "msg/battle.txt");
    EXPECT_EQ(MsgData::fileNameOfSlot(35), "msg/menu.txt");
    EXPECT_EQ(MsgData::fileNameOfSlot(42), "msg/mess0_pad.txt");
    EXPECT_EQ(MsgData::fileNameOfSlot(55), "msg/opemanual.txt");
    EXPECT_EQ(MsgData::fileNameOfSlot(76), "msg/zukan.txt");
    EXPECT_EQ(MsgData::fileNameOfSlot(77), "");
    // Every slot is named by some kind except the six read by number only.
    std::vector<int> named(MsgData::kSlotCount, 0);
    // The slot is used as an index unchecked, so each kind below kKindCount must map to a valid
    // slot.
    for (int kind = 0; kind < MsgData::kKindCount; ++kind) ++named[MsgData::slotOfKind(kind)];
    std::vector<int> unnamed;
    for (int slot = 0; slot < MsgData::kSlotCount; ++slot) {
        if (!named[slot]) unnamed.push_back(slot);
    }
    EXPECT_EQ(unnamed, (std::vector<int>{2, 10, 11, 55, 58, 66}));
    EXPECT_EQ(named[0], 3);
    // Kind and slot numbers are separate orders, so neither can stand in for the other: kind 62 is
    // slot 74, while slot 62 belongs to kind 72.
    EXPECT_EQ(MsgData::slotOfKind(62), 74);
    EXPECT_EQ(MsgData::slotOfKind(63), 73);
    EXPECT_EQ(MsgData::slotOfKind(72), 62);
}

}  // namespace
