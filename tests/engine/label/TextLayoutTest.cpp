/*
 * Checks the layout engine with a fake font whose advances are small whole numbers, so that each
 * expected position can be worked out by hand. Most tests go through lay(), which runs the layout
 * with a FakeMetrics built from the same text and cuts the resulting letters back into one string
 * per line. The tests then compare those strings, the line widths and the pen positions. UTF-8
 * decoding and the CJK test are checked directly, without a layout.
 */
#include "engine/label/TextLayout.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

// Advances: space 3, 'i' 2, CJK 10, anything else 5; kerning -1 between "A" and "V".
class FakeMetrics : public TextLayout::Metrics {
public:
    // Keeps its own copy of the text, because advance() and kerning() get indices and look the
    // characters up here. The text must be the one being laid out, or the indices point at other
    // characters.
    explicit FakeMetrics(const std::u32string& text) : _text(text) {}
    float advance(size_t index) const override {
        const char32_t ch = _text[index];
        if (ch == U' ') return 3.0f;
        if (ch == U'i') return 2.0f;
        if (TextLayout::isCjk(ch)) return 10.0f;
        return 5.0f;
    }
    float kerning(size_t left, size_t right) const override {
        return _text[left] == U'A' && _text[right] == U'V' ? -1.0f : 0.0f;
    }
    float lineHeight() const override { return 12.0f; }
    float ascender() const override { return 9.0f; }

private:
    std::u32string _text;
};

struct Laid {
    TextLayout layout;
    std::vector<std::u32string> lineTexts;
};

// Lays out the text and rebuilds what each line holds. The metrics are a temporary that ends with
// the layout call, so whatever the tests read later has to be stored in the layout by then.
Laid lay(const std::u32string& text, TextLayout::Options options = {}) {
    Laid out;
    out.layout.layout(text, FakeMetrics(text), options);
    for (const TextLayout::Line& line : out.layout.lines()) {
        std::u32string s;
        // A line's first and count index letters(), which has no newlines, and not the source
        // text.
        for (size_t k = line.first; k < line.first + line.count; ++k) s.push_back(out.layout.letters()[k].ch);
        out.lineTexts.push_back(s);
    }
    return out;
}

// Sets the wrap width alone; the other options keep their defaults.
TextLayout::Options wrapAt(float width) {
    TextLayout::Options o;
    o.maxLineWidth = width;
    return o;
}

}  // namespace

TEST(TextLayoutTest, DecodesUtf8AndReplacesEachBadByte) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each undecodable byte gives its own U+FFFD, so the two bytes of a cut sequence give two. A
    // hex escape takes in every hex digit after it, so a plain letter right behind one must lie
    // outside a-f, as x and z do here.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE4\xB8\x80x", U"\u4E00x"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},           // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"a\xFFz", U"a\uFFFDz"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::decodeUtf8(c.in), c.out) << c.in;
}

TEST(TextLayoutTest, CjkRanges) {
    for (char32_t ch : {U'\u3042', U'\u30A2', U'\u4E00', U'\u9FA5', U'\uAC00', U'\u3001', U'\uFF01', U'\U00020000'}) {
        EXPECT_TRUE(TextLayout::isCjk(ch)) << static_cast<unsigned>(ch);
    }
    for (char32_t ch : {U'a', U' ', U'\u00E9', U'\u2014', U'\uFFFD'}) {
        EXPECT_FALSE(TextLayout::isCjk(ch)) << static_cast<unsigned>(ch);
    }
}

TEST(TextLayoutTest, NewlinesStartLinesAndSizeIsWidestLineByLineCount) {
    const Laid l = lay(U"ab\ncdi e\n\nx ");
    ASSERT_EQ(l.lineTexts, (std::vector<std::u32string>{U"ab", U"cdi e", U"", U"x "}));
    EXPECT_FLOAT_EQ(l.layout.lines()[0].width, 10.0f);
    EXPECT_FLOAT_EQ(l.layout.lines()[1].width, 5 + 5 + 2 + 3 + 5);
    EXPECT_FLOAT_EQ(l.layout.lines()[3].width, 8.0f);  // a trailing space counts on the last line
    EXPECT_FLOAT_EQ(l.layout.width(), 20.0f);
    EXPECT_FLOAT_EQ(l.layout.height(), 48.0f);
    // Letters in text order without the newlines; pens and baselines.
    ASSERT_EQ(l.layout.letters().size(), 9u);
    // The newline at source index 2 is no letter, so letter 2 is the 'c' at source index 3.
    EXPECT_EQ(l.layout.sourceIndices()[2], 3u);
    EXPECT_FLOAT_EQ(l.layout.letters()[3].x, 5.0f);
    // The space after "cdi": 5 + 5 + 2.
    EXPECT_FLOAT_EQ(l.layout.letters()[5].x, 12.0f);
    EXPECT_FLOAT_EQ(l.layout.letters()[0].baseline, 9.0f);
    EXPECT_FLOAT_EQ(l.layout.letters()[2].baseline, 21.0f);
    // Letter 7 is the 'x' on the fourth line: 9 + 3 * 12. The empty third line takes its full
    // height too.
    EXPECT_FLOAT_EQ(l.layout.letters()[7].baseline, 45.0f);
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    const Laid l = lay(U"");
    EXPECT_TRUE(l.layout.lines().empty());
    EXPECT_FLOAT_EQ(l.layout.width(), 0.0f);
    EXPECT_FLOAT_EQ(l.layout.height(), 0.0f);
    // A lone newline ends one empty line and starts another, unlike the empty text.
    EXPECT_EQ(lay(U"\n").layout.lines().size(), 2u);
}

TEST(TextLayoutTest, KerningInsideALineOnly) {
    const Laid l = lay(U"AVA");
    // 5 for the A less 1 for the pair. The pair V, A has no kerning, so the width is 4 + 5 + 5.
    EXPECT_FLOAT_EQ(l.layout.letters()[1].x, 4.0f);
    EXPECT_FLOAT_EQ(l.layout.width(), 14.0f);
    // "AV" split by a wrap: the V starts its line at 0.
    const Laid w = lay(U"A AV", wrapAt(10.0f));
    ASSERT_EQ(w.lineTexts, (std::vector<std::u32string>{U"A ", U"AV"}));
    // The whole text would take 5 + 3 + 5 + 4 = 17, so it breaks at the space. A and V stay
    // together and keep their kerning: 5 + 5 - 1.
    EXPECT_FLOAT_EQ(w.layout.lines()[1].width, 9.0f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWordsAndCjk) {
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
        std::vector<float> widths;
    };
    // The first two cases sit on either side of the limit: "aa bb" takes 10 + 3 + 10 = 23, which
    // fits 23 but not 22.9.
    const Case cases[] = {
        // Words fit exactly; the space at a break hangs and does not count.
        {U"aa bb cc", 23.0f, {U"aa bb ", U"cc"}, {23, 10}},
        {U"aa bb cc", 22.9f, {U"aa ", U"bb ", U"cc"}, {10, 10, 10}},
        {U"aa   bb", 12.0f, {U"aa   ", U"bb"}, {10, 10}},
        // A word longer than the width breaks between letters, on a line of its own.
        {U"a bbbbbbb", 15.0f, {U"a ", U"bbb", U"bbb", U"b"}, {5, 15, 15, 5}},
        // A width below one letter still places one letter per line.
        {U"abc", 1.0f, {U"a", U"b", U"c"}, {5, 5, 5}},
        // CJK breaks between any two characters, also next to Latin.
        {U"\u3042\u3044\u3046\u3048", 25.0f, {U"\u3042\u3044", U"\u3046\u3048"}, {20, 20}},
        {U"ab\u3042\u3044cd", 25.0f, {U"ab\u3042", U"\u3044cd"}, {20, 20}},
        // Leading spaces of a paragraph stay.
        {U"  ab", 100.0f, {U"  ab"}, {16}},
        // Wrapping inside every paragraph.
        {U"aa bb\ncc dd", 12.0f, {U"aa ", U"bb", U"cc ", U"dd"}, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        const Laid l = lay(c.text, wrapAt(c.width));
        EXPECT_EQ(l.lineTexts, c.lines) << "width " << c.width;
        // Stops the test on a mismatch, as the loop below indexes lines() by the expected count.
        ASSERT_EQ(l.layout.lines().size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(l.layout.lines()[i].width, c.widths[i]);
    }
}

TEST(TextLayoutTest, AlignmentInsideContentWidth) {
    TextLayout::Options options;
    options.hAlign = TextHAlignment::CENTER;
    Laid l = lay(U"aaaa\naa", options);  // centred on the widest line
    EXPECT_FLOAT_EQ(l.layout.width(), 20.0f);
    EXPECT_FLOAT_EQ(l.layout.letters()[0].x, 0.0f);
    // Letter 4 starts the second line, 10 wide inside 20: (20 - 10) / 2.
    EXPECT_FLOAT_EQ(l.layout.letters()[4].x, 5.0f);

    options.fixedWidth = 40.0f;
    options.hAlign = TextHAlignment::RIGHT;
    l = lay(U"aaaa\naa", options);
    EXPECT_FLOAT_EQ(l.layout.width(), 40.0f);
    EXPECT_FLOAT_EQ(l.layout.letters()[0].x, 20.0f);
    EXPECT_FLOAT_EQ(l.layout.letters()[4].x, 30.0f);

    // A wrapped line is aligned without its hanging space.
    options.maxLineWidth = 40.0f;
    options.hAlign = TextHAlignment::RIGHT;
    l = lay(U"aaaa aaaa", options);
    ASSERT_EQ(l.layout.lines().size(), 2u);
    // With its space the text would take 43, over 40. The first line counts as 20, so it starts at
    // 40 - 20; counting the space would give 17.
    EXPECT_FLOAT_EQ(l.layout.letters()[0].x, 20.0f);
}

TEST(TextLayoutTest, FixedHeightAndVerticalAlignment) {
    TextLayout::Options options;
    options.fixedHeight = 50.0f;
    const struct {
        TextVAlignment align;
        // Two lines take 24 of the 50, which leaves 26: none of it goes above the text for TOP, 13
        // for CENTER and 26 for BOTTOM, each plus the ascender of 9.
        float baseline;
    } cases[] = {{TextVAlignment::TOP, 9.0f}, {TextVAlignment::CENTER, 22.0f}, {TextVAlignment::BOTTOM, 35.0f}};
    for (const auto& c : cases) {
        options.vAlign = c.align;
        const Laid l = lay(U"ab\ncd", options);
        EXPECT_FLOAT_EQ(l.layout.height(), 50.0f);
        EXPECT_FLOAT_EQ(l.layout.letters()[0].baseline, c.baseline);
    }
}
