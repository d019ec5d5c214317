// The command record through which any thread asks the update thread to act.
// Argument words hold ints, floats, bytes or timings; they are packed and
// unpacked through the helpers below, never by punning.
#pragma once

#include "sound/engine/VonaHandle.h"

#include <bit>
#include <cstdint>

namespace TAVO::Sd::Driver {

constexpr int kActionTypeCount = 55;

struct ACTION {
    int32_t type = 0;
    uint8_t fromHeap = 0;
    uint32_t target[2] = {};  // a handle, or the two words a command names
    char* name = nullptr;     // the name buffer of commands 51 and 52
    uint32_t args[6] = {};    // a1 to a6

    void SetTarget(const VonaHandle& handle) {
        target[0] = handle.w0;
        target[1] = handle.w1;
    }
    VonaHandle GetTarget() const {
        VonaHandle handle;
        handle.Set(target[0], target[1]);
        return handle;
    }
};

inline uint32_t FloatWord(float value) {
    return std::bit_cast<uint32_t>(value);
}
inline float WordFloat(uint32_t word) {
    return std::bit_cast<float>(word);
}
inline uint32_t IntWord(int32_t value) {
    return static_cast<uint32_t>(value);
}
inline int32_t WordInt(uint32_t word) {
    return static_cast<int32_t>(word);
}
inline uint32_t ByteWord(uint8_t value) {
    return value;
}
inline uint8_t WordByte(uint32_t word) {
    return static_cast<uint8_t>(word & 0xFF);
}
// A musical position: bar in the low 16 bits, then beat, then unit.
inline uint32_t TimingWord(int16_t bar, int8_t beat, int8_t unit) {
    return static_cast<uint32_t>(static_cast<uint16_t>(bar)) | static_cast<uint32_t>(static_cast<uint8_t>(beat)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(unit)) << 24;
}
inline void WordTiming(uint32_t word, int16_t& bar, int8_t& beat, int8_t& unit) {
    bar = static_cast<int16_t>(word & 0xFFFF);
    beat = static_cast<int8_t>((word >> 16) & 0xFF);
    unit = static_cast<int8_t>((word >> 24) & 0xFF);
}

}  // namespace TAVO::Sd::Driver
