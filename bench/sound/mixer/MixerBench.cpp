// One render pass of the mixer core (256 frames at 48 kHz): stereo 16-bit
// voices with their lowpass and a filter, half of them resampled, into
// four buses with filters (two of them also with a reverb when asked) and
// the master; the goal is 5 % of the 5.33 ms period with 32 voices.
#include "platform/audio/CaptureDevice.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/effects/filters/Filter.h"
#include "sound/mixer/effects/filters/SimpleFilter.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver::Core;

// Builds a mixing scene and times RenderCallback on it. Each source voice sends to two of four
// buses, and the buses send to the master; they are created in the reverse order, since a voice
// names its destinations when it is made. The voices share one sample buffer, which each
// LoopingOwner queues again whenever a buffer ends, so playback goes on through the run. At the
// end the core is finalized before the effects are destroyed, because the effect chains were given
// raw pointers to them.
constexpr int kSourceFrames = 4096;

// Feeds one looping buffer to its voice.
class LoopingOwner final : public ICoreSourceVoiceCallback {
public:
    // Keeps only the pointer, so the vector has to outlive this object.
    explicit LoopingOwner(const std::vector<int16_t>* samples) : samples_(samples) {}
    void OnBufferEnd(int32_t) override { Queue(); }
    void OnMarker() override {}
    void Queue() {
        // Does nothing until BM_RenderPass has set voice, so the first calls to Queue must come
        // after that assignment.
        if (voice != nullptr) {
            // The size is in bytes: 4096 stereo frames are 8192 values, or 16384 bytes.
            voice->SubmitSourceBuffer(samples_->data(), static_cast<uint32_t>(samples_->size() * 2), 0, 0);
        }
    }
    ICoreSourceVoice* voice = nullptr;

private:
    const std::vector<int16_t>* samples_;
};

// Holds what must stay alive while the core runs: the voices play from samples, call back into
// owners and run effects. The owners free themselves with the scene, but the effects are raw
// pointers that BM_RenderPass destroys by hand.
struct Scene {
    std::vector<int16_t> samples;
    std::vector<std::unique_ptr<LoopingOwner>> owners;
    std::vector<Driver::Effect*> effects;
};

template <class T>
T* makeEffect(std::vector<Driver::Effect*>& keep) {
    // Recording the effect in keep is what gets it destroyed by the loop at the end of
    // BM_RenderPass.
    T* effect = CreateObject<T>();
    keep.push_back(effect);
    return effect;
}

void BM_RenderPass(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Memory::SetHooks(&std::malloc, &std::free);
    Driver::WASAPI::DeviceFactory factory;
    // Set before Initialize so that the core can get its device from here. The passes being timed
    // come from the direct RenderCallback calls in the loop below.
    factory.createDevice = [] {
        return std::unique_ptr<platform::audio::AudioDevice>(new platform::audio::CaptureDevice());
    };
    Driver::WASAPI::SetDeviceFactory(factory);
    CoreSettings settings;
    settings.sourceVoiceCount = voices;
    settings.submixVoiceCount = 4;
    if (Initialize(settings) != 0) {
        state.SkipWithError("mixer core did not start");
        return;
    }
    Scene scene;
    scene.samples.resize(kSourceFrames * 2);
    for (int i = 0; i < kSourceFrames; ++i) {
        const auto v = static_cast<int16_t>(12000.0 * std::sin(i * 0.05));
        scene.samples[static_cast<size_t>(i) * 2] = v;
        scene.samples[static_cast<size_t>(i) * 2 + 1] = static_cast<int16_t>(-v);
    }

    ICoreSubmixVoice* master = nullptr;
    CreateMasterVoice(&master, nullptr, 0, 1.0f, 1);
    ICoreSubmixVoice* buses[4] = {};
    const int reverbs = static_cast<int>(state.range(1));
    for (int b = 0; b < 4; ++b) {
        auto* filter = makeEffect<Driver::Filter>(scene.effects);
        filter->SetParameter(Driver::Filter::kParamType, Driver::Filter::kPeaking, 0.0f);
        filter->SetParameter(Driver::Filter::kParamGain, 1.5f, 0.0f);
        ICoreEffect* chain[2] = {filter, nullptr};
        int length = 1;
        // The first buses get a second effect: with an argument of 2, buses 0 and 1 have chains of
        // length 2, while buses 2 and 3 keep only the filter.
        if (b < reverbs) {
            Driver::Effect* reverb = Driver::BusGraph::CreateBusEffect(Driver::Effect::kTypeSurroundReverb);
            scene.effects.push_back(reverb);
            chain[length++] = reverb;
        }
        const SendEntry toMaster{master, 0.8f};
        CreateSubmixVoice(&buses[b], &toMaster, 1, chain, length);
    }
    for (int v = 0; v < voices; ++v) {
        auto* lowpass = makeEffect<Driver::SimpleFilter>(scene.effects);
        lowpass->SetParameter(Driver::SimpleFilter::kParamType, 1.0f, 0.0f);
        lowpass->SetParameter(Driver::SimpleFilter::kParamFrequency, 8000.0f, 0.0f);
        auto* filter = makeEffect<Driver::Filter>(scene.effects);
        filter->SetParameter(Driver::Filter::kParamFrequency, 3000.0f, 0.0f);
        ICoreEffect* chain[2] = {lowpass, filter};
        // The second, quieter send goes to the next bus and wraps around: voice 7 feeds bus 3 at
        // 0.7 and bus 0 at 0.2.
        const SendEntry sends[2] = {{buses[v % 4], 0.7f}, {buses[(v + 1) % 4], 0.2f}};
        auto owner = std::make_unique<LoopingOwner>(&scene.samples);
        ICoreSourceVoice* voice = nullptr;
        if (CreateSourceVoice(&voice, 48000, 2, ICoreSourceVoice::kFormatInt16, owner.get(), sends, 2, chain, 2, 0) !=
            0) {
            state.SkipWithError("voice refused");
            break;
        }
        // Indexed as output * 2 + input, with room for two inputs and eight outputs. Index 3 is
        // the right input into output 1 at 0.7, and index 8 is the left input into output 4 at
        // 0.3.
        float matrix[16] = {};
        matrix[0] = 0.7f;
        matrix[2 * 1 + 1] = 0.7f;
        matrix[4 * 2 + 0] = 0.3f;
        matrix[5 * 2 + 1] = 0.3f;
        voice->SetOutputMatrix(matrix);
        voice->SetFrequencyRatio(v % 2 == 0 ? 1.0f : 0.8909f);
        voice->CommitChanges();
        owner->voice = voice;
        // Two buffers are queued so that one is still waiting when the first ends; with a single
        // one, OnBufferEnd would refill a voice that has nothing left to play.
        owner->Queue();
        owner->Queue();
        voice->Start();
        scene.owners.push_back(std::move(owner));
    }
    for (auto _ : state) {
        RenderCallback(0);
        benchmark::ClobberMemory();
    }
    // kIsRate together with kInvert yields measured time divided by the value, here the seconds of
    // audio rendered. A pass stands for 256 / 48000 s = 5.33 ms, so passes of 0.267 ms each would
    // show 0.05, the 5 % goal.
    state.counters["period_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 256.0 / 48000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Finalize();
    for (Driver::Effect* effect : scene.effects) {
        DestroyObject(effect);
    }
    Driver::WASAPI::ResetDeviceFactory();
}

BENCHMARK(BM_RenderPass)->ArgNames({"voices", "reverbs"})->Args({32, 0})->Args({32, 2})->Args({128, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
