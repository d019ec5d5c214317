#include "core/TextReplace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextReplaceTest, ReplaceAllAndEraseAll) {
    const struct {
        std::string text, pattern, replacement, replaced, erased;
    } cases[] = {
        // A replacement holding the pattern is not expanded again.
        {"ab", "ab", "abab", "abab", ""},
        // The occurrence the first erasure creates lies before the search
        // position and stays.
        {"aabb", "ab", "x", "axb", "ab"},
        {"one two one", "one", "1", "1 two 1", " two "},
        {"none", "xy", "z", "none", "none"},
        {"aaa", "a", "", "", ""},
        // An empty pattern changes nothing (and does not loop).
        {"abc", "", "x", "abc", "abc"},
    };
    for (const auto& c : cases) {
        std::string replaced = c.text;
        replaceAll(replaced, c.pattern, c.replacement);
        EXPECT_EQ(replaced, c.replaced) << c.text << " / " << c.pattern;
        std::string erased = c.text;
        eraseAll(erased, c.pattern);
        EXPECT_EQ(erased, c.erased) << c.text << " / " << c.pattern;
    }
}

const std::string kE = "\xC3\xA9";  // a character of two bytes

TEST(TextReplaceTest, ReplacingWithinALimitCutsWhereTheTextWouldPassIt) {
    const struct {
        std::string text, pattern, replacement;
        size_t limit;
        std::string out;
        bool whole;
    } cases[] = {
        {"<T>-<T>", "<T>", "ab", 5, "ab-ab", true},       // exactly at the limit
        {"<T>-<T>", "<T>", "abc", 5, "abc-a", false},      // the replacing stops there
        {"<T><T><T>", "<T>", "<T><T>", 8, "<T><T><T", false},
        {"abcdef", "<T>", "x", 4, "abcd", false},          // longer before any tag
        {"abcdef", "", "x", 4, "abcd", false},
        {"<T><T>", "<T>", kE, 3, kE, false},               // never inside a character
        {"x<T>", "<T>", kE + kE, 4, "x" + kE, false},
        {"<T>", "<T>", "", 0, "", true},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(replaceAllWithin(text, c.pattern, c.replacement, c.limit), c.whole) << c.text << " " << c.limit;
        EXPECT_EQ(text, c.out) << c.text << " " << c.limit;
    }
}

// A tag replaced by two of itself, forty passes over: doubled each time the
// text would need a terabyte. It stays at the limit, and what is kept is the
// start of the whole expansion.
TEST(TextReplaceTest, APassThatWouldMultiplyTheTextStopsAtTheLimit) {
    std::string text = "[<A>]";
    bool whole = true;
    for (int pass = 0; pass < 40; ++pass) whole = replaceAllWithin(text, "<A>", "<A>x<A>", kMessageTextLimit) && whole;
    EXPECT_FALSE(whole);
    ASSERT_EQ(text.size(), kMessageTextLimit);
    EXPECT_EQ(text.substr(0, 12), "[<A>x<A>x<A>");
}

TEST(TextReplaceTest, CutTextAtKeepsWholeCharacters) {
    const std::string three = "\xE3\x81\x82";  // a character of three bytes
    const struct {
        std::string text;
        size_t limit;
        std::string out;
        bool fitted;
    } cases[] = {
        {"abc", 3, "abc", true},
        {"abc", 2, "ab", false},
        {"a" + three + "b", 2, "a", false},
        {"a" + three + "b", 3, "a", false},
        {"a" + three + "b", 4, "a" + three, false},
        {three, 0, "", false},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(cutTextAt(text, c.limit), c.fitted) << c.text << " " << c.limit;
        EXPECT_EQ(text, c.out) << c.text << " " << c.limit;
    }
}

}  // namespace
