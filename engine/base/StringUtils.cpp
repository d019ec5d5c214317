/*
 * Converts text between UTF-8 and UTF-16 and formats printf-style strings. Both converters build
 * their result in a local string and move it to the caller's only once the whole input has proved
 * valid, so a failure leaves the output empty rather than half filled. UTF8ToUTF16 leaves its
 * validation to decodeUTF8At, while UTF16ToUTF8 checks the pairing of surrogates itself.
 */
#include "engine/base/StringUtils.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace cocos2d {
namespace StringUtils {

namespace {

// The first code point a sequence of each length encodes; a smaller one
// written longer is an overlong form.
constexpr char32_t kFirstOfTwoBytes = 0x80;
constexpr char32_t kFirstOfThreeBytes = 0x800;
constexpr char32_t kFirstOfFourBytes = 0x10000;
// The last code point, and the surrogates UTF-16 pairs (never encoded).
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

}  // namespace

// The high bits of the lead byte choose the length, its low bits start the code point, and each
// further byte adds six bits. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC. codePoint is written only
// on success.
size_t decodeUTF8At(std::string_view text, size_t at, char32_t& codePoint) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t cp = 0;
    size_t len = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        len = 2;
        min = kFirstOfTwoBytes;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        len = 3;
        min = kFirstOfThreeBytes;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        len = 4;
        min = kFirstOfFourBytes;
    } else {
        return 0;
    }
    // Keeps text[at + k] in bounds; the subtraction cannot wrap because at < text.size() holds
    // here.
    if (len > text.size() - at) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and F4 90 80 80 to 0x110000, past
    // the last code point; both are refused here.
    if (cp < min || cp > kLastCodePoint || (cp >= kFirstSurrogate && cp <= kLastSurrogate)) return 0;
    codePoint = cp;
    return len;
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& utf16) {
    utf16.clear();
    std::u16string out;
    // No sequence yields more UTF-16 units than it has bytes, so out never has to grow.
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        char32_t cp = 0;
        const size_t len = decodeUTF8At(utf8, i, cp);
        if (len == 0) return false;
        // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
        // 0x200, give DE00.
        if (cp >= kFirstOfFourBytes) {
            cp -= kFirstOfFourBytes;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    utf16 = std::move(out);
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& utf8) {
    utf8.clear();
    std::string out;
    // Three bytes per unit is the worst case; a surrogate pair needs four bytes for its two units.
    out.reserve(utf16.size() * 3);
    const size_t n = utf16.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= n || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // The low surrogate is already part of cp, so the loop must not meet it again.
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    utf8 = std::move(out);
    return true;
}

std::string format(const char* fmt, ...) {
    if (fmt == nullptr) return {};
    va_list args;
    va_start(args, fmt);
    // The first vsnprintf uses up args, so a second pass needs a list of its own.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int needed = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string result;
    if (needed < 0) {
        va_end(copy);
        return result;
    }
    // needed leaves out the terminating NUL: 255 characters fit in small, 256 take the second
    // pass.
    if (static_cast<size_t>(needed) < sizeof small) {
        result.assign(small, static_cast<size_t>(needed));
    } else {
        result.resize(static_cast<size_t>(needed));
        std::vsnprintf(result.data(), static_cast<size_t>(needed) + 1, fmt, copy);
    }
    va_end(copy);
    return result;
}

}  // namespace StringUtils
}  // namespace cocos2d
