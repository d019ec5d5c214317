// The commands of meridian-sound.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace soundtool {

// Largest input decode reads: far above any sound bank or stream the game
// ships, small enough to hold in memory at once.
constexpr uint64_t kMaxInputBytes = uint64_t{256} << 20;

// The HCA stream of material `material` of a sound bank: its header from
// the material's extra data followed by its blocks. False with a message
// when the bank, the material or its codec does not fit.
bool extractHcaMaterial(std::vector<uint8_t>& bank, int material, std::vector<uint8_t>& out, std::string& error);

// A 16-bit PCM WAV of interleaved float samples, clipped to -1..1.
std::vector<uint8_t> wavFile16(const std::vector<float>& samples, int channels, int sampleRate);

// The whole command line without the program name: `decode INPUT
// OUTPUT.wav [--material N]`, `--help` or `--version`. Writes help and the
// version to `out`, every complaint to `err`; returns the exit code (0
// done, 1 failed, 2 for a command line not understood).
int runSoundTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace soundtool
