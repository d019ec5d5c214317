/*
 * Holds one private copy of the configuration bytes, which the getters expose until it is
 * unloaded. LoadConfig drops the previous copy before it checks the new data, so a failed load
 * leaves no configuration.
 */
#include "sound/engine/EngineConfig.h"

#include "sound/engine/Log.h"
#include "sound/engine/support/Memory.h"

#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

uint8_t* gData = nullptr;
size_t gSize = 0;

constexpr size_t kHeaderSize = 16;

}  // namespace

int LoadConfig(const uint8_t* data, size_t size) {
    UnloadConfig();
    if (data == nullptr || size < kHeaderSize || std::memcmp(data, "scnf", 4) != 0) {
        VONA_LOG_ERROR("config file is not valid");
        return -1;
    }
    // The total is little-endian and decides how much is copied: bytes 0, 1, 0, 0 give 256, and
    // input past that is ignored.
    const uint32_t total = static_cast<uint32_t>(data[12]) | static_cast<uint32_t>(data[13]) << 8 |
                           static_cast<uint32_t>(data[14]) << 16 | static_cast<uint32_t>(data[15]) << 24;
    if (total < kHeaderSize || total > size) {
        VONA_LOG_ERROR("config file size %u does not match the %zu bytes read", total, size);
        return -1;
    }
    gData = static_cast<uint8_t*>(Memory::Allocate(total, 0));
    if (gData == nullptr) {
        return -1;
    }
    std::memcpy(gData, data, total);
    gSize = total;
    return 0;
}

void UnloadConfig() {
    Memory::Free(gData);
    gData = nullptr;
    gSize = 0;
}

// The pointer is good only until the next LoadConfig or UnloadConfig.
const uint8_t* GetConfigData() {
    return gData;
}

size_t GetConfigSize() {
    return gSize;
}

ConfigFile::File GetConfigFile() {
    return ConfigFile::File(gData, gSize);
}

}  // namespace TAVO::Sd::Driver
