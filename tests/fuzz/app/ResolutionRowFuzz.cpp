// A format line of any bytes makes a row text that holds no more than the
// format and four numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/intro/ResolutionScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string format(reinterpret_cast<const char*>(data), size);
    const std::string row = formatResolutionRow(format, -2147483647 - 1, 1080, 16, 9);
    if (row.size() > format.size() + 4 * 11) std::abort();
    return 0;
}
