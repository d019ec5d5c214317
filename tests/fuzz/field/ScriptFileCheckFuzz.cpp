// The script file check on any bytes, as the map entry uses it: a file that
// holds its tables is copied into the script area, and then every function
// entry of every object it counts must come from bytes the file gave (or
// the zeros after it), the object count never passes the records, and
// nothing past the script area changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/map/Work14000.h"
#include "core/runtime/MemoryImage.h"
#include "field/script/AtelScript.h"

namespace {

constexpr uint8_t kGuard = 0x5A;  // the first shared routine byte, set before the copy

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryImage* image = createMemoryImage();
    const bool holds = atelscript::holdsItsTables(data, size);
    if (size == 0 && holds) std::abort();
    if (!holds) return 0;
    image->write8(atelscript::kSharedRoutines, kGuard);
    const size_t copied = atelscript::copyScript(*image, data, size);
    if (copied > atelscript::kMaxScriptBytes || copied > size) std::abort();
    if (image->read8(atelscript::kSharedRoutines) != kGuard) std::abort();
    const int objects = atelscript::objectCount(*image);
    if (objects < 0 || objects > atelscript::kMaxObjects || objects > data[0]) std::abort();
    for (int o = 0; o < objects; ++o) {
        for (int f = 0; f < atelscript::kFunctions; ++f) {
            const size_t at = 1 + static_cast<size_t>(o) * atelscript::kTableBytesPerObject + 2 * static_cast<size_t>(f);
            const uint16_t expected = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
            if (atelscript::functionEntry(*image, 2 * o, f) != expected) std::abort();
        }
    }
    return 0;
}
