// Work memory 0x2C000-0x2CFFF: line tables: the event beam ramps and spans, the battle wave bases and particles.
// Each place is named once, in address order. Where routines reuse a place
// for different things, each further name is defined from the first one.
#pragma once

#include <cstdint>

// The line tables the set-up builds.
namespace rush { inline constexpr uint32_t kRampUp = 0x2C000; }
namespace rush { inline constexpr uint32_t kRampDown = 0x2C030; }  // 32 bytes: 0, then 255 down to 225; nothing reads it by name
namespace rush { inline constexpr uint32_t kBeamOffsets = 0x2C060; }  // per line: the beam's left edge, a word
namespace rush { inline constexpr uint32_t kBeamSpans = 0x2C0E0; }  // per line: (left, right) bytes
namespace specialeventracelogicplaces { inline constexpr uint32_t kRlBoostIconBytes[4] = {0x2C111, 0x2C113, 0x2C131, 0x2C133}; }  // pixel bytes of the boost icons: a boost clears them, then ones shift back in
namespace rush { inline constexpr uint32_t kDivisorTable = 0x2C260; }  // 224 divisors of the outside view

namespace scanimage { inline constexpr uint32_t kWaveBaseTable = 0x2C500; }  // + 8j: column 0 base of line pair j
namespace colourops { inline constexpr uint32_t kParticlePositions = scanimage::kWaveBaseTable; }  // + 4i: word
namespace colourops { inline constexpr uint32_t kParticleCounts = 0x2C850; }  // + 4i: word
namespace colourops { inline constexpr uint32_t kParticleWordsEnd = 0x2CBA0; }  // end of the particle words sub-code 21 clears (kParticlePositions up to here)
