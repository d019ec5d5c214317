// A small HCA encoder for tests: headers with any field values, and whole
// streams that code every line at the finest resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hcafixture {

struct HcaHeaderSpec {
    uint16_t version = 0x0200;
    int channels = 1;
    int sampleRate = 48000;
    uint32_t blockCount = 1;
    int insertedSamples = 0;
    int appendedSamples = 0;
    bool decChunk = false;  // "dec" in place of "comp"
    int blockSize = 256;
    int minResolution = 1;
    int maxResolution = 15;
    int trackCount = 1;
    int channelConfig = 0;
    int totalBands = 128;
    int baseBands = 128;
    int stereoBands = 0;
    int bandsPerHfrGroup = 0;
    bool decStereo = false;  // the "dec" stereo flag
    bool ath = false;
    bool loop = false;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
    int loopStartOffset = 0;
    int loopEndPadding = 0;
    int cipherType = -1;  // below 0: no "ciph" chunk
    bool rva = false;
    float rvaVolume = 1.0f;
    int extraBytes = 0;  // zero bytes before the CRC
};

// Writes bits most-significant first into a zeroed byte vector.
class HcaBitWriter {
public:
    explicit HcaBitWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    void Write(uint32_t value, int count);
    size_t Position() const { return position_; }

private:
    std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
};

// The header with its CRC in the last two bytes.
std::vector<uint8_t> HcaHeader(const HcaHeaderSpec& spec);

// Writes the last two bytes so that the CRC over all bytes is 0.
void SealCrc(uint8_t* data, size_t size);

struct HcaStream {
    std::vector<uint8_t> bytes;
    int headerSize = 0;
    int blockSize = 0;
    int blockCount = 0;
    int insertedSamples = 0;
};

// Encodes planar samples (one vector per channel, equal lengths, values
// within -1..1). One subframe of silence is inserted before the first
// sample; the stream decodes back to the samples within quantisation error.
HcaStream EncodeHca(const std::vector<std::vector<float>>& channels, int sampleRate);

// A sine of the given frequency and amplitude.
std::vector<float> Sine(size_t length, double frequency, double sampleRate, double amplitude);

}  // namespace hcafixture
