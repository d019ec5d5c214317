/*
 * Supplies the constants of HCA decoding, the block checksum and the rule that gives each line its
 * resolution. The tables are built together on the first call of hcaTables and only read
 * afterwards; as a function static they are initialised once even when several threads arrive
 * together. They depend on each other: a line's resolution selects its peek width, its prefix
 * table and its step size, while its scale factor selects the scale, so a change to one of them
 * has to be carried through the others.
 */
#include "sound/hca/HcaTables.h"

#include <cmath>

namespace TAVO::Sd::Hca {

// Bits to peek per line at each resolution: up to 7 the length of the longest prefix code, from 8
// on a fixed width with the sign in the last bit. Resolution 8 peeks 5 bits, four of magnitude and
// a sign, for -15 to 15.
const uint8_t kHcaMaxBits[16] = {0, 2, 3, 3, 4, 4, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12};

namespace {

// The rising half only; buildTables derives the other half from it.
constexpr float kWindowFirstHalf[64] = {
    0.0006905338f, 0.0019762348f, 0.0036738645f, 0.00572424f,  0.008096703f, 0.010773182f, 0.013742518f,
    0.016997857f,  0.020535264f,  0.024352903f,  0.028450519f, 0.032829095f, 0.03749062f,  0.042437896f,
    0.04767443f,   0.0532043f,    0.059032112f,  0.06516288f,  0.07160201f,  0.07835522f,  0.08542849f,
    0.09282802f,   0.10056015f,   0.10863135f,   0.11704812f,  0.12581699f,  0.13494435f,  0.14443651f,
    0.15429951f,   0.16453913f,   0.17516072f,   0.18616916f,  0.19756873f,  0.20936297f,  0.22155462f,
    0.23414542f,   0.247136f,     0.26052576f,   0.2743127f,   0.2884932f,   0.30306193f,  0.31801173f,
    0.33333334f,   0.3490153f,    0.36504382f,   0.3814027f,   0.3980731f,   0.41503352f,  0.4322598f,
    0.44972503f,   0.46739957f,   0.48525116f,   0.50324494f,  0.5213438f,   0.5395085f,   0.5576978f,
    0.5758689f,    0.59397805f,   0.61198056f,   0.62983143f,  0.64748603f,  0.66490024f,  0.68203115f,
    0.6988376f,
};

// Codes as (bits, length, value), the bits left-aligned in MaxBits.
struct CodeSpec {
    // Kept as text so that leading zeros count towards the length: "00" is two bits long.
    const char* bits;
    int value;
};

// Lets one lookup decode a code of any length: each code fills every entry that begins with it. At
// width 2, "0" fills entries 0 and 1, "10" entry 2 and "11" entry 3. No code may be longer than
// width, or the shift turns negative.
void fillPrefix(HcaPrefixCode* table, int width, const CodeSpec* codes, int count) {
    for (int c = 0; c < count; ++c) {
        int length = 0;
        int pattern = 0;
        for (const char* p = codes[c].bits; *p != '\0'; ++p) {
            pattern = pattern << 1 | (*p == '1' ? 1 : 0);
            ++length;
        }
        const int shift = width - length;
        for (int fill = 0; fill < (1 << shift); ++fill) {
            table[pattern << shift | fill] = {static_cast<uint8_t>(length), static_cast<int8_t>(codes[c].value)};
        }
    }
}

// Set r codes the values -r to r. Each set fills all 2^width entries, so every peeked pattern
// finds a code. The widths passed below must equal kHcaMaxBits for the same resolution, because
// hcaReadLine indexes with that many bits.
void fillPrefixTables(HcaPrefixCode (&table)[8][16]) {
    static const CodeSpec r1[] = {{"0", 0}, {"10", 1}, {"11", -1}};
    static const CodeSpec r2[] = {{"00", 0}, {"01", 1}, {"10", -1}, {"110", 2}, {"111", -2}};
    static const CodeSpec r3[] = {{"00", 0}, {"010", 1}, {"011", -1}, {"100", 2}, {"101", -2}, {"110", 3}, {"111", -3}};
    static const CodeSpec r4[] = {{"000", 0}, {"001", 1}, {"010", -1}, {"011", 2}, {"100", -2},
                                  {"101", 3}, {"110", -3}, {"1110", 4}, {"1111", -4}};
    static const CodeSpec r5[] = {{"000", 0},  {"001", 1},   {"010", -1},  {"011", 2},   {"100", -2}, {"1010", 3},
                                  {"1011", -3}, {"1100", 4}, {"1101", -4}, {"1110", 5}, {"1111", -5}};
    static const CodeSpec r6[] = {{"000", 0},   {"001", 1},   {"010", -1},  {"0110", 2}, {"0111", -2},
                                  {"1000", 3},  {"1001", -3}, {"1010", 4},  {"1011", -4}, {"1100", 5},
                                  {"1101", -5}, {"1110", 6},  {"1111", -6}};
    static const CodeSpec r7[] = {{"000", 0},   {"0010", 1},  {"0011", -1}, {"0100", 2},  {"0101", -2},
                                  {"0110", 3},  {"0111", -3}, {"1000", 4},  {"1001", -4}, {"1010", 5},
                                  {"1011", -5}, {"1100", 6},  {"1101", -6}, {"1110", 7},  {"1111", -7}};
    fillPrefix(table[1], 2, r1, 3);
    fillPrefix(table[2], 3, r2, 5);
    fillPrefix(table[3], 3, r3, 7);
    fillPrefix(table[4], 4, r4, 9);
    fillPrefix(table[5], 4, r5, 11);
    fillPrefix(table[6], 4, r6, 13);
    fillPrefix(table[7], 4, r7, 15);
}

HcaTables buildTables() {
    HcaTables t{};
    // The checksum of each single byte, highest bit first, with polynomial 0x8005; entry 1 is
    // 0x8005 itself.
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
        }
        t.crc[i] = crc;
    }
    // Each round runs the previous table through one more zero byte, so crcAhead[n] is the effect
    // of a byte with n + 1 bytes after it.
    for (int n = 0; n < 7; ++n) {
        const uint16_t* before = n == 0 ? t.crc : t.crcAhead[n - 1];
        for (int i = 0; i < 256; ++i) {
            t.crcAhead[n][i] = static_cast<uint16_t>((before[i] << 8) ^ t.crc[before[i] >> 8]);
        }
    }
    for (int s = 0; s < 64; ++s) {
        // One step of the scale factor multiplies by 2^(53/128), about 1.33, up to sqrt(128) at
        // 63. Entry 0 is not zero: a scale factor of 0 gives silence through resolution 0 and
        // range[0].
        t.scale[s] = static_cast<float>(std::sqrt(128.0) * std::pow(2.0, 53.0 * (s - 63) / 128.0));
    }
    t.range[0] = 0.0f;
    for (int r = 1; r < 16; ++r) {
        // m is the largest magnitude at resolution r: 7 at 7, 15 at 8, 2047 at 15. The 2m + 1
        // levels share a span of 2, so resolution 1 has a step of 2/3.
        const int m = r <= 7 ? r : (1 << (r - 4)) - 1;
        t.range[r] = static_cast<float>(2.0 / (2.0 * m + 1.0));
    }
    for (int d = -63; d <= 63; ++d) {
        // The ratio of two scale entries d steps apart. Both extremes are 0, and they occur only
        // when one of the two scale factors is 0.
        t.conv[d + 63] = (d == -63 || d == 63) ? 0.0f : static_cast<float>(std::pow(2.0, 53.0 * d / 128.0));
    }
    for (int v = 0; v < 15; ++v) {
        // The primary's share, falling from 2 at value 0 through 1 at 7 to 0 at 14.
        t.intensity[v] = static_cast<float>((14.0 - v) / 7.0);
    }
    t.intensity[15] = 0.0f;
    const double pi = std::acos(-1.0);
    for (int pass = 0; pass < 7; ++pass) {
        // Pass n serves rotations<K> with K = 2^n; blocks times pairs is 64 in every pass, laid
        // out in the order the rotation reads them.
        const int blockPairs = 1 << pass;
        const int blocks = 64 >> pass;
        int index = 0;
        for (int j = 0; j < blocks; ++j) {
            // The sine's sign follows the parity of the set bits in the block number: blocks 0 and
            // 3 are negative, 1 and 2 positive.
            const double sigma = (__builtin_popcount(static_cast<unsigned>(j)) % 2 == 0) ? -1.0 : 1.0;
            for (int k = 0; k < blockPairs; ++k) {
                const double theta = pi * (2 * k + 1) / static_cast<double>(1 << (pass + 3));
                double c = std::cos(theta);
                double s = sigma * std::sin(theta);
                // The whole transform is scaled here once, which leaves the later passes as plain
                // rotations.
                if (pass == 0) {
                    c /= std::sqrt(128.0);
                    s /= std::sqrt(128.0);
                }
                t.cosine[pass][index] = static_cast<float>(c);
                t.sine[pass][index] = static_cast<float>(s);
                ++index;
            }
        }
    }
    for (int m = 0; m < 64; ++m) {
        t.window[m] = kWindowFirstHalf[m];
        const double w = kWindowFirstHalf[63 - m];
        // Makes the squares of entries 63 - m and 64 + m add up to 1. The second half is stored
        // negative, and hcaInverseTransform counts on that sign.
        t.window[64 + m] = static_cast<float>(-std::sqrt(1.0 - w * w));
    }
    // Has to follow the loop, which also writes this entry, at m = 7.
    t.window[71] = -0.817542f;
    fillPrefixTables(t.prefix);
    return t;
}

}  // namespace

const HcaTables& hcaTables() {
    static const HcaTables tables = buildTables();
    return tables;
}

// crc is the running value, so data in pieces can be summed by passing each result on to the next
// call; size 0 returns it unchanged.
uint16_t hcaCrc16(const uint8_t* data, size_t size, uint16_t crc) {
    const HcaTables& t = hcaTables();
    size_t i = 0;
    // Eight bytes a step: the CRC so far meets the first two bytes, and
    // each byte's effect is looked up by how many bytes follow it.
    for (; i + 8 <= size; i += 8) {
        const uint8_t* p = data + i;
        crc = static_cast<uint16_t>(t.crcAhead[6][p[0] ^ (crc >> 8)] ^ t.crcAhead[5][p[1] ^ (crc & 0xFF)] ^
                                    t.crcAhead[4][p[2]] ^ t.crcAhead[3][p[3]] ^ t.crcAhead[2][p[4]] ^
                                    t.crcAhead[1][p[5]] ^ t.crcAhead[0][p[6]] ^ t.crc[p[7]]);
    }
    // Takes the up to seven bytes left over: of 20 bytes, two steps above cover 16 and this loop
    // 4.
    for (; i < size; ++i) {
        crc = static_cast<uint16_t>((crc << 8) ^ t.crc[(crc >> 8) ^ data[i]]);
    }
    return crc;
}

// A larger scale factor lowers v and so gives a finer resolution; 0 spends no bits on the line.
int hcaResolution(int noiseLevel, int evaluationBoundary, int line, int scaleFactor) {
    if (scaleFactor == 0) {
        return 0;
    }
    const int v = ((256 * noiseLevel - evaluationBoundary + line) >> 8) - ((5 * scaleFactor) >> 1) + 1;
    if (v < 0) {
        return 15;
    }
    if (v >= 57) {
        return 1;
    }
    static const uint8_t kByValue[57] = {14, 14, 14, 14, 14, 14, 13, 13, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12, 11,
                                         11, 11, 11, 11, 11, 10, 10, 10, 10, 10, 10, 10, 9,  9,  9,  9,  9,  9,  8,
                                         8,  8,  8,  8,  8,  7,  6,  6,  5,  4,  4,  4,  3,  3,  3,  2,  2,  2,  2};
    return kByValue[v];
}

// Null outside 1 to 7: resolution 0 reads no bits, and from 8 on lines have a fixed layout instead
// of prefix codes.
const HcaPrefixCode* hcaPrefixCodes(int resolution) {
    if (resolution < 1 || resolution > 7) {
        return nullptr;
    }
    return hcaTables().prefix[resolution];
}

}  // namespace TAVO::Sd::Hca
