#pragma once

// Text helpers: UTF-8 / UTF-16 conversion and printf-style formatting.
// Pure functions, safe on any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace cocos2d {
namespace StringUtils {

// The length (1 to 4) of the UTF-8 sequence that starts at text[at], with its
// code point in codePoint; 0 when the bytes there are not a valid sequence
// (a stray continuation byte, a lead byte no sequence has, a sequence cut
// short, an overlong form, an encoded surrogate or a code point past
// U+10FFFF) or at is past the end.
size_t decodeUTF8At(std::string_view text, size_t at, char32_t& codePoint);

// false (and utf16 emptied) when utf8 is not valid UTF-8.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& utf16);
// false (and utf8 emptied) when utf16 holds a lone surrogate.
bool UTF16ToUTF8(const std::u16string& utf16, std::string& utf8);

// printf semantics, no length limit.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace StringUtils
}  // namespace cocos2d
