// Log text on its way to the terminal: printable text (UTF-8 included) as it
// is, everything a terminal would act on as "\xHH", and a cut that never
// splits an escape or a character.
#include "engine/base/LogText.h"
#include "engine/base/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using cocos2d::escapeLogText;

// Each text goes through escapeLogText with no limit given and must come out exactly as the third
// column says. Several rows pair the two sides of one rule: \xC2\x9B is U+009B, the CSI control,
// and is escaped, while \xC2\xA0 is U+00A0, the first code point after the C1 block, and is kept.
// A single newline at the very end is dropped, and any other newline is escaped, so "one\n\n"
// loses its second newline and shows its first as \x0A.
TEST(LogTextTest, BytesThatAreNotPrintableTextAreEscaped) {
    struct Case {
        const char* what;
        // A std::string, so that a case can hold a zero byte: "a\0b" is built with its length 3,
        // since a bare literal would end at the zero.
        std::string text;
        std::string written;
    };
    // Some literals are split, as in "\xC2\x9B" "2J", because a hex escape takes every hex digit
    // that follows it: unsplit, the compiler would read \x9B2 as one value too large for a char.
    // Keep the split wherever the next character is a digit or one of a to f.
    const Case cases[] = {
        {"plain text", "sound: no bank Game/common/bank10.bin", "sound: no bank Game/common/bank10.bin"},
        {"an empty text", "", ""},
        {"a tab", "a\tb", "a\tb"},
        {"a newline ending the text is left to the sink", "line\n", "line"},
        {"a newline alone", "\n", ""},
        {"a newline inside the text starts no line of its own", "one\ntwo", "one\\x0Atwo"},
        {"two newlines at the end: the first is escaped", "one\n\n", "one\\x0A"},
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
        {"a right-to-left override reverses no bank name", "bank\xE2\x80\xAE" "kcab", "bank\\xE2\\x80\\xAEkcab"},
        {"the left-to-right embedding", "\xE2\x80\xAA", "\\xE2\\x80\\xAA"},
        {"the pop of an embedding", "\xE2\x80\xAC", "\\xE2\\x80\\xAC"},
        {"the left-to-right isolate", "\xE2\x81\xA6", "\\xE2\\x81\\xA6"},
        {"the pop of an isolate", "\xE2\x81\xA9", "\\xE2\\x81\\xA9"},
        {"the zero-width space", "a\xE2\x80\x8B" "b", "a\\xE2\\x80\\x8Bb"},
        {"the right-to-left mark", "\xE2\x80\x8F", "\\xE2\\x80\\x8F"},
        {"the Arabic letter mark", "\xD8\x9C", "\\xD8\\x9C"},
        {"the line separator", "one\xE2\x80\xA8two", "one\\xE2\\x80\\xA8two"},
        {"the paragraph separator", "\xE2\x80\xA9", "\\xE2\\x80\\xA9"},
        {"a soft hyphen hides in a name", "pa\xC2\xAD" "d", "pa\\xC2\\xADd"},
        {"the word joiner", "a\xE2\x81\xA0" "b", "a\\xE2\\x81\\xA0b"},
        {"the invisible plus and the character after it",
         "\xE2\x81\xA4\xE2\x81\xA5", "\\xE2\\x81\\xA4\\xE2\\x81\\xA5"},
        {"the first and last deprecated format controls",
         "\xE2\x81\xAA\xE2\x81\xAF", "\\xE2\\x81\\xAA\\xE2\\x81\\xAF"},
        {"a byte order mark inside a name", "bank\xEF\xBB\xBF" "01", "bank\\xEF\\xBB\\xBF01"},
        {"the Mongolian vowel separator", "a\xE1\xA0\x8E" "b", "a\\xE1\\xA0\\x8Eb"},
        {"the interlinear annotation anchor and terminator", "\xEF\xBF\xB9" "ruby\xEF\xBF\xBB",
         "\\xEF\\xBF\\xB9ruby\\xEF\\xBF\\xBB"},
        {"the interlinear annotation separator", "\xEF\xBF\xBA", "\\xEF\\xBF\\xBA"},
        {"the tag characters, first to last", "\xF3\xA0\x80\x80\xF3\xA0\x81\x81\xF3\xA0\x81\xBF",
         "\\xF3\\xA0\\x80\\x80\\xF3\\xA0\\x81\\x81\\xF3\\xA0\\x81\\xBF"},
        {"the characters around the ranges are kept",
         "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\x9F\xE2\x81\xB0",
         "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\x9F\xE2\x81\xB0"},
        {"and around the invisible ones", "\xC2\xAC\xC2\xAE\xEF\xBB\xBE\xF3\x9F\xBF\xBF\xF3\xA1\x80\x80",
         "\xC2\xAC\xC2\xAE\xEF\xBB\xBE\xF3\x9F\xBF\xBF\xF3\xA1\x80\x80"},
        {"around the Mongolian selectors and separator and the specials",
         "\xE1\xA0\x8A\xE1\xA0\x90\xEF\xBF\xAF\xEF\xBF\xBC", "\xE1\xA0\x8A\xE1\xA0\x90\xEF\xBF\xAF\xEF\xBF\xBC"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLogText(c.text), c.written) << c.what;
}

// A code point written in UTF-8.
std::string utf8Of(char32_t cp) {
    // From here up a code point no longer fits one UTF-16 unit and needs a surrogate pair.
    constexpr char32_t kFirstSupplementary = 0x10000;
    std::u16string utf16;
    if (cp < kFirstSupplementary) {
        // Values from 0xD800 to 0xDFFF are no characters: one passed in would become a lone
        // surrogate, which UTF16ToUTF8 refuses, and the check below would fail.
        utf16 += static_cast<char16_t>(cp);
    } else {
        // The 20 bits left after the subtraction are split into two halves of ten. For U+1BCA0 the
        // offset is 0xBCA0, its upper half 0x2F and its lower half 0xA0, which gives the pair
        // 0xD82F 0xDCA0.
        const char32_t offset = cp - kFirstSupplementary;
        utf16 += static_cast<char16_t>(0xD800 + (offset >> 10));
        utf16 += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
    std::string utf8;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a string. The message shows the code point as a decimal number.
    EXPECT_TRUE(cocos2d::StringUtils::UTF16ToUTF8(utf16, utf8)) << static_cast<uint32_t>(cp);
    return utf8;
}

// Each byte of text as "\xHH".
std::string escapedBytes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // An escape takes four characters and the terminating zero, so eight bytes are enough.
        char escape[8];
        // The step through unsigned char matters where char is signed: 0xFF would otherwise widen
        // to 0xFFFFFFFF and print eight digits in place of two.
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += escape;
    }
    return out;
}

// Every character a terminal draws as nothing (Unicode's default
// ignorable code points), every blank filler and every layout character
// is escaped, at both ends of its range, between two spaces (after which
// no variation selector has anything to change); the characters just
// outside each range are kept.
TEST(LogTextTest, UnseenCharactersAreEscapedToTheEdgesOfTheirRanges) {
    // Both ends belong to the range; a single character has first equal to last and is simply
    // checked twice.
    struct Range {
        const char* what;
        char32_t first;
        char32_t last;
    };
    // The code points next to a range must be kept, so two entries may not touch: neighbouring
    // ranges have to be joined into one, as 0x2028 to 0x202E is for the separators and the
    // embeddings.
    const Range unseen[] = {
        {"the soft hyphen", 0x00AD, 0x00AD},
        {"the combining grapheme joiner", 0x034F, 0x034F},
        {"the Arabic letter mark", 0x061C, 0x061C},
        {"the Hangul choseong and jungseong fillers", 0x115F, 0x1160},
        {"the Khmer inherent vowels", 0x17B4, 0x17B5},
        {"the Mongolian free variation selectors and vowel separator", 0x180B, 0x180F},
        {"the zero-width characters and the direction marks", 0x200B, 0x200F},
        {"the line and paragraph separators, the embeddings and overrides", 0x2028, 0x202E},
        {"the word joiner to the nominal digit shapes", 0x2060, 0x206F},
        {"the blank Braille pattern", 0x2800, 0x2800},
        {"the Hangul filler", 0x3164, 0x3164},
        {"the variation selectors 1-16", 0xFE00, 0xFE0F},
        {"the zero-width no-break space", 0xFEFF, 0xFEFF},
        {"the halfwidth Hangul filler", 0xFFA0, 0xFFA0},
        {"the unassigned specials and the annotation marks", 0xFFF0, 0xFFFB},
        {"the Khitan small script filler", 0x16FE4, 0x16FE4},
        {"the shorthand format controls", 0x1BCA0, 0x1BCA3},
        {"the musical null notehead", 0x1D159, 0x1D159},
        {"the musical format controls", 0x1D173, 0x1D17A},
        {"the tags, the variation selectors 17-256 and the rest of their block", 0xE0000, 0xE0FFF},
    };
    for (const Range& range : unseen) {
        SCOPED_TRACE(range.what);
        // Only the two ends are tried, so a gap in the middle of a range would not show here.
        for (const char32_t cp : {range.first, range.last}) {
            const std::string character = utf8Of(cp);
            // For U+00AD, which is C2 AD in UTF-8, the text between the spaces must become
            // \xC2\xAD: the escape is made byte by byte, not from the code point.
            EXPECT_EQ(escapeLogText(" " + character + " "), " " + escapedBytes(character) + " ")
                << std::hex << static_cast<uint32_t>(cp);
        }
        // The nearest code points outside, such as 0x200A and 0x2010 for the range 0x200B to
        // 0x200F. They need not be assigned characters: 0xDFFFF, just below the tags, must be kept
        // as well.
        for (const char32_t cp : {range.first - 1, range.last + 1}) {
            const std::string character = utf8Of(cp);
            EXPECT_EQ(escapeLogText(" " + character + " "), " " + character + " ") << std::hex << static_cast<uint32_t>(cp);
        }
    }
}

// A variation selector right after a character it can change is kept: an
// emoji or a symbol drawn as text or picture, an ideograph in one of its
// registered forms. Anywhere else it changes nothing and is escaped.
TEST(LogTextTest, AVariationSelectorIsKeptOnlyAfterACharacterItCanChange) {
    // The two selectors that pick text or picture style for a symbol, then the first and the last
    // of the supplementary selectors, which the cases use on an ideograph.
    const std::string textStyle = utf8Of(0xFE0E);
    const std::string emojiStyle = utf8Of(0xFE0F);
    const std::string ideographic = utf8Of(0xE0100);
    const std::string lastIdeographic = utf8Of(0xE01EF);
    const std::string ideograph = utf8Of(0x845B);
    const std::string heart = utf8Of(0x2764);
    // Whether a selector stays depends on what stands directly before it. In heart + emojiStyle +
    // emojiStyle the first follows the heart and is kept, while the second follows a selector and
    // is escaped. The base must also suit the kind of selector: "1" carries the emoji style of a
    // keycap, but "a" cannot carry an ideographic one.
    const struct {
        const char* what;
        std::string text;
        std::string written;
    } cases[] = {
        {"an emoji drawn as a picture", heart + emojiStyle, heart + emojiStyle},
        {"a keycap", "1" + emojiStyle + utf8Of(0x20E3), "1" + emojiStyle + utf8Of(0x20E3)},
        {"a symbol drawn as text", heart + textStyle + "!", heart + textStyle + "!"},
        {"an ideograph's registered forms", ideograph + ideographic + ideograph + lastIdeographic,
         ideograph + ideographic + ideograph + lastIdeographic},
        {"at the start of the text", emojiStyle + "bank", escapedBytes(emojiStyle) + "bank"},
        {"after a space", "bank " + emojiStyle, "bank " + escapedBytes(emojiStyle)},
        {"a second one in a row", heart + emojiStyle + emojiStyle, heart + emojiStyle + escapedBytes(emojiStyle)},
        {"after an escaped byte", "\x1B" + emojiStyle, "\\x1B" + escapedBytes(emojiStyle)},
        {"after an unseen character", utf8Of(0x200B) + emojiStyle, escapedBytes(utf8Of(0x200B) + emojiStyle)},
        {"an ideographic one after a letter", "a" + ideographic, "a" + escapedBytes(ideographic)},
        {"an ideographic one after another", ideograph + ideographic + lastIdeographic,
         ideograph + ideographic + escapedBytes(lastIdeographic)},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeLogText(c.text), c.written) << c.what;
}

// A limit ends the text before the first piece that would not fit whole:
// never half an escape or half a character.
TEST(LogTextTest, ALimitCutsBetweenEscapesAndCharacters) {
    // maxBytes limits the bytes written, not the bytes read: "ab\xFF" is three bytes long but
    // needs 2 + 4 = 6, so a limit of 5 leaves only "ab".
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string written;
    };
    // A kept character costs its own bytes, an escaped one four for each of its bytes. After an
    // "a", the three bytes of U+3042 fit at 1 + 3 = 4, the escaped U+202E at 1 + 12 = 13 and the
    // escaped tag at 1 + 16 = 17; one byte less drops the whole character.
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"ab\xFF", 5, "ab"},
        {"ab\xFF", 6, "ab\\xFF"},
        {"a\xE3\x81\x82", 3, "a"},
        {"a\xE3\x81\x82", 4, "a\xE3\x81\x82"},
        {"\xC2\x9B", 7, ""},  // a control of two bytes escapes whole or not at all
        {"\xC2\x9B", 8, "\\xC2\\x9B"},
        {"a\xE2\x80\xAE", 12, "a"},  // a layout character likewise
        {"a\xE2\x80\xAE", 13, "a\\xE2\\x80\\xAE"},
        {"a\xF3\xA0\x81\x81", 16, "a"},  // a tag character of four bytes likewise
        {"a\xF3\xA0\x81\x81", 17, "a\\xF3\\xA0\\x81\\x81"},
        {"text", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLogText(c.text, c.maxBytes), c.written) << c.maxBytes;
}

}  // namespace
