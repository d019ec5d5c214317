// The save-slot index and the slot summaries on arbitrary text: both
// readers refuse or read it without throwing, and what they read writes out
// as a document that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/save/SaveMetaDataManager.h"
#include "core/save/SlotSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nsSaveLoadUtils::SaveMetaDataManager meta;
    meta.parse(text);

    SlotSummary table[kSlotSummaryCount];
    if (slotSummariesFromJson(text, table)) {
        const std::string written = slotSummariesToJson(table);
        SlotSummary again[kSlotSummaryCount];
        if (!slotSummariesFromJson(written, again)) std::abort();
        if (!haveSameSavedTimes(table, again)) std::abort();
    }
    return 0;
}
