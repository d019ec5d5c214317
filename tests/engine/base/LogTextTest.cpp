// Log text on its way to the terminal: printable text (UTF-8 included) as it
// is, everything a terminal would act on as "\xHH", and a cut that never
// splits an escape or a character.
#include "engine/base/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cocos2d::escapeLogText;

TEST(LogTextTest, BytesThatAreNotPrintableTextAreEscaped) {
    struct Case {
        const char* what;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"plain text", "sound: no bank Game/common/bank10.bin", "sound: no bank Game/common/bank10.bin"},
        {"an empty text", "", ""},
        {"a tab", "a\tb", "a\tb"},
        {"a newline ending the text", "line\n", "line\n"},
        {"a newline inside the text starts no line of its own", "one\ntwo", "one\\x0Atwo"},
        {"two newlines at the end: only the last stays", "one\n\n", "one\\x0A\n"},
        {"a carriage return", "ok\rfake", "ok\\x0Dfake"},
        {"a zero byte does not end the text", std::string("a\0b", 3), "a\\x00b"},
        {"ESC of a terminal sequence", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"DEL", "a\x7F", "a\\x7F"},
        {"a bank name of stray bytes", "bank\xFF\xFF", "bank\\xFF\\xFF"},
        {"valid UTF-8 is kept", "caf\xC3\xA9 \xE3\x81\x82 \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE3\x81\x82 \xF0\x9F\x98\x80"},
        {"a C1 control written in UTF-8 (CSI)", "\xC2\x9B" "2J", "\\xC2\\x9B2J"},
        {"the first character after the C1 controls", "\xC2\xA0", "\xC2\xA0"},
        {"a sequence cut short", "\xE3\x81!", "\\xE3\\x81!"},
        {"a stray continuation byte", "\x80x", "\\x80x"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a sequence cut by the end of the text", "end\xF0\x9F", "end\\xF0\\x9F"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLogText(c.text), c.written) << c.what;
}

// A limit ends the text before the first piece that would not fit whole:
// never half an escape or half a character.
TEST(LogTextTest, ALimitCutsBetweenEscapesAndCharacters) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string written;
    };
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"ab\xFF", 5, "ab"},
        {"ab\xFF", 6, "ab\\xFF"},
        {"a\xE3\x81\x82", 3, "a"},
        {"a\xE3\x81\x82", 4, "a\xE3\x81\x82"},
        {"\xC2\x9B", 7, ""},  // a control of two bytes escapes whole or not at all
        {"\xC2\x9B", 8, "\\xC2\\x9B"},
        {"text", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLogText(c.text, c.maxBytes), c.written) << c.maxBytes;
}

}  // namespace
