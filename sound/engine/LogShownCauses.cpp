#include "sound/engine/LogShownCauses.h"

#include <algorithm>
#include <iterator>

namespace TAVO::Sd {

namespace {

// A 64-bit finaliser's multipliers: every bit of a cause's key moves about
// half the bits of the result, so that the probes taken from its two
// halves are independent of how the key was made.
constexpr uint64_t kMixFirst = 0xFF51AFD7ED558CCDull;
constexpr uint64_t kMixSecond = 0xC4CEB9FE1A85EC53ull;
constexpr int kHalfBits = 32;

uint64_t mix(uint64_t key) {
    key ^= key >> 33;
    key *= kMixFirst;
    key ^= key >> 33;
    key *= kMixSecond;
    key ^= key >> 33;
    return key;
}

}  // namespace

LogShownCauses::Probes LogShownCauses::ProbesOf(uint64_t cause) {
    // Probe k at first + k * step (the step odd, so the probes differ).
    const uint64_t mixed = mix(cause);
    const auto first = static_cast<uint32_t>(mixed);
    const auto step = static_cast<uint32_t>(mixed >> kHalfBits) | 1u;
    Probes probes;
    for (int k = 0; k < kProbes; ++k) {
        probes.bit[k] = (first + static_cast<uint32_t>(k) * step) % static_cast<uint32_t>(kBits);
    }
    return probes;
}

bool LogShownCauses::Holds(const Generation& generation, const Probes& probes) {
    for (const uint32_t bit : probes.bit) {
        if ((generation.words[bit / kWordBits] & (uint64_t{1} << (bit % kWordBits))) == 0) {
            return false;
        }
    }
    return true;
}

void LogShownCauses::Empty(Generation& generation) {
    // In place: a generation is too large for a temporary on the stack of
    // the thread that logs.
    std::fill(std::begin(generation.words), std::end(generation.words), uint64_t{0});
}

bool LogShownCauses::Contains(uint64_t cause) const {
    const Probes probes = ProbesOf(cause);
    return Holds(generations_[current_], probes) || Holds(generations_[1 - current_], probes);
}

void LogShownCauses::Add(uint64_t cause) {
    const Probes probes = ProbesOf(cause);
    if (Holds(generations_[current_], probes)) {
        return;
    }
    if (added_ == kCapacity) {
        // The current generation is full: the older one is forgotten and
        // starts again as the current one.
        current_ = 1 - current_;
        Empty(generations_[current_]);
        added_ = 0;
    }
    Generation& generation = generations_[current_];
    for (const uint32_t bit : probes.bit) {
        generation.words[bit / kWordBits] |= uint64_t{1} << (bit % kWordBits);
    }
    ++added_;
}

void LogShownCauses::Clear() {
    Empty(generations_[0]);
    Empty(generations_[1]);
    current_ = 0;
    added_ = 0;
}

}  // namespace TAVO::Sd
