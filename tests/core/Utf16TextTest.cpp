#include "core/Utf16Text.h"

#include <gtest/gtest.h>

namespace {

const std::string kA = "\xE3\x81\x82";         // one unit
const std::string kPair = "\xF0\x9F\x98\x80";  // one character, two units

TEST(Utf16TextTest, SubstrNeverSplitsAPair) {
    const std::string text = "a" + kPair + "b" + kA;  // units: a, hi, lo, b, kA
    const struct { int start; int count; std::string out; } cases[] = {
        {0, 5, text},           {0, 2, "a"},  // the pair would be cut: one unit less
        {0, 3, "a" + kPair},    {1, 2, kPair},
        {2, 1, ""},             // starts on the second half: nothing converts
        {3, 9, "b" + kA},       {5, 1, ""},  // past the end
        {0, 0, ""},             {-1, 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16Substr(text, c.start, c.count), c.out) << c.start << "," << c.count;
    EXPECT_EQ(utf16Substr("\xFF\xFE", 0, 1), "");
    EXPECT_EQ(utf16Length("\xFF\xFE"), 0u);
    EXPECT_EQ(utf16Length(text), 5u);
}

TEST(Utf16TextTest, PrefixIsWholeReportsACutThatFellBack) {
    const struct { std::string text; int n; std::string prefix; bool whole; } cases[] = {
        {kA + kA + kA, 2, kA + kA, true},
        {kA + kPair, 2, kA, false},  // unit 1 begins a pair
        {kA + kPair, 3, kA + kPair, true},
        {kA, 1, kA, true},
        {"", 0, "", false},
    };
    for (const auto& c : cases) {
        const auto [prefix, whole] = utf16PrefixIsWhole(c.text, c.n);
        EXPECT_EQ(prefix, c.prefix) << c.n;
        EXPECT_EQ(whole, c.whole) << c.n;
    }
}

}  // namespace
