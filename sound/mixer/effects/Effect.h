// The contract of every audio effect: the update thread's face (Effect:
// parameters by 16-bit id with fades, presets, per-update fade steps) and
// the mixer's face (ICoreEffect: bypass, tail, in-place block processing).
#pragma once

#include "sound/engine/formats/RecordView.h"
#include "sound/engine/support/Memory.h"

#include <atomic>
#include <cstdint>

namespace TAVO::Sd::Driver {

namespace Core {

// One block of the mix: frames of eight float lanes, 16-byte aligned,
// processed in place.
struct ProcessBlock {
    float* samples = nullptr;
    int frames = 0;
    int channels = 0;
};

class ICoreEffect {
public:
    virtual ~ICoreEffect() = default;
    virtual bool IsBypassed() const = 0;
    // True when the effect keeps sounding after its input stops.
    virtual bool HasTail() const = 0;
    virtual void Process(const ProcessBlock* block) = 0;
};

}  // namespace Core

class Effect : public VonaObject<2, 16>, public Core::ICoreEffect {
public:
    // Lanes of every frame an effect processes (the mix's eight channels).
    static constexpr int kLanes = 8;
    // Effect type ids, as the configuration names them.
    enum Type {
        kTypeEmpty = 0,
        kTypeSurroundReverb = 1,
        kTypeCompressor = 2,
        kTypeFilter = 3,
        kTypeSideChainInput = 4,
        kTypeSimpleFilter = 5,
        kTypeFlanger = 6,
        kTypeGranularPitchShift = 7,
        kTypeHilbertFilter = 8,
        kTypeFourierAnalysis = 9,
        kTypeSurroundEarlyReflection = 12,
        kTypeMultichannelFader = 15,
        kTypeHeliumVoiceChanger = 16,
        kTypeWahWah = 17,
        kTypeBuildReverb = 10,
        kTypeFaithReverb = 11,
        kTypeDiffusion = 13,
        kTypeVelvetNoiseReverb = 14,
    };

    virtual int GetType() const = 0;
    // Ids outside the effect's own list are ignored.
    virtual int SetParameter(uint32_t id, float value, float fadeSeconds) = 0;
    // 0 and the current (faded) value, or -1 for an id the effect lacks.
    virtual int GetParameter(float* out, uint32_t id) = 0;
    virtual int ResetParameters(float fadeSeconds);
    // Advances the parameter fades by the elapsed seconds; 0.
    virtual int Update(float elapsedSeconds);
    // Sets every parameter of a configuration record; -1 for a null record.
    virtual int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) = 0;
    virtual int GetAnalysis(float* first, float* second);

    // Applies preset n of this effect's type from the configuration.
    int ApplyPreset(int preset, float fadeSeconds);

    bool IsBypassed() const override { return bypass != 0; }

    // An integer parameter carried in a float, truncated toward zero; values
    // beyond the int range become -1.
    static int TruncateParameter(float value);

    // Set by the update thread (a voice's low-pass and pitch-shift switches)
    // while the audio thread renders through the effect: the switch is read
    // and written whole, and the parameters set before it are seen with it.
    std::atomic<uint8_t> bypass{0};
    int32_t presetNumber = -1;
};

}  // namespace TAVO::Sd::Driver
