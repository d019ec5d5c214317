#pragma once

#include <cstdint>
#include <string>

namespace nsSaveLoadUtils {

// The save-slot index "meta.bin": when each of the 21 slots was last
// written (seconds since 1970 UTC, 0 for never). The file is the sealed
// JSON text {"slotInfos": [{"savedTime": "<decimal>"}, ... 21 items]},
// written with ", " between items and ": " after keys; reading takes any
// white space.
class SaveMetaDataManager {
public:
    static constexpr int kSlots = 21;

    virtual ~SaveMetaDataManager() = default;

    // All times 0, then reads and parses "meta.bin"; false when it is
    // missing, does not open or does not parse (the times then stay 0).
    bool load();
    // Reads the times of the first 21 items of "slotInfos"; false for text
    // that is no JSON or a "slotInfos" that is no array.
    bool parse(const std::string& text);
    // Seals the document and writes "meta.bin" atomically; false on failure
    // and while the player's records are held (nothing written).
    bool save() const;

    int64_t savedTime[kSlots] = {};
};

}  // namespace nsSaveLoadUtils

// One item of the index as text in the index's spacing:
// {"savedTime": "<decimal text of time>"}.
std::string makeSlotTimeJson(int64_t time);
// Decimal text: a minus sign for negative values, no grouping.
std::string int64ToDecimalString(int64_t value);
// The leading decimal number of a text (an optional sign, then digits); 0
// when there is none or when it does not fit in 64 bits.
int64_t decimalStringToInt64(const std::string& text);
// Stamps slot with the current time in "meta.bin" (a missing or damaged
// index starts from zeros); false when the write fails or the slot is not
// 0-20.
bool stampSlotSavedTime(int slot);
// Name of the index file: "meta.bin".
std::string getMetaFileName();
