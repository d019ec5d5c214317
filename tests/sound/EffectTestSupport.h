// Helpers of the bus-effect tests: an effect made through the bus graph's
// factory or directly by a fixture, in engine memory, blocks run through it,
// and checks on the output (finite, energy per lane).
#pragma once

#include "sound/mixer/BusGraph.h"
#include "sound/mixer/effects/Effect.h"
#include "tests/sound/MixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace effecttest {

// The effect the bus graph builds for a type id, destroyed on scope exit.
template <class T>
class Made {
public:
    explicit Made(int type) {
        mixtest::UseEngineMemory();
        effect_ = static_cast<T*>(TAVO::Sd::Driver::BusGraph::CreateBusEffect(type));
    }
    ~Made() { TAVO::Sd::DestroyObject(static_cast<TAVO::Sd::Driver::Effect*>(effect_)); }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;
    T* operator->() const { return effect_; }
    T* get() const { return effect_; }

private:
    T* effect_ = nullptr;
};

// A test fixture owning one effect of type T, made in engine memory (the
// larger effects hold delay lines too big for the stack).
template <class T>
class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mixtest::UseEngineMemory();
        effect_ = TAVO::Sd::CreateObject<T>();
        ASSERT_NE(effect_, nullptr);
    }
    void TearDown() override { TAVO::Sd::DestroyObject(effect_); }

    // Every frame of `block` through the effect as one block, in place.
    void Run(std::vector<float>& block, int channels = 8) {
        const TAVO::Sd::Driver::Core::ProcessBlock pb{block.data(), static_cast<int>(block.size() / 8), channels};
        effect_->Process(&pb);
    }

    T* effect_ = nullptr;
};

// Runs frames of eight lanes through the effect in blocks of at most
// blockFrames (the mixer's period of 256 unless asked).
inline void Run(TAVO::Sd::Driver::Effect* effect, std::vector<float>& samples, int channels = 8,
                int blockFrames = 256) {
    const int frames = static_cast<int>(samples.size() / 8);
    for (int first = 0; first < frames; first += blockFrames) {
        const int n = frames - first < blockFrames ? frames - first : blockFrames;
        const TAVO::Sd::Driver::Core::ProcessBlock pb{samples.data() + static_cast<size_t>(first) * 8, n, channels};
        effect->Process(&pb);
    }
}

// Silent frames with 1 on lane `lane` of frame 0.
inline std::vector<float> Impulse(int frames, int lane) {
    std::vector<float> block(static_cast<size_t>(frames) * 8, 0.0f);
    block[static_cast<size_t>(lane)] = 1.0f;
    return block;
}

// Uniform noise in -1..1 on every lane, from a fixed local generator.
inline std::vector<float> Noise(int frames, unsigned seed = 1) {
    std::vector<float> block(static_cast<size_t>(frames) * 8);
    unsigned state = seed;
    for (float& v : block) {
        state = state * 1103515245u + 12345u;
        v = static_cast<float>((state >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }
    return block;
}

inline bool AllFinite(const std::vector<float>& samples) {
    for (float v : samples) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Sum of squares of frames [from, to) on one lane, or on all lanes for -1.
inline double Energy(const std::vector<float>& samples, int from, int to, int lane = -1) {
    double sum = 0.0;
    for (int f = from; f < to; ++f) {
        for (int l = 0; l < 8; ++l) {
            if (lane < 0 || l == lane) {
                const double v = samples[static_cast<size_t>(f) * 8 + l];
                sum += v * v;
            }
        }
    }
    return sum;
}

}  // namespace effecttest
