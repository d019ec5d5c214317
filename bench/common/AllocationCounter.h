// Allocations counted in the benchmark programs: every benchmark program
// replaces the global operator new with one that counts each call (all
// threads), so a frame benchmark can report how many allocations a steady
// frame makes. The game itself keeps the standard allocator.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace benchalloc {

// Calls of operator new (every form) since the program started.
std::uint64_t allocationsSoFar();

// Counts the allocations made inside the frames a benchmark measures,
// leaving out the first frames (caches fill and buffers grow to their size
// there). Bracket each frame with frameStarts and frameEnds.
class FrameAllocations {
public:
    // Frames left out at the start of each run.
    static constexpr int kWarmUpFrames = 10;

    explicit FrameAllocations(int warmUpFrames = kWarmUpFrames) : warmUpFrames_(warmUpFrames) {}

    void frameStarts() { atStart_ = allocationsSoFar(); }
    void frameEnds() {
        if (++frames_ <= warmUpFrames_) return;
        counted_ += allocationsSoFar() - atStart_;
        ++countedFrames_;
    }

    // Sets the counter "allocs": allocations per frame after the warm-up (left
    // unset on a run too short to reach past it, as the library's first
    // estimating run may be).
    void report(benchmark::State& state) const {
        if (countedFrames_ == 0) return;
        state.counters["allocs"] = static_cast<double>(counted_) / static_cast<double>(countedFrames_);
    }

private:
    int warmUpFrames_;
    int frames_ = 0;
    int countedFrames_ = 0;
    std::uint64_t atStart_ = 0;
    std::uint64_t counted_ = 0;
};

}  // namespace benchalloc
