// Checks the input as the cloud-save screen checks what it downloads: the
// first byte picks a save entry, a settings entry or the summary document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/extras/CloudSaveTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<uint8_t> rest(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        isUsableCloudSaveEntry(rest);
        break;
    case 1:
        isUsableCloudCommonEntry(rest);
        break;
    default: {
        SlotSummary table[kSlotSummaryCount];
        slotSummariesFromJson(std::string(rest.begin(), rest.end()), table);
        break;
    }
    }
    return 0;
}
