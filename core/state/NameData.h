#pragma once

#include <cstdint>
#include <string>

// The name block of the common data: ten names (0-6 the party characters,
// 7 an eighth name, 8 and 9 the short forms of names 0 and 1) and the words
// after them. Strings are kept out of the word arrays.
struct NameData {
    // The most money the party can hold: every gain stops here.
    static constexpr int32_t kMoneyCap = 9999999;

    std::string names[10];
    int32_t w[13] = {};  // 0-8 party order copy, 9 character mask, 10 battle word, 11 money, 12 clear count
    int32_t spare = 0;   // neither cleared nor saved
    int64_t playTimeSeconds = 0;
    int32_t clearSaveCount = 0;
    int32_t w2[2] = {};
    int32_t imageByte09AE = 0;
    int32_t nameEntryMask = 0;

    int32_t* partyOrderCopy() { return w; }
    int32_t& characterMask() { return w[9]; }  // bit 0x80 >> c: character c has joined
    int32_t& battleWord() { return w[10]; }
    int32_t& money() { return w[11]; }
    int32_t money() const { return w[11]; }
    int32_t& clearCount() { return w[12]; }
    int32_t clearCount() const { return w[12]; }

    // Names empty; the 13 words and the seven words after spare zeroed;
    // spare left alone.
    void clear();
    // A copy of name n; "" outside 0-9.
    std::string getName(int n) const { return (n >= 0 && n < 10) ? names[n] : std::string(); }
};
