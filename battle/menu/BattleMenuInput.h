// The battle menu's input word: touches and the menu's own buttons OR bits
// into it on the main thread while the logic thread takes it once a frame,
// all without a lock, so both halves are atomic.
#pragma once

#include <atomic>
#include <cstdint>

struct BattleMenuInput {
    std::atomic<uint32_t> word{0};         // PadButton bits; writers fetch_or, the reader exchange(0)
    std::atomic<uint8_t> listMenuOpen{0};  // 1 while a technique or item list takes the pad
};
