// The save body parser and the range checks on arbitrary bytes: the parser
// reads only what it is given, and a body it accepts serializes to bytes
// that parse to the same record. The parsed record is checked with no
// tables and against small item and map tables (SaveRangeTables.h); the
// tables only narrow the ranges, so a record in range with them is in range
// without them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/save/SaveData.h"
#include "tests/fuzz/core/SaveRangeTables.h"
#include "tests/support/GameStateParts.h"

namespace savebodyfuzz {

const CommonData& tables() {
    static const std::unique_ptr<testsupport::GameStateParts> parts = [] {
        auto made = std::make_unique<testsupport::GameStateParts>();
        savefuzz::fillRangeTables(made->common);
        return made;
    }();
    return parts->common;
}

}  // namespace savebodyfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = std::make_unique<SaveData>();
    if (parseSaveData(data, size, *record) != 0) return 0;
    const bool inRangeWithTables = checkSaveDataRanges(*record, &savebodyfuzz::tables());
    if (inRangeWithTables && !checkSaveDataRanges(*record, nullptr)) std::abort();
    const std::vector<uint8_t> body = serializeSaveData(*record);
    auto again = std::make_unique<SaveData>();
    if (parseSaveData(body.data(), body.size(), *again) != 0) std::abort();
    if (serializeSaveData(*again) != body) std::abort();
    return 0;
}
