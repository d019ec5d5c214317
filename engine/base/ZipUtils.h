#pragma once

// zlib (RFC 1950) inflation of whole buffers. Safe to use on any thread.

#include <sys/types.h>

namespace cocos2d {

class ZipUtils {
public:
    // Streams that would inflate to more than this are refused when no
    // smaller bound is given.
    static constexpr ssize_t kDefaultMaxLength = ssize_t{256} << 20;

    // Inflates one zlib stream. Returns the inflated length and a malloc'ed
    // buffer (the caller frees it) when the stream ends properly; -1 and
    // *out = null on any error, a truncated stream or output over the bound.
    static ssize_t inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out);
    // The same with a first-guess output size and an upper bound on it
    // (maxLength <= 0 means kDefaultMaxLength).
    static ssize_t inflateMemoryWithHint(const unsigned char* in, ssize_t inLength, unsigned char** out,
                                         ssize_t outLengthHint, ssize_t maxLength = 0);
};

}  // namespace cocos2d
