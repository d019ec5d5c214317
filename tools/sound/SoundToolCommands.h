// The commands of meridian-sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtool {

// The HCA stream of material `material` of a sound bank: its header from
// the material's extra data followed by its blocks. False with a message
// when the bank, the material or its codec does not fit.
bool extractHcaMaterial(std::vector<uint8_t>& bank, int material, std::vector<uint8_t>& out, std::string& error);

// A 16-bit PCM WAV of interleaved float samples, clipped to -1..1.
std::vector<uint8_t> wavFile16(const std::vector<float>& samples, int channels, int sampleRate);

// Writes through a temporary file in the same folder, then renames it.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// `decode INPUT OUTPUT.wav [--material N]`; returns the exit code.
int runSoundTool(const std::vector<std::string>& args);

}  // namespace soundtool
