#pragma once

#include <cstdint>
#include <cstring>

// The per-save game options: 32 words, named where their role is known.
struct OptionData {
    int32_t word0 = 0;
    int32_t battleSpeed = 0;  // word 1
    int32_t word2 = 0;
    int32_t word3 = 0;
    int32_t cursorMemory = 0;  // word 4: 0 none, 1 command, 2 list, 3 both
    int32_t battleMode = 0;    // word 5
    int32_t word6 = 0;
    int32_t word7 = 0;
    int32_t dashHeldFrames = 0;    // word 8
    int32_t messageSpeed = 0;      // word 9
    int32_t cursorMemoryBit0 = 0;  // word 10
    int32_t cursorMemoryBit1 = 0;  // word 11
    int32_t word12 = 0;
    int32_t word13 = 0;
    int32_t word14 = 0;
    int32_t word15 = 0;
    int32_t moveMode = 0;  // word 16
    int32_t word17 = 0;
    int32_t word18 = 0;
    int32_t classicUi = 1;  // word 19: test != 0
    int32_t gaugeOption = 0;  // word 20
    int32_t graphicMode = 1;  // word 21
    int32_t word22 = 0;
    int32_t word23 = 0;
    int32_t word24 = 0;
    int32_t word25 = 0;
    int32_t moveModeState = 0;  // word 26
    int32_t word27 = 0;
    int32_t word28 = 0;
    int32_t word29 = 0;
    int32_t word30 = 0;
    int32_t word31 = 0;

    static constexpr int kWords = 32;

    // All 32 words 0, then classicUi and graphicMode 1.
    void clear() { *this = OptionData(); }
    // Word access by number; outside 0-31 reads 0 and writes nothing.
    int32_t word(int i) const {
        int32_t value = 0;
        if (i >= 0 && i < kWords) std::memcpy(&value, reinterpret_cast<const char*>(this) + 4 * i, 4);
        return value;
    }
    void setWord(int i, int32_t value) {
        if (i >= 0 && i < kWords) std::memcpy(reinterpret_cast<char*>(this) + 4 * i, &value, 4);
    }
};

static_assert(sizeof(OptionData) == 32 * 4, "OptionData is 32 words");
