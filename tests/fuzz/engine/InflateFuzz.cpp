// Feeds arbitrary bytes to the zlib inflater with and without a bound.
#include <cstdint>
#include <cstdlib>

#include "engine/base/ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsigned char* out = nullptr;
    ssize_t n = cocos2d::ZipUtils::inflateMemory(data, static_cast<ssize_t>(size), &out);
    if ((n < 0) != (out == nullptr)) std::abort();
    std::free(out);
    n = cocos2d::ZipUtils::inflateMemoryWithHint(data, static_cast<ssize_t>(size), &out, 16, 4096);
    if (n > 4096 || (n < 0) != (out == nullptr)) std::abort();
    std::free(out);
    return 0;
}
