// Raises the pitch of the bus by a factor without changing its tempo: each
// block is read faster (four-point Lagrange interpolation), which shortens
// it, then lengthened again by repeating a pitch period found from zero
// crossings and their correlation, spliced with 65-frame crossfades.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class HeliumVoiceChanger final : public Effect {
public:
    static constexpr uint32_t kParamFactor = 0x0D00;
    static constexpr int kAnalysisFrames = 1024;
    static constexpr int kOutputFrames = 1056;
    static constexpr int kMaxMarks = 256;
    // Blocks longer than this are processed in pieces of it.
    static constexpr int kLongestPiece = 256;
    // The factor the design covers.
    static constexpr float kLowestFactor = 1.0f;
    static constexpr float kHighestFactor = 2.0f;

    HeliumVoiceChanger();

    int GetType() const override { return kTypeHeliumVoiceChanger; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    // While bypassed the factor returns to 1.
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    float GetAppliedFactor() const { return factor_; }
    int GetOutputFill() const { return fill_; }
    // Frames resampled from the last block.
    int GetLastResampled() const { return lastResampled_; }

private:
    struct Mark {
        int32_t position;
        float weight;
        uint8_t rising;
    };

    void ProcessPiece(float* samples, int frames);
    void MakeRoom(int needed);
    int Resample(const float* samples, int frames);
    void ScanMarks();
    bool TryLoop(int frames, int added);
    void FallbackStretch(int frames, int added);
    int CollectCandidates(bool rising, int32_t* list) const;
    float Sum(int frame) const;
    void Append(const float* frame);
    void AppendRange(int from, int to);

    DynamicValue<2> factorFade_;
    float factor_ = 1.0f;
    alignas(16) float analysis_[kAnalysisFrames][kLanes] = {};
    int32_t count_ = 0;
    int32_t blockStart_ = 0;
    int32_t scanStart_ = 0;
    Mark marks_[kMaxMarks] = {};
    int32_t markCount_ = 0;
    alignas(16) float output_[kOutputFrames][kLanes] = {};
    int32_t fill_ = 0;
    int32_t risingCandidates_[kMaxMarks] = {};
    int32_t fallingCandidates_[kMaxMarks] = {};
    // The last three input frames of the previous piece, newest first.
    alignas(16) float history_[3][kLanes] = {};
    int32_t lastResampled_ = 0;
};

}  // namespace TAVO::Sd::Driver
