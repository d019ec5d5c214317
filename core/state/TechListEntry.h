#pragma once

#include <cstdint>

// One row of the menu tech list (CommonData::techList): twelve bytes kept as
// the little-endian bytes of three words. Column g of parts/mp/ids describes
// one participant; 0xFF is "none" in every byte a row's kind does not name.
struct TechListEntry {
    static constexpr uint8_t kNone = 0xFF;
    // kind: 0 not available, 1 learned, 2 the next single tech its character
    // can learn.
    static constexpr uint8_t kUnavailable = 0;
    static constexpr uint8_t kLearned = 1;
    static constexpr uint8_t kNextToLearn = 2;

    uint8_t kind = kNone;
    uint8_t tech = kNone;
    uint8_t parts[3] = {kNone, kNone, kNone};  // the single techs of a combination
    uint8_t mp[3] = {kNone, kNone, kNone};     // MP each participant pays
    uint8_t ids[3] = {kNone, kNone, kNone};    // participant characters, ascending
    uint8_t targetType = kNone;                // 1: the whole active party

    static TechListEntry fromWords(const int32_t words[3]);
    void toWords(int32_t words[3]) const;
};
