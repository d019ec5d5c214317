// A delay line of whole frames (eight lanes, or four for the folded
// reverbs) in engine memory (category 2, 16-byte aligned), zeroed when
// made. Reverbs keep their lines in these so that a frame is read or
// written with whole four-float operations.
#pragma once

#include "sound/engine/support/Memory.h"

#include <cstddef>

namespace TAVO::Sd::Driver {

template <int Lanes>
struct alignas(16) LaneFrame {
    float lane[Lanes];
};
using Frame8 = LaneFrame<8>;
using Frame4 = LaneFrame<4>;

template <int Lanes>
class LaneLine {
public:
    LaneLine() = default;
    explicit LaneLine(int frames) { Allocate(frames); }
    ~LaneLine() { DestroyArray(frames_, static_cast<size_t>(length_)); }
    LaneLine(const LaneLine&) = delete;
    LaneLine& operator=(const LaneLine&) = delete;

    // Replaces the line with a zeroed one of the given length; false (and an
    // empty line) when the memory is not there.
    bool Allocate(int frames) {
        DestroyArray(frames_, static_cast<size_t>(length_));
        frames_ = frames > 0 ? CreateArray<LaneFrame<Lanes>>(static_cast<size_t>(frames), kEffectMemoryCategory) : nullptr;
        length_ = frames_ != nullptr ? frames : 0;
        return frames_ != nullptr;
    }

    bool IsEmpty() const { return frames_ == nullptr; }
    int Length() const { return length_; }
    float* operator[](int index) { return frames_[index].lane; }
    const float* operator[](int index) const { return frames_[index].lane; }

private:
    static constexpr int kEffectMemoryCategory = 2;
    LaneFrame<Lanes>* frames_ = nullptr;
    int length_ = 0;
};

using FrameLine = LaneLine<8>;
using FourLaneLine = LaneLine<4>;

}  // namespace TAVO::Sd::Driver

namespace TAVO::Sd::Driver {

// A length in frames as the reverbs compute it: the rate times the seconds
// in single precision, truncated toward zero.
inline int FramesOfSeconds(int rate, float seconds) {
    return static_cast<int>(static_cast<float>(rate) * seconds);
}

}  // namespace TAVO::Sd::Driver
