#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The palette animation tables of "Game/common/": the channel set-up records
// (one element per byte of PalAnimaData.dat) and, per animation set, the
// index of its first record (one element per u16 of PalAnimaAdrs.dat).
struct PalAnimaTables {
    std::vector<int32_t> data;
    std::vector<int32_t> addresses;

    // Reads past either table give 0, as the lenient file readers do.
    int32_t dataAt(int64_t index) const {
        return index >= 0 && static_cast<size_t>(index) < data.size() ? data[static_cast<size_t>(index)] : 0;
    }
    int32_t addressOf(int set) const {
        return set >= 0 && static_cast<size_t>(set) < addresses.size() ? addresses[static_cast<size_t>(set)] : 0;
    }
};
