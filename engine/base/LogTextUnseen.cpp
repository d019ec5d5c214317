#include "engine/base/LogTextUnseen.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace cocos2d {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// The characters log text escapes besides the controls, in code point
// order (a binary search finds the range at or before a character). Every
// range of Default_Ignorable_Code_Point in Unicode 15.1.0's
// DerivedCoreProperties.txt (marked DI), and the others marked as they are.
constexpr CodeRange kUnseen[] = {
    {0x00AD, 0x00AD},    // DI: soft hyphen
    {0x034F, 0x034F},    // DI: combining grapheme joiner
    {0x061C, 0x061C},    // DI: Arabic letter mark
    {0x115F, 0x1160},    // DI: Hangul choseong and jungseong fillers
    {0x17B4, 0x17B5},    // DI: Khmer inherent vowels aq and aa
    {0x180B, 0x180F},    // DI: Mongolian free variation selectors and vowel separator
    {0x200B, 0x200F},    // DI: zero-width space, non-joiner and joiner, left-to-right and right-to-left marks
    {0x2028, 0x2029},    // line and paragraph separators: they break the line
    {0x202A, 0x202E},    // DI: bidi embeddings, pop and overrides
    {0x2060, 0x206F},    // DI: word joiner, invisible operators, bidi isolates, deprecated format controls
    {0x2800, 0x2800},    // blank filler: the empty Braille pattern
    {0x3164, 0x3164},    // DI: Hangul filler
    {0xFE00, 0xFE0F},    // DI: variation selectors 1-16 (kept after a character they change)
    {0xFEFF, 0xFEFF},    // DI: zero-width no-break space (byte order mark)
    {0xFFA0, 0xFFA0},    // DI: halfwidth Hangul filler
    {0xFFF0, 0xFFF8},    // DI: unassigned specials
    {0xFFF9, 0xFFFB},    // interlinear annotation anchor, separator and terminator
    {0x16FE4, 0x16FE4},  // blank filler: Khitan small script filler
    {0x1BCA0, 0x1BCA3},  // DI: shorthand format controls
    {0x1D159, 0x1D159},  // blank filler: musical null notehead
    {0x1D173, 0x1D17A},  // DI: musical format controls (beams, ties, slurs, phrases)
    {0xE0000, 0xE0FFF},  // DI: tags, variation selectors 17-256 (kept after an ideograph), unassigned
};

constexpr CodeRange kVariationSelectors = {0xFE00, 0xFE0F};
constexpr CodeRange kIdeographicVariationSelectors = {0xE0100, 0xE01EF};

// The ideographs a variation selector 17-256 can follow, in code point
// order.
constexpr CodeRange kIdeographs[] = {
    {0x3400, 0x4DBF},   // CJK unified ideographs extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0x20000, 0x3FFFF}, // the ideographic planes 2 and 3
};

// Each range begins past the end of the one before it, for the binary
// search.
template <size_t kCount>
constexpr bool ordered(const CodeRange (&ranges)[kCount]) {
    for (size_t k = 0; k < kCount; ++k) {
        if (ranges[k].last < ranges[k].first || (k > 0 && ranges[k].first <= ranges[k - 1].last)) return false;
    }
    return true;
}
static_assert(ordered(kUnseen) && ordered(kIdeographs), "ranges out of order");

bool in(const CodeRange& range, char32_t cp) { return cp >= range.first && cp <= range.last; }

template <size_t kCount>
bool inAny(const CodeRange (&ranges)[kCount], char32_t cp) {
    // The last range that begins at or before cp.
    const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                        [](char32_t value, const CodeRange& range) { return value < range.first; });
    return after != std::begin(ranges) && in(*std::prev(after), cp);
}

}  // namespace

bool isUnseenInLog(char32_t cp) { return inAny(kUnseen, cp); }

bool isVariationSelector(char32_t cp) { return in(kVariationSelectors, cp); }

bool isIdeographicVariationSelector(char32_t cp) { return in(kIdeographicVariationSelectors, cp); }

bool isIdeograph(char32_t cp) { return inAny(kIdeographs, cp); }

}  // namespace cocos2d
