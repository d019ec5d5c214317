// The save body parser on arbitrary bytes: it reads only what it is given,
// and a body it accepts serializes to bytes that parse to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/save/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = std::make_unique<SaveData>();
    if (parseSaveData(data, size, *record) != 0) return 0;
    checkSaveDataRanges(*record, nullptr);
    const std::vector<uint8_t> body = serializeSaveData(*record);
    auto again = std::make_unique<SaveData>();
    if (parseSaveData(body.data(), body.size(), *again) != 0) std::abort();
    if (serializeSaveData(*again) != body) std::abort();
    return 0;
}
