/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, and printf-style formatting
 * of long text. The conversions are strict: one bad sequence makes the whole call fail, and the
 * output is then empty, not partly filled.
 */
#include "engine/base/StringUtils.h"

#include <gtest/gtest.h>

using namespace cocos2d;

TEST(StringUtilsTest, Utf8ToUtf16Cases) {
    struct Case {
        std::string utf8;
        bool ok;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", true, u""},
        {"abc", true, u"abc"},
        {"\xC3\xA9", true, u"\u00E9"},
        {"\xE3\x81\x82\xE3\x81\x84", true, u"\u3042\u3044"},
        {"\xF0\x9F\x98\x80", true, u"\U0001F600"},  // surrogate pair
        {"\xC3", false, u""},                       // truncated sequence
        {"\x80", false, u""},                       // stray continuation
        {"\xC0\xAF", false, u""},                   // overlong
        {"\xED\xA0\x80", false, u""},               // encoded surrogate
        {"\xF4\x90\x80\x80", false, u""},           // above U+10FFFF
        {"ok\xFF", false, u""},
    };
    for (const Case& c : cases) {
        // Starts filled, so that a failed call has to clear it: "ok\xFF" must leave an empty
        // string, neither "junk" nor the good prefix "ok".
        std::u16string out = u"junk";
        EXPECT_EQ(StringUtils::UTF8ToUTF16(c.utf8, out), c.ok) << c.utf8;
        EXPECT_EQ(out, c.utf16) << c.utf8;
    }
}

TEST(StringUtilsTest, Utf16ToUtf8Cases) {
    struct Case {
        std::u16string utf16;
        bool ok;
        std::string utf8;
    };
    const Case cases[] = {
        {u"abc", true, "abc"},
        {u"\u3042", true, "\xE3\x81\x82"},
        {u"\U0001F600", true, "\xF0\x9F\x98\x80"},
        {std::u16string(u"a\xD83D"), false, ""},       // prefix ending inside a pair
        {std::u16string(u"\xDE00z"), false, ""},       // lone low surrogate
    };
    for (const Case& c : cases) {
        // Filled beforehand for the same reason: after a lone surrogate nothing of the old text or
        // of the valid "a" may remain.
        std::string out = "junk";
        EXPECT_EQ(StringUtils::UTF16ToUTF8(c.utf16, out), c.ok);
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(StringUtilsTest, FormatHasNoLengthLimit) {
    EXPECT_EQ(StringUtils::format("Licenses %d/%d", 3, 12), "Licenses 3/12");
    // Long enough to outgrow a small fixed buffer; with the two brackets the result is 5002
    // characters, and the last one shows that the end was not cut.
    const std::string longText(5000, 'x');
    const std::string formatted = StringUtils::format("[%s]", longText.c_str());
    EXPECT_EQ(formatted.size(), 5002u);
    EXPECT_EQ(formatted.back(), ']');
}
