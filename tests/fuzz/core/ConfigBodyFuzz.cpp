// The settings body reader on arbitrary opened bodies: it reads only the
// bytes it is given, and a full body read back serializes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/state/ConfigData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigData record;
    ConfigData::deserialize(data, record, size);
    if (size >= ConfigData::kBodySize) {
        std::vector<uint8_t> body = record.serialize();
        std::vector<uint8_t> given(data, data + ConfigData::kBodySize);
        // Flags are normalised to 0/1; every other byte survives as it was.
        given[2] = given[2] != 0;
        given[5] = given[5] != 0;
        if (body != given) std::abort();
    }
    return 0;
}
