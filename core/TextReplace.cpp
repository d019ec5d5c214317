#include "core/TextReplace.h"

#include <algorithm>
#include <utility>

namespace {

// UTF-8 continuation bytes are 10xxxxxx: a cut before one splits a character.
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & kContinuationMask) == kContinuationBits;
}

}  // namespace

bool cutTextAt(std::string& text, size_t limit) {
    if (text.size() <= limit) return true;
    size_t cut = limit;
    // A character is at most four bytes long: three continuation bytes.
    for (int back = 0; back < 3 && cut > 0 && isContinuationByte(text[cut]); ++back) --cut;
    text.resize(cut);
    return false;
}

bool replaceAllWithin(std::string& text, const std::string& pattern, const std::string& replacement, size_t limit) {
    size_t at = pattern.empty() ? std::string::npos : text.find(pattern);
    if (at == std::string::npos) return cutTextAt(text, limit);
    // The result is built in one pass: the text up to each occurrence, then
    // its replacement, the search going on behind the occurrence.
    std::string built;
    built.reserve(std::min(limit, text.size() + replacement.size()));
    size_t from = 0;
    bool whole = true;
    for (; at != std::string::npos; at = text.find(pattern, from)) {
        built.append(text, from, at - from);
        built.append(replacement);
        from = at + pattern.size();
        if (built.size() > limit) {
            whole = false;
            break;
        }
    }
    if (whole) built.append(text, from, std::string::npos);
    text = std::move(built);
    return cutTextAt(text, limit) && whole;
}

void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
    replaceAllWithin(text, pattern, replacement, std::string::npos);
}

void eraseAll(std::string& text, const std::string& pattern) { replaceAllWithin(text, pattern, std::string(), std::string::npos); }
