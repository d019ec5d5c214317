// Decodes a whole HCA stream held in memory to interleaved float samples,
// for tools and checks (it allocates; it is not for the mixing path).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace TAVO::Sd::Hca {

struct DecodedHca {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, channels per frame
};

// False with a message in error for anything that is not a whole, intact,
// unscrambled stream (a 256-byte substitution table, when given, unscrambles
// the blocks of cipher types 1 and 56).
bool decodeHcaFile(const uint8_t* data, size_t size, DecodedHca& out, std::string& error,
                   const uint8_t* substitution = nullptr);

}  // namespace TAVO::Sd::Hca
