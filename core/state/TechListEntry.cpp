/*
 * Converts a tech list row between its twelve named bytes and three words, with both directions
 * using one byte order, so a round trip gives the same row.
 */
#include "core/state/TechListEntry.h"

namespace {

constexpr int kTechEntryBytes = 12;

uint8_t techEntryByte(const int32_t words[3], int k) {
    // The unsigned cast comes before the shift so that a word with its top bit set shifts in
    // zeros.
    return static_cast<uint8_t>(static_cast<uint32_t>(words[k / 4]) >> (8 * (k % 4)));
}

}  // namespace

TechListEntry TechListEntry::fromWords(const int32_t words[3]) {
    uint8_t b[kTechEntryBytes];
    for (int k = 0; k < kTechEntryBytes; ++k) b[k] = techEntryByte(words, k);
    TechListEntry e;
    e.kind = b[0];
    e.tech = b[1];
    for (int g = 0; g < 3; ++g) {
        e.parts[g] = b[2 + g];
        e.mp[g] = b[5 + g];
        e.ids[g] = b[8 + g];
    }
    e.targetType = b[11];
    return e;
}

void TechListEntry::toWords(int32_t words[3]) const {
    const uint8_t b[kTechEntryBytes] = {kind,   tech,   parts[0], parts[1], parts[2], mp[0],
                                        mp[1],  mp[2],  ids[0],   ids[1],   ids[2],   targetType};
    for (int w = 0; w < 3; ++w) {
        uint32_t v = 0;
        // Byte 3 goes in first and byte 0 ends up lowest: 1, 5, 0xFF, 0xFF gives 0xFFFF0501.
        for (int k = 3; k >= 0; --k) v = (v << 8) | b[4 * w + k];
        words[w] = static_cast<int32_t>(v);
    }
}
