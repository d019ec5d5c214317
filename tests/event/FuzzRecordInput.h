// The inputs of the special events' fuzz targets that are made of records:
// a lead byte, the count of records, five-byte records (an operation byte,
// a 16-bit place, a 16-bit word, each low byte first), then the target's
// files (tests/support/FuzzFileSet.h). Each seed generator names its own
// records on top of this. Header-only.
#pragma once

#include <cstdint>
#include <vector>

namespace eventseeds {

class RecordInput {
public:
    // The most records an input's count byte holds.
    static constexpr int kMaxRecords = 255;

    void add(uint8_t operation, uint32_t place, uint32_t word) {
        bytes_.insert(bytes_.end(), {operation, static_cast<uint8_t>(place), static_cast<uint8_t>(place >> 8),
                                     static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
        ++count_;
    }
    int count() const { return count_; }

    std::vector<uint8_t> input(uint8_t lead, const std::vector<uint8_t>& files) const {
        std::vector<uint8_t> out = {lead, static_cast<uint8_t>(count_)};
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        out.insert(out.end(), files.begin(), files.end());
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
    int count_ = 0;
};

}  // namespace eventseeds
