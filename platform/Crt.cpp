/*
 * Keeps one generator behind rand and srand, created on first use with seed 1, and reads the
 * system clock for time64.
 */
#include "platform/Crt.h"

#include <chrono>

#include "platform/RandomGenerator.h"

namespace platform::crt {

namespace {

RandomGenerator& gameGenerator() {
    static RandomGenerator generator(1);
    return generator;
}

}  // namespace

int rand() { return gameGenerator().next(); }

void srand(uint32_t seed) { gameGenerator().seed(seed); }

int64_t time64() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

bool localTime(int64_t t, std::tm& out) {
    const std::time_t value = static_cast<std::time_t>(t);
    // Converting into a local first keeps out unchanged when localtime_r fails.
    std::tm result{};
    if (localtime_r(&value, &result) == nullptr) {
        return false;
    }
    out = result;
    return true;
}

}  // namespace platform::crt
