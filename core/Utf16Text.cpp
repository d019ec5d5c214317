/*
 * Measures and cuts UTF-8 text by converting it to UTF-16, slicing the units and converting back;
 * both prefix functions go through utf16Substr.
 */
#include "core/Utf16Text.h"

#include <algorithm>

#include "engine/base/StringUtils.h"

unsigned utf16Length(const std::string& text) {
    std::u16string units;
    cocos2d::StringUtils::UTF8ToUTF16(text, units);
    return static_cast<unsigned>(units.size());
}

std::string utf16Prefix(const std::string& text, unsigned units) {
    // The clamp keeps the cast from turning negative, which utf16Substr would answer with "".
    return utf16Substr(text, 0, static_cast<int>(std::min<unsigned>(units, 0x7FFFFFFF)));
}

std::string utf16Substr(const std::string& text, int start, int count) {
    std::u16string all;
    if (!cocos2d::StringUtils::UTF8ToUTF16(text, all)) return {};
    if (start < 0 || count <= 0 || static_cast<size_t>(start) >= all.size()) return {};
    // "a" plus an emoji is three units: a count of 2 splits the pair, so n = 1 yields "a".
    for (size_t n = std::min<size_t>(static_cast<size_t>(count), all.size() - start); n > 0; --n) {
        std::string out;
        if (cocos2d::StringUtils::UTF16ToUTF8(all.substr(start, n), out)) return out;
    }
    return {};
}

std::pair<std::string, bool> utf16PrefixIsWhole(const std::string& text, int n) {
    std::string prefix = utf16Substr(text, 0, n);
    const bool whole = n > 0 && prefix != utf16Substr(text, 0, n - 1);
    return {std::move(prefix), whole};
}
