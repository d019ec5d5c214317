// An MS-ADPCM encoder for the demo data's longer sounds: mono samples
// (-1..1) become blocks of 4-bit steps, a quarter of their 16-bit size,
// which the sound engine's MS-ADPCM voices decode. Each block starts with
// its own header (predictor, step size and two whole samples); the encoder
// tries every predictor on each block and keeps the one that follows the
// samples most closely, reckoning each step with the decoder's own.
#pragma once

#include <cstdint>
#include <vector>

namespace demosound {

// Bytes of one mono block, and the samples it holds: small enough that a
// block fits the voices' decode buffer whole.
constexpr int kAdpcmBlockAlign = 256;
constexpr int kAdpcmSamplesPerBlock = 2 * kAdpcmBlockAlign - 12;

// The blocks of the samples, the last padded with silence to a whole block.
std::vector<uint8_t> encodeMsAdpcm(const std::vector<double>& samples);

// The extra data of such a material: its block size and its loop (first
// and last sample).
std::vector<uint8_t> msAdpcmExtra(uint32_t loopStart, uint32_t loopEnd);

}  // namespace demosound
