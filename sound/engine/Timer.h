// The engine's high-resolution timer, counted from its start.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

class Timer {
public:
    static int Initialize();  // 0, or -1 without a usable clock
    static int64_t GetTicks();
    static int64_t GetFrequency();
    static int64_t GetMicroseconds();
};

}  // namespace TAVO::Sd
