/*
 * Inflates a complete zlib stream from memory into a malloc buffer that grows as output arrives,
 * up to a fixed bound. On success the caller owns *out, must release it with free, and gets the
 * number of bytes; failures return -1 and hand over no buffer. inflateMemory is the same path with
 * a 256 KB first guess and the default bound.
 */
#include "engine/base/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace cocos2d {

ssize_t ZipUtils::inflateMemory(const unsigned char* in, ssize_t inLength, unsigned char** out) {
    return inflateMemoryWithHint(in, inLength, out, 256 * 1024, 0);
}

ssize_t ZipUtils::inflateMemoryWithHint(const unsigned char* in, ssize_t inLength, unsigned char** out,
                                        ssize_t outLengthHint, ssize_t maxLength) {
    if (out == nullptr) return -1;
    *out = nullptr;
    // zlib counts input in a uInt, so a longer input would be cut short by the cast below.
    if (in == nullptr || inLength <= 0 || inLength > UINT_MAX) return -1;
    if (maxLength <= 0) maxLength = kDefaultMaxLength;

    size_t capacity = static_cast<size_t>(std::clamp<ssize_t>(outLengthHint, 64, maxLength));
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (buffer == nullptr) return -1;

    z_stream zs{};
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = static_cast<uInt>(inLength);
    if (inflateInit(&zs) != Z_OK) {
        std::free(buffer);
        return -1;
    }

    size_t produced = 0;
    int rc = Z_OK;
    bool failed = false;
    while (rc != Z_STREAM_END) {
        if (produced == capacity) {
            if (capacity >= static_cast<size_t>(maxLength)) {
                // The output is at the bound: one more byte would exceed it.
                unsigned char probe = 0;
                zs.next_out = &probe;
                zs.avail_out = 1;
                rc = inflate(&zs, Z_NO_FLUSH);
                // The data may fill the buffer exactly while the end of the stream is still
                // unread. Reaching the end with the probe byte unused means that everything
                // fitted.
                if (rc == Z_STREAM_END && zs.avail_out == 1) break;
                failed = true;
                break;
            }
            // With a bound of 200, a capacity of 64 grows to 128 and then 200.
            size_t grown = std::min(capacity * 2, static_cast<size_t>(maxLength));
            // A failed realloc leaves the old block allocated, so buffer keeps pointing to it and
            // the failure path below frees it.
            auto* bigger = static_cast<unsigned char*>(std::realloc(buffer, grown));
            if (bigger == nullptr) {
                failed = true;
                break;
            }
            buffer = bigger;
            capacity = grown;
        }
        zs.next_out = buffer + produced;
        // Space beyond the uInt range is offered in later rounds of the loop.
        zs.avail_out = static_cast<uInt>(std::min<size_t>(capacity - produced, UINT_MAX));
        const uInt before = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += before - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            failed = true;
            break;
        }
        if (rc == Z_BUF_ERROR || (zs.avail_in == 0 && zs.avail_out != 0)) {
            // No progress possible: the input ended before the stream did.
            if (zs.avail_in == 0) {
                failed = true;
                break;
            }
        }
    }
    // Every way out of the loop leads here, so zlib's state is released on success and failure
    // alike.
    inflateEnd(&zs);
    if (failed) {
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<ssize_t>(produced);
}

}  // namespace cocos2d
