#include "sound/mixer/effects/reverb/SurroundReverb.h"

#include "sound/mixer/Core.h"
#include "sound/mixer/effects/EffectFades.h"
#include "sound/mixer/effects/Lane8.h"
#include "sound/mixer/effects/Lane8Plain.h"
#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"
#include "sound/mixer/effects/reverb/SurroundReverbTables.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

using namespace surroundreverb;
using Response = FiveBandEqualiser::Response;

constexpr Response kBandsA[FiveBandEqualiser::kBandCount] = {Response::kHighPass, Response::kPeaking,
                                                             Response::kPeaking, Response::kPeaking, Response::kLowPass};
constexpr Response kBandsB[FiveBandEqualiser::kBandCount] = {Response::kLowShelf, Response::kPeaking,
                                                             Response::kPeaking, Response::kPeaking,
                                                             Response::kHighShelf};

// Defaults of ids 0x00 to 0x0B (the pattern's slot is not a fade).
constexpr float kDefaults[12] = {1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 20.0f, 0.0f, 1.0f, 500.0f, 0.1f, 0.0f, 0.0f};
constexpr int kFadedIds = 0x0B;  // ids 0x00..0x0A move with updates; 0x0B is only kept

constexpr float kSmallestSize = 1.0f;
constexpr float kShortestDecayMs = 10.0f;
constexpr float kLargestDamping = 0.99f;
constexpr int kLongestPreDelay = SurroundReverb::kPreDelayFrames - 1;
constexpr int kLongestLine = SurroundReverb::kLineFrames - 1;
constexpr int kLastPattern = kReflectionPatterns - 1;
// The line table is given for size 30.
constexpr float kPerUnitOfSize = 0.033333335f;

// The centre reaches each front speaker 3 dB down.
constexpr float kCentreFold = 0.7071f;
// Scales of the cross-feed, the diffuser input and the late input.
constexpr float kCrossFeedScale = 0.125f;
constexpr float kDiffuserInputScale = 0.125f;
constexpr float kLateInputScale = 0.125f;
// Diffuser delays (frames, whatever the rate) and ring sizes; their gains
// per unit of diffusion, kept within +-1 of it so no all-pass reaches 1.
constexpr int kDiffuserDelay[3] = {367, 512, 1179};
constexpr int kDiffuserFrames[3] = {1024, 2048, 2048};
constexpr float kDiffuserGainPerUnit[3] = {0.88f, 0.85f, 0.78f};
// Each line's input falls by this factor per multiple of line 0's length.
constexpr float kLineInputFalloff = 0.6f;
// The absorption filters stay strictly inside the unit circle.
constexpr float kLargestAbsorption = 0.99f;
// The Hadamard mix is unnormalised (gain 4): a quarter keeps it lossless.
constexpr float kFeedbackScale = 0.25f;
constexpr float kDampingSpan = 0.6f;
constexpr float kDampingFloor = 0.4f;
constexpr float kAbsorptionScale = 0.5756463f;
// How far ahead of the line reads and writes the cache is asked to fetch:
// sixteen frames are four cache lines, about a microsecond of work ahead.
constexpr int kSurroundPrefetchFrames = 16;
// Frames whose wet output is equalised together (a few kilobytes of stack).
constexpr int kSurroundRunFrames = 64;

// Record offsets of ids 0x00 to 0x1F; the int32 fields are marked.
struct RecordField {
    uint16_t offset;
    bool isInteger;
};
constexpr RecordField kRecordFields[0x20] = {
    {0x00, false}, {0x08, false}, {0x0C, false}, {0x78, true},  {0x1C, false}, {0x04, false}, {0x24, false},
    {0x20, false}, {0x10, false}, {0x14, false}, {0x18, false}, {0x7C, false}, {0x28, true},  {0x2C, false},
    {0x30, false}, {0x34, false}, {0x38, true},  {0x3C, false}, {0x40, false}, {0x44, false}, {0x48, true},
    {0x4C, false}, {0x50, false}, {0x54, false}, {0x58, true},  {0x5C, false}, {0x60, false}, {0x64, false},
    {0x58, true},  {0x6C, false}, {0x70, false}, {0x74, false}};

// An index that is at most one length below the ring, brought into it.
int surroundWrap(int index, int length) {
    return index < 0 ? index + length : index;
}

// The unnormalised 16-point Walsh-Hadamard transform across the lines,
// every lane at once, in place.
template <class Lanes>
void hadamard16(Lanes (&v)[16]) {
    for (int half = 1; half < 16; half *= 2) {
        for (int i = 0; i < 16; i += 2 * half) {
            for (int j = i; j < i + half; ++j) {
                const Lanes a = v[j];
                const Lanes b = v[j + half];
                v[j] = a + b;
                v[j + half] = a - b;
            }
        }
    }
}

}  // namespace

SurroundReverb::SurroundReverb(LanePath path) : equaliserA_(kBandsA), equaliserB_(kBandsB), path_(path) {
    sampleRate_ = Core::GetSampleRate();
    for (int id = 0; id < 12; ++id) {
        fades_[id].Reset(kDefaults[id]);
    }
    bool ok = preDelayLine_.Allocate(kPreDelayFrames);
    for (FrameLine& line : lines_) {
        ok = line.Allocate(kLineFrames) && ok;
    }
    for (int d = 0; d < 3; ++d) {
        ok = diffusers_[d].Allocate(kDiffuserFrames[d]) && ok;
    }
    // Without its lines the reverb leaves the bus untouched.
    ready_ = ok;
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            crossFeedByInput_[from][to] = kReflectionCrossFeed[to][from];
        }
    }
    DesignHighShelf(shelf_, kRearShelfOmegaTimesRate / static_cast<float>(sampleRate_), kRearShelfInverseQ, kRearShelfGain);
    Recalculate();
    equaliserA_.Design(sampleRate_);
    equaliserB_.Design(sampleRate_);
}

float SurroundReverb::LargestSize() {
    const float longest = kLineDelayMs[kLineCount - 1] * static_cast<float>(Core::GetSampleRate()) * 0.001f;
    return static_cast<float>(kLongestLine) / longest / kPerUnitOfSize;
}

DynamicValue<2>* SurroundReverb::fadeOf(uint32_t id) {
    return id <= kParamSpare && id != kParamPattern ? &fades_[id] : nullptr;
}

int SurroundReverb::SetParameter(uint32_t id, float value, float fadeSeconds) {
    id &= 0xFFFF;
    if (!std::isfinite(value)) {
        return 0;
    }
    if (!std::isfinite(fadeSeconds)) {
        fadeSeconds = 0.0f;
    }
    switch (id) {
    case kParamPattern:
        // Only four patterns exist.
        pattern_ = std::clamp(TruncateParameter(value), 0, kLastPattern);
        return 0;
    case kParamTag:
        tag_ = value > 0.0f && value < 4294967040.0f ? static_cast<uint32_t>(value) : 0;
        return 0;
    case kParamSize:
        // At least 1, and small enough that every line fits its ring.
        value = std::clamp(value, kSmallestSize, LargestSize());
        break;
    case kParamPreDelay:
        value = std::clamp(value * static_cast<float>(sampleRate_) * 0.001f, 0.0f, static_cast<float>(kLongestPreDelay));
        break;
    case kParamDecayTime:
        value = std::max(value, kShortestDecayMs);
        break;
    case kParamDamping:
        value = std::min(value, kLargestDamping);
        break;
    default:
        break;
    }
    if (DynamicValue<2>* fade = fadeOf(id)) {
        fade->SetTarget(value, fadeSeconds, 0, false);
        return 0;
    }
    const bool inA = id >= kParamEqualiserA && id < kParamTag;
    const bool inB = id >= kParamEqualiserB && id < kParamEqualiserB + 20;
    if (inA || inB) {
        const uint32_t offset = id - (inA ? kParamEqualiserA : kParamEqualiserB);
        FiveBandEqualiser& eq = inA ? equaliserA_ : equaliserB_;
        eq.SetField(static_cast<int>(offset / 4), static_cast<int>(offset % 4) - 1, value, fadeSeconds);
    }
    return 0;
}

int SurroundReverb::GetParameter(float* out, uint32_t id) {
    id &= 0xFFFF;
    float value = 0.0f;
    if (id == kParamPattern) {
        value = static_cast<float>(pattern_);
    } else if (id == kParamTag) {
        value = static_cast<float>(tag_);
    } else if (id == kParamPreDelay) {
        value = fades_[id].GetValue() * 1000.0f / static_cast<float>(sampleRate_);
    } else if (const DynamicValue<2>* fade = fadeOf(id)) {
        value = fade->GetValue();
    } else if (id >= kParamEqualiserA && id < kParamTag) {
        const uint32_t offset = id - kParamEqualiserA;
        value = offset % 4 == 0 ? 0.0f : equaliserA_.GetField(static_cast<int>(offset / 4), static_cast<int>(offset % 4) - 1);
    } else if (id >= kParamEqualiserB && id < kParamEqualiserB + 20 && (id - kParamEqualiserB) % 4 != 0) {
        const uint32_t offset = id - kParamEqualiserB;
        value = equaliserB_.GetField(static_cast<int>(offset / 4), static_cast<int>(offset % 4) - 1);
    } else {
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int SurroundReverb::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    bool moved = false;
    for (int id = 0; id < kFadedIds; ++id) {
        if (fades_[id].active != 0) {
            fades_[id].Advance(elapsedSeconds);
            moved = true;
        }
    }
    if (moved || pattern_ != patternInUse_) {
        Recalculate();
    }
    equaliserA_.Advance(elapsedSeconds);
    equaliserB_.Advance(elapsedSeconds);
    return 0;
}

int SurroundReverb::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    for (uint32_t id = 0; id < 0x20; ++id) {
        const RecordField& field = kRecordFields[id];
        const float value = field.isInteger ? static_cast<float>(record.I32(field.offset)) : record.F32(field.offset);
        SetParameter(id, value, fadeSeconds);
    }
    Recalculate();
    equaliserA_.Design(sampleRate_);
    equaliserB_.Design(sampleRate_);
    return 0;
}

void SurroundReverb::Recalculate() {
    const float fs = static_cast<float>(sampleRate_);
    wetGain_ = LimitGain(fades_[kParamWetGain].GetValue());
    dryGain_ = LimitGain(fades_[kParamDryGain].GetValue());
    earlyLevel_ = LimitGain(fades_[kParamEarlyLevel].GetValue());
    lateLevel_ = LimitGain(fades_[kParamLateLevel].GetValue());
    preDelay_ = std::clamp(static_cast<int>(fades_[kParamPreDelay].GetValue()), 0, kLongestPreDelay);
    patternInUse_ = pattern_;
    const ReflectionPattern& pattern = kReflectionPatternTable[patternInUse_];
    for (int n = 0; n < kReflectionTaps; ++n) {
        // Kept inside the pre-delay ring whatever the rate.
        tapFrames_[0][n] = std::min(static_cast<int>(fs * 0.001f * pattern.leftMs[n]), kLongestPreDelay);
        tapFrames_[1][n] = std::min(static_cast<int>(fs * 0.001f * pattern.rightMs[n]), kLongestPreDelay);
    }
    const float u = fades_[kParamSize].GetValue() * kPerUnitOfSize;
    const float lateInput = LimitGain(fades_[kParamLateInputGain].GetValue());
    for (int i = 0; i < kLineCount; ++i) {
        lineLength_[i] = std::clamp(static_cast<int>(kLineDelayMs[i] * fs * 0.001f * u), 1, kLongestLine);
    }
    for (int i = 0; i < kLineCount; ++i) {
        lineInputGain_[i] = lateInput * std::pow(kLineInputFalloff, static_cast<float>(lineLength_[i] / lineLength_[0]));
    }
    const float diffusion = std::clamp(fades_[kParamDiffusion].GetValue(), -1.0f, 1.0f);
    for (int d = 0; d < 3; ++d) {
        diffuserGain_[d] = diffusion * kDiffuserGainPerUnit[d];
    }
    const float alpha = (1.0f - fades_[kParamDamping].GetValue()) * kDampingSpan + kDampingFloor;
    const float j = (1.0f - 1.0f / (alpha * alpha)) * kAbsorptionScale;
    const float decay = fades_[kParamDecayTime].GetValue();
    for (int i = 0; i < kLineCount; ++i) {
        const float k = kLineDelayMs[i] * -3.0f * u / decay;
        lineFeedback_[i] = std::pow(10.0f, k) * kFeedbackScale;
        lineAbsorption_[i] = std::clamp(k * j, -kLargestAbsorption, kLargestAbsorption);
    }
    const float beta = (1.0f - alpha) / (1.0f + alpha);
    toneCorrection0_ = 1.0f / (1.0f - beta);
    toneCorrection1_ = beta / (beta - 1.0f);
}

template <class Lanes>
void SurroundReverb::FinishRun(float* frames, float (*early)[8], const float (*late)[8], int count) {
    // 10-11. Early output through equaliser B, plus the late sum, through
    // A, then the mix with the dry frames already in place.
    equaliserB_.ProcessFramesOn<Lanes>(early[0], count, false);
    for (int n = 0; n < count; ++n) {
        (Lanes::Load(early[n]) + Lanes::Load(late[n])).Store(early[n]);
    }
    equaliserA_.ProcessFramesOn<Lanes>(early[0], count, false);
    for (int n = 0; n < count; ++n, frames += 8) {
        (Lanes::Load(early[n]) * wetGain_ + Lanes::Load(frames) * dryGain_).Store(frames);
    }
}

template <class Lanes>
void SurroundReverb::ProcessOn(const Core::ProcessBlock* block) {
    // Each step works on whole frames of eight lanes held in locals; every
    // lane gives what the scalar step would.
    // The lines share one write index; each reads its own length behind it.
    int lineRead[kLineCount];
    for (int i = 0; i < kLineCount; ++i) {
        lineRead[i] = surroundWrap(lineWrite_ - lineLength_[i], kLineFrames);
    }
    const float* tapGain = kReflectionPatternTable[patternInUse_].gain;
    const int taps = kReflectionTapsInUse[patternInUse_];
    // Lanes that read the pattern's right row take the second tap frame.
    float rightSideLanes[8];
    for (int k = 0; k < 8; ++k) {
        rightSideLanes[k] = kReflectionRightSide[k] ? 1.0f : 0.0f;
    }
    const Lanes rightSide = Lanes::Load(rightSideLanes);
    Lanes absorbed[kLineCount];
    for (int i = 0; i < kLineCount; ++i) {
        absorbed[i] = Lanes::Load(absorption_[i].lane);
    }
    Lanes previousEarly = Lanes::Load(previousEarly_.lane);
    Lanes previousLate = Lanes::Load(previousLate_.lane);

    // The wet output of a run of frames waits in these until the run ends;
    // the two equalisers then go over the run band by band.
    alignas(16) float early[kSurroundRunFrames][8];
    alignas(16) float late[kSurroundRunFrames][8];
    float* frame = block->samples;
    float* runStart = frame;
    int runLength = 0;
    for (int n = 0; n < block->frames; ++n, frame += 8) {
        // The sixteen line reads and writes walk through megabytes of lines:
        // ask for their frames a little ahead so the loads find them cached.
        const int writeAhead = lineWrite_ + kSurroundPrefetchFrames;
        const int writeAheadIndex = writeAhead < kLineFrames ? writeAhead : writeAhead - kLineFrames;
        for (int i = 0; i < kLineCount; ++i) {
            const int ahead = lineRead[i] + kSurroundPrefetchFrames;
            __builtin_prefetch(lines_[i][ahead < kLineFrames ? ahead : ahead - kLineFrames]);
            __builtin_prefetch(lines_[i][writeAheadIndex], 1);
        }

        // 1-2. Centre fold; the folded frame is the dry frame.
        frame[0] += kCentreFold * frame[2];
        frame[1] += kCentreFold * frame[2];
        frame[2] = 0.0f;
        const Lanes dry = Lanes::Load(frame);
        dry.Store(preDelayLine_[preDelayWrite_]);

        // 3-4. Early reflections per lane, the back pair through the shelf.
        Lanes reflected = Lanes::Zero();
        for (int t = 0; t < taps; ++t) {
            const Lanes first =
                Lanes::Load(preDelayLine_[surroundWrap(preDelayWrite_ - tapFrames_[0][t], kPreDelayFrames)]);
            const Lanes second =
                Lanes::Load(preDelayLine_[surroundWrap(preDelayWrite_ - tapFrames_[1][t], kPreDelayFrames)]);
            // A lane takes one of the two frames whole.
            reflected += tapGain[t] * SelectLanes(rightSide, second, first);
        }
        alignas(16) float e[8];
        FlushTiny(reflected).Store(e);
        alignas(16) float shelved[8];
        ProcessBiquadFrameOn<Lanes>(e, shelved, shelf_, false, true);
        e[4] = shelved[4];
        e[5] = shelved[5];
        const Lanes earlyOut = Lanes::Load(e);

        // 5. Cross-feed from the previous frame's early reflections, summed
        // input by input (per output the same order as row by row).
        alignas(16) float previous[8];
        previousEarly.Store(previous);
        Lanes feed = Lanes::Zero();
        for (int from = 0; from < 8; ++from) {
            feed += Lanes::Load(crossFeedByInput_[from]) * previous[from];
        }
        const Lanes c = earlyOut + kCrossFeedScale * feed;
        previousEarly = earlyOut;

        // 6. Three all-pass diffusers.
        Lanes y = c * kDiffuserInputScale;
        for (int d = 0; d < 3; ++d) {
            const float g = diffuserGain_[d];
            const Lanes delayed =
                Lanes::Load(diffusers_[d][(diffuserWrite_[d] - kDiffuserDelay[d]) & (kDiffuserFrames[d] - 1)]);
            const Lanes v = y - g * delayed;
            v.Store(diffusers_[d][diffuserWrite_[d]]);
            y = g * v + delayed;
        }

        // 7. Late input.
        const Lanes preDelayed = Lanes::Load(preDelayLine_[surroundWrap(preDelayWrite_ - preDelay_, kPreDelayFrames)]);
        const Lanes f = (c + preDelayed + y) * kLateInputScale;

        // 8. Sixteen lines: absorption, tone correction, Hadamard feedback.
        Lanes sum = Lanes::Zero();
        for (int i = 0; i < kLineCount; ++i) {
            const float b = lineAbsorption_[i];
            absorbed[i] = Lanes::Load(lines_[i][lineRead[i]]) * (1.0f - b) + absorbed[i] * b;
            sum += absorbed[i];
        }
        const Lanes scaled = sum * lateLevel_;
        (toneCorrection0_ * scaled + toneCorrection1_ * previousLate).Store(late[runLength]);
        previousLate = scaled;
        Lanes h[kLineCount];
        for (int i = 0; i < kLineCount; ++i) {
            absorbed[i] = absorbed[i] * lineFeedback_[i];
            h[i] = absorbed[i];
        }
        hadamard16(h);
        for (int i = 0; i < kLineCount; ++i) {
            (lineInputGain_[i] * f + h[i]).Store(lines_[i][lineWrite_]);
        }

        // 9. The early output waits for equaliser B at the end of the run.
        (c * earlyLevel_ + y * lateLevel_).Store(early[runLength]);
        if (++runLength == kSurroundRunFrames || n + 1 == block->frames) {
            FinishRun<Lanes>(runStart, early, late, runLength);
            runStart = frame + 8;
            runLength = 0;
        }

        // 12. Advance.
        lineWrite_ = lineWrite_ + 1 < kLineFrames ? lineWrite_ + 1 : 0;
        for (int& r : lineRead) {
            r = r + 1 < kLineFrames ? r + 1 : 0;
        }
        for (int d = 0; d < 3; ++d) {
            diffuserWrite_[d] = (diffuserWrite_[d] + 1) & (kDiffuserFrames[d] - 1);
        }
        preDelayWrite_ = preDelayWrite_ + 1 < kPreDelayFrames ? preDelayWrite_ + 1 : 0;
    }
    for (int i = 0; i < kLineCount; ++i) {
        FlushTiny(absorbed[i]).Store(absorption_[i].lane);
    }
    previousEarly.Store(previousEarly_.lane);
    previousLate.Store(previousLate_.lane);
    shelf_.FlushState();
    equaliserA_.FlushState();
    equaliserB_.FlushState();
}

void SurroundReverb::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || !ready_) {
        return;
    }
    if (path_ == LanePath::kVector) {
        ProcessOn<Lane8>(block);
    } else {
        ProcessOn<Lane8Plain>(block);
    }
}

}  // namespace TAVO::Sd::Driver
