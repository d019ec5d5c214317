/*
 * Exercises the message text helpers one stage at a time: placeholder tags are expanded from a set
 * of source pointers, text is split at backslashes into lines with flags and timed waits, and
 * small helpers cut strings by tag or by UTF-16 length. The fixture points a MsgMarkupSources at
 * its own members, so a test edits a member and then expands. Expansion can write back through
 * those pointers, so the order of calls inside a test matters. The line tests need no state, and
 * the request test loads a message store from files it writes into a sandbox.
 */
#include "ui/message/MsgMarkup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/NameData.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/ScratchFolder.h"
#include "ui/input/PadButton.h"

namespace {

class MsgMarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each name carries its slot number, so the expanded text tells which slot a tag read.
        for (int i = 0; i < 10; ++i) names.names[i] = "N" + std::to_string(i);
        // The sources hold pointers, so later edits to the names or the item name are seen without
        // setting them again.
        sources.names = &names;
        sources.partyOrder = party;
        sources.image = image.get();
        sources.padAssignments = assignments;
        sources.itemName = &itemName;
    }

    NameData names;
    // 128 matches none of the ten names, so <NAME_PT2> stays in the text as it is, while 2 and 5
    // give N2 and N5.
    int32_t party[3] = {2, 128, 5};
    std::unique_ptr<MemoryImage> image = std::make_unique<MemoryImage>();
    // The position of a button's bit in this table picks its text: index 0 is [A], 1 is [B], 2 is
    // [Y] and 3 is [X].
    int32_t assignments[4] = {0x80, 0x08, 0x01, 0x40};
    std::string itemName = "<ICON_ITEM>Potion";
    MsgMarkupSources sources;
};

TEST_F(MsgMarkupTest, PlaceholdersExpand) {
    // The numbers lie three bytes apart, low byte first: 0x39 + 0x30 * 256 + 0 = 12345, then the
    // next one starts at 0x2E203 with 7. Each <NUMBER> in a text takes the next of them.
    image->write8(0x2E200, 0x39);
    image->write8(0x2E201, 0x30);
    image->write8(0x2E202, 0x00);
    image->write8(0x2E203, 0x07);
    // Space tags do not give as many spaces as their number says: S1 gives one, S6 two, S9 and S10
    // three. Tags such as <SHARP> and <CE> vanish and leave the text around them.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<NAME_VDL> and <NICK_MAR>", "N0 and N9"},
        {"<NAME_PT1>,<NAME_PT2>,<NAME_PT3>", "N2,<NAME_PT2>,N5"},
        {"<NUMBER> then <NUMBER>", "12345 then 7"},
        {"Got <NAME_ITM>!", "Got Potion!"},
        {"<BTN_CONF><BTN_DASH><BTN_WARP><BTN_MENU><BTN_R><BTN_L>", "[A][B][X][Y][RB][LB]"},
        {"<BTN_LEFT> and <BTN_RIGHT>", "[Left] and [Right]"},
        {"<SHARP>a<CE>b</CE>", "ab"},
        {"A<S10>B", "A   B"},
        {"A<S1>B<S6>C<S9>D", "A B  C   D"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Expanding an item tag edits this string, so every case starts again from the full name.
        itemName = "<ICON_ITEM>Potion";
        EXPECT_EQ(expandMessagePlaceholders(c.in, sources), c.out) << c.in;
    }
}

TEST_F(MsgMarkupTest, ItemNameLosesItsIconTagForGood) {
    EXPECT_EQ(expandMessagePlaceholders("x", sources), "x");
    EXPECT_EQ(itemName, "<ICON_ITEM>Potion") << "untouched when the text has no item tag";
    // The icon tag is cut from the source string itself, not from a copy, so a later expansion
    // finds the name already short.
    EXPECT_EQ(expandMessagePlaceholders("<NAME_ITM>", sources), "Potion");
    EXPECT_EQ(itemName, "Potion");
}

TEST_F(MsgMarkupTest, FaceButtonTextsFollowTheAssignmentsAndFallBackToA) {
    // The first two entries are swapped against the fixture's table, so 0x80 sits at index 1 and
    // reads [B].
    const int32_t japanese[4] = {0x08, 0x80, 0x01, 0x40};
    EXPECT_EQ(faceButtonText(japanese, 0x80), "[B]");
    EXPECT_EQ(faceButtonText(japanese, 0x08), "[A]");
    EXPECT_EQ(faceButtonText(assignments, 0x40), "[X]");
    const int32_t edited[4] = {0x01, 0x01, 0x01, 0x01};  // no assignment holds Decide
    EXPECT_EQ(faceButtonText(edited, 0x80), "[A]");
    // A null table takes the same way out as a button that is not found: index 0, hence [A].
    EXPECT_EQ(faceButtonText(nullptr, 0x80), "[A]");
    EXPECT_EQ(faceButtonIndex(japanese, 0x01), 2);
    EXPECT_EQ(faceButtonIndex(edited, 0x80), 0);
    sources.padAssignments = japanese;
    EXPECT_EQ(expandMessagePlaceholders("<BTN_CONF>", sources), "[B]");
}

// A keyboard player reads the keys bound to the buttons' functions; a
// function whose key has no name keeps the pad's text.
TEST_F(MsgMarkupTest, ButtonTagsNameTheBoundKeysForAKeyboardPlayer) {
    sources.keyName = [](uint32_t button) -> std::string {
        switch (button) {
        case PadButton::kDecide: return "X";
        case PadButton::kCancel: return "C";
        case PadButton::kX: return "B";
        case PadButton::kR: return "H";
        case PadButton::kLeft: return "A";
        case PadButton::kRight: return "D";
        // <BTN_MENU> and <BTN_L> end up here, which is why [Y] and [LB] stand among the key names
        // below.
        default: return "";
        }
    };
    EXPECT_EQ(expandMessagePlaceholders("<BTN_CONF><BTN_DASH><BTN_WARP><BTN_MENU><BTN_R><BTN_L>", sources),
              "[X][C][B][Y][H][LB]");
    EXPECT_EQ(expandMessagePlaceholders("<BTN_LEFT> and <BTN_RIGHT> steer", sources), "[A] and [D] steer");
}

// A name is searched by the tags after its own, so the tags it holds are
// expanded too. Names of a damaged save that each hold 25 of the next
// name's tag would multiply the text nine times over; the text stops at the
// limit, and the window says so once.
TEST_F(MsgMarkupTest, NamesHoldingLaterTagsExpandUpToTheLimit) {
    names.names[0] = "<NAME_MAR>!";
    names.names[1] = "Mira";
    EXPECT_EQ(expandMessagePlaceholders("<NAME_VDL>", sources), "Mira!");
    EXPECT_EQ(expandMessagePlaceholders("<NAME_MAR>", sources), "Mira");

    // tags[i] reads name slot i + 1, so each slot leads to the next and slot 9 ends the chain with
    // plain text. Without the limit, slot 0 would grow to 25^9 copies of it, about 3.8 million
    // million.
    const char* const tags[] = {"<NAME_MAR>", "<NAME_LUC>", "<NAME_ROB>", "<NAME_FRO>", "<NAME_AYL>",
                                "<NAME_MAG>", "<NAME_SIL>", "<NICK_VDL>", "<NICK_MAR>"};
    for (int i = 0; i < 9; ++i) {
        names.names[i].clear();
        for (int k = 0; k < 25; ++k) names.names[i] += tags[i];
    }
    names.names[9] = "Zed of the Ford";
    testsupport::freshLogOnce();
    // The capture spans both expansions, so a message logged once per call would show up twice.
    testing::internal::CaptureStderr();
    const std::string shown = expandMessagePlaceholders("<NAME_VDL>", sources);
    EXPECT_EQ(expandMessagePlaceholders("<NAME_VDL>", sources), shown);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(shown.size(), kMessageTextLimit);
    // The name is 15 characters long, so 20 characters show one whole copy and the first five of
    // the next.
    EXPECT_EQ(shown.substr(0, 20), "Zed of the FordZed o");
    const std::string said = "message: a text grew past 65536 bytes";
    const size_t first = log.find(said);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(said, first + 1), std::string::npos) << "logged more than once:\n" << log;
}

TEST_F(MsgMarkupTest, MissingSourcesNeverCrash) {
    MsgMarkupSources none;
    // A missing name table gives empty text, but a missing party order leaves its tag standing,
    // just as an unusable party entry does.
    EXPECT_EQ(expandMessagePlaceholders("<NAME_VDL>|<NAME_PT1>|<NUMBER>|<NAME_ITM>|<BTN_CONF>", none),
              "|<NAME_PT1>|0||[A]");
}

TEST(MsgMarkupLines, SplitsLikeAStreamReader) {
    // A backslash ends a line instead of separating two, so a trailing one adds no empty line,
    // while a lone one gives a single empty line.
    const struct {
        const char* in;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one\\two\\", {"one", "two"}},
        {"one\\\\two", {"one", "", "two"}},
        {"single", {"single"}},
        {"\\", {""}},
    };
    for (const auto& c : cases) {
        const MsgLines out = splitMessageLines(c.in);
        EXPECT_EQ(out.lines, c.lines) << c.in;
        EXPECT_EQ(out.flags.size(), c.lines.size());
        ASSERT_EQ(out.waits.size(), c.lines.size());
        // Every line has its five wait slots, even when it holds no wait tag.
        for (const auto& w : out.waits) EXPECT_EQ(w.size(), 5u);
    }
}

TEST(MsgMarkupLines, LayoutTagsBecomeFlags) {
    // The flags are compared as a whole: <PAGE> after <CT> leaves only the page wait. A choice tag
    // also drops what stands before it, so the "1" goes, and a stray closing tag is removed
    // without setting a flag.
    const struct {
        const char* in;
        const char* line;
        int flags;
    } cases[] = {
        {"<CT>Hello", "Hello", kMsgLineCentre},
        {"<CT>Hi<PAGE>", "Hi", kMsgLinePageWait},
        {"a<AUTO_PAGE>", "a", kMsgLineAutoPage},
        {"a<AUTO_END>", "a", kMsgLineAutoEnd},
        {"<C2>Yes", "Yes", kMsgLineChoice},
        {"1<C1>No</C1>", "No", kMsgLineChoice},
        {"x</C3>y", "xy", 0},
    };
    for (const auto& c : cases) {
        const MsgLines out = splitMessageLines(c.in);
        ASSERT_EQ(out.lines.size(), 1u) << c.in;
        EXPECT_EQ(out.lines[0], c.line) << c.in;
        EXPECT_EQ(out.flags[0], c.flags) << c.in;
    }
}

TEST(MsgMarkupLines, WaitsTakeTheirPositionAndCount) {
    // "<WAIT>" and a 9-digit hexadecimal count take 15 bytes.
    const MsgLines out = splitMessageLines("abcd<WAIT>00000000Fef<WAIT>000000003g");
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "abcdefg");
    // Positions count the text left after the tags are taken out, so the second tag, behind
    // "abcdef", is at 6.
    EXPECT_EQ(out.waits[0][0].position, 4u);
    // One count lasts 16 frames of 1/60 s, so F, or 15, makes 4 s and 3 makes 0.8 s.
    EXPECT_FLOAT_EQ(out.waits[0][0].seconds, 15 * 16 / 60.0f);
    EXPECT_EQ(out.waits[0][1].position, 6u);
    EXPECT_FLOAT_EQ(out.waits[0][1].seconds, 3 * 16 / 60.0f);
    EXPECT_FLOAT_EQ(out.waits[0][2].seconds, 0.0f);

    // Only five waits per line; a sixth tag stays in the text. A tag cut
    // short at the end of the line takes what is there.
    const MsgLines many = splitMessageLines(
        "<WAIT>000000001<WAIT>000000001<WAIT>000000001<WAIT>000000001<WAIT>000000001<WAIT>000000001z\\x<WAIT>2");
    EXPECT_EQ(many.lines[0], "<WAIT>000000001z");
    EXPECT_EQ(many.lines[1], "x");
    EXPECT_FLOAT_EQ(many.waits[1][0].seconds, 2 * 16 / 60.0f);
}

TEST(MsgMarkupLines, EraseThroughAndUtf16Helpers) {
    std::string text = "ab<C1>cd<C1>e";
    // Everything up to the end of the first match goes, the text before the tag included; without
    // a match nothing changes.
    eraseThrough(text, "<C1>");
    EXPECT_EQ(text, "cd<C1>e");
    eraseThrough(text, "<Z>");
    EXPECT_EQ(text, "cd<C1>e");

    const std::string kana = "\xE3\x81\x82\xE3\x81\x84";  // two kana, one unit each
    EXPECT_EQ(utf16Length(kana), 2u);
    EXPECT_EQ(utf16Prefix(kana, 1), "\xE3\x81\x82");
    // The literal is split because a hexadecimal escape would otherwise take the "b" as another
    // digit.
    const std::string wide = "a\xF0\x9F\x98\x80" "b";  // a character outside the basic plane takes two units
    EXPECT_EQ(utf16Length(wide), 4u);
    // The second unit would cut the pair in half, so the whole character is left out.
    EXPECT_EQ(utf16Prefix(wide, 2), "a");
    EXPECT_EQ(utf16Prefix(wide, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16Prefix("\xFF\xFE", 1), "");
    EXPECT_EQ(utf16Prefix("abc", 10), "abc");
}

TEST(MsgMarkupRequest, SourcesPickTheirLines) {
    testsupport::FileLayerSandbox sandbox;
    std::string start, system;
    // Twelve records, counted from 0, reach the highest line asked for below, 11.
    for (int i = 0; i < 12; ++i) start += "s,start" + std::to_string(i) + "\n";
    for (int i = 0; i < 12; ++i) system += "s,system" + std::to_string(i) + "\n";
    sandbox.folder.write("Localize/en/msg/start.txt", start);
    sandbox.folder.write("Localize/en/msg/system.txt", system);
    MsgData store;
    store.load();
    ASSERT_EQ(MsgData::fileNameOfSlot(65), "msg/start.txt");
    ASSERT_EQ(MsgData::fileNameOfSlot(66), "msg/system.txt");
    EXPECT_EQ(requestedMessageText(&store, 0, 1, 0), "start7");
    EXPECT_EQ(requestedMessageText(&store, 0, 2, 0), "start8");
    EXPECT_EQ(requestedMessageText(&store, 0, 3, 0), "system9");
    EXPECT_EQ(requestedMessageText(&store, 0, 5, 0), "system11");
    EXPECT_EQ(requestedMessageText(&store, 0, 0, 0), "");
    EXPECT_EQ(requestedMessageText(&store, 0, 6, 0), "");
    EXPECT_EQ(requestedMessageText(&store, 5, 1, 0), "");
    EXPECT_EQ(requestedMessageText(nullptr, 0, 1, 0), "");
    EXPECT_EQ(requestedMessageText(&store, 27, 1, 999), "");
}

}  // namespace
