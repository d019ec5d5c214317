// Constant tables of the HCA decoder: CRC, dequantisation, reconstruction,
// the inverse transform's rotations and its window.
#pragma once

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Hca {

// Prefix code of resolutions 1 to 7: for the next MaxBits bits as an index,
// the code length and the value.
struct HcaPrefixCode {
    uint8_t length;
    int8_t value;
};

struct HcaTables {
    uint16_t crc[256];
    // crcAhead[n][b]: what byte b does to the CRC with n + 1 more bytes after it.
    uint16_t crcAhead[7][256];
    float scale[64];
    float range[16];
    float conv[127];  // index d + 63 for d from -63 to 63
    float intensity[16];
    float cosine[7][64];
    float sine[7][64];
    float window[128];
    HcaPrefixCode prefix[8][16];  // by resolution; row 0 unused
};

const HcaTables& hcaTables();

// CRC-16, polynomial 0x8005, initial value 0, no reflection, no final XOR.
uint16_t hcaCrc16(const uint8_t* data, size_t size, uint16_t crc = 0);

// Bits per line code and the resolution a line gets from its scale factor.
extern const uint8_t kHcaMaxBits[16];
int hcaResolution(int noiseLevel, int evaluationBoundary, int line, int scaleFactor);

// The prefix code table of a resolution from 1 to 7 (else null).
const HcaPrefixCode* hcaPrefixCodes(int resolution);

}  // namespace TAVO::Sd::Hca
