// The causes of faults the engine's log has shown: a line of theirs
// written, or named by a count. A fault whose cause it has not shown is a
// first sight, which the repeat limit keeps room for in every window, so
// that a fault met for the first time is written however the log is
// flooded.
//
// A memory of fixed size whatever comes, allocation-free and a few bit
// tests a line: two generations of kBits bits each (Bloom filters), a
// cause setting kProbes of them. A cause is added to the current
// generation; once that holds kCapacity causes the older one is emptied
// and becomes the current one, and a cause found only in the other is
// added again when it is shown. So a fault shown at least once in
// every kCapacity other causes stays known; one shown only before the
// forgotten generation is taken again for a first sight, and may be
// written once more. A cause never shown is taken for a shown one with a
// chance of about 1 in 20,000 once both generations are full (kProbes bits
// of kBits set by kCapacity causes: 1 in 40,000 in each), and far less
// while few causes have come; it then finds no room kept for it, and is
// written or counted as a fault that came before. Not thread-safe: the log
// guards it.
#pragma once

#include <cstdint>

namespace TAVO::Sd {

class LogShownCauses {
public:
    // Bits of one generation: 32 KB.
    static constexpr int kBits = 1 << 18;
    // Bits a cause sets in a generation.
    static constexpr int kProbes = 6;
    // Causes a generation holds before the older one is forgotten: more
    // than a damaged bank has cues faulting in turn.
    static constexpr int kCapacity = 8'192;

    // Whether the cause was shown (in either generation).
    bool Contains(uint64_t cause) const;
    // Records the cause as shown, in the current generation.
    void Add(uint64_t cause);
    // Forgets every cause.
    void Clear();

private:
    static constexpr int kWordBits = 64;
    static constexpr int kWords = kBits / kWordBits;
    struct Generation {
        uint64_t words[kWords] = {};
    };
    // The kProbes bits of a cause, spread over the generation.
    struct Probes {
        uint32_t bit[kProbes] = {};
    };
    static Probes ProbesOf(uint64_t cause);
    static bool Holds(const Generation& generation, const Probes& probes);
    static void Empty(Generation& generation);

    Generation generations_[2];
    // The generation causes are added to; the other is the older one.
    int current_ = 0;
    // Causes added to the current generation.
    int added_ = 0;
};

}  // namespace TAVO::Sd
