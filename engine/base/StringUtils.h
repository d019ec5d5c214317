#pragma once

// Text helpers: UTF-8 / UTF-16 conversion and printf-style formatting.
// Pure functions, safe on any thread.

#include <string>

namespace cocos2d {
namespace StringUtils {

// false (and utf16 emptied) when utf8 is not valid UTF-8.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& utf16);
// false (and utf8 emptied) when utf16 holds a lone surrogate.
bool UTF16ToUTF8(const std::u16string& utf16, std::string& utf8);

// printf semantics, no length limit.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace StringUtils
}  // namespace cocos2d
