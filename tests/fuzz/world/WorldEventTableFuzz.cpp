// The EventTable unpack on any bytes at the world event script's area: the
// counts kept never pass their sections' room, and nothing outside the
// sections' areas (guard bytes around them) changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/runtime/MemoryImage.h"
#include "world/WorldImpl.h"
#include "world/WorldLoading.h"

namespace {

constexpr uint32_t kFuzzScriptArea = 0x10400;
constexpr size_t kFuzzScriptRoom = 0x2400;
constexpr uint32_t kFuzzFirstSection = 0x25E00;
constexpr uint32_t kFuzzAreaEnd = 0x26600;
constexpr uint8_t kFuzzGuard = 0xA7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryImage* image = createMemoryImage();
    image->clear();
    image->writeBytes(kFuzzScriptArea, data, size < kFuzzScriptRoom ? size : kFuzzScriptRoom);
    image->write8(kFuzzFirstSection - 1, kFuzzGuard);
    image->write8(kFuzzAreaEnd, kFuzzGuard);
    WorldImpl world(image, nullptr);
    worldload::unpackEventTable(world);
    if (image->read8(0x2FB38) > 112 || image->read8(0x2FB39) > 128 || image->read8(0x2FB3A) > 128) std::abort();
    if (image->read8(kFuzzFirstSection - 1) != kFuzzGuard || image->read8(kFuzzAreaEnd) != kFuzzGuard) std::abort();
    return 0;
}
