// C runtime services the game relies on with fixed results: the one
// process-wide random sequence and the time functions.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform::crt {

// The game's generator, shared by every thread of game code. The state
// starts at 1.
int rand();
void srand(uint32_t seed);

// Seconds since 1970-01-01 UTC.
int64_t time64();
// Local calendar time of t; false when the conversion fails (out is then
// left untouched).
bool localTime(int64_t t, std::tm& out);

}  // namespace platform::crt
