#include "sound/mixer/effects/reverb/SurroundReverb.h"

#include "sound/mixer/Core.h"
#include "sound/mixer/effects/EffectFades.h"
#include "sound/mixer/effects/Lane8.h"
#include "sound/mixer/effects/Lane8Plain.h"
#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"
#include "sound/mixer/effects/reverb/SurroundReverbTables.h"
#include "sound/mixer/effects/reverb/SurroundTapOrder.h"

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
// The rear pair, whose reflections pass the shelf.
constexpr int kRearLeftLane = 4;
constexpr int kRearRightLane = 5;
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

// The sum and the difference of two frames, in place: one butterfly of the
// unnormalised Walsh-Hadamard transform, every lane at once.
template <class Lanes>
inline void butterfly(Lanes& a, Lanes& b) {
    const Lanes sum = a + b;
    b = a - b;
    a = sum;
}

}  // namespace

SurroundReverb::SurroundReverb(LanePath path) : equaliserA_(kBandsA), equaliserB_(kBandsB), path_(path) {
    sampleRate_ = Core::GetSampleRate();
    for (int id = 0; id < 12; ++id) {
        fades_[id].Reset(kDefaults[id]);
    }
    bool ok = preDelayLine_.Allocate(kPreDelayFrames);
    ok = lines_.Allocate(kLineCount * kLineFrames) && ok;
    for (int d = 0; d < 3; ++d) {
        ok = diffusers_[d].Allocate(kDiffuserFrames[d]) && ok;
    }
    // Without its lines the reverb leaves the bus untouched.
    ready_ = ok;
    // Outputs in tap order, inputs in frame order.
    for (int from = 0; from < 8; ++from) {
        for (int to = 0; to < 8; ++to) {
            crossFeedByInput_[from][to] = kReflectionCrossFeed[surroundtaps::kTapOrderLane[to]][from];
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
    const float wet = wetGain_;
    const float dry = dryGain_;
    for (int n = 0; n < count; ++n, frames += 8) {
        (surroundtaps::FromTapOrder(Lanes::Load(early[n])) * wet + Lanes::Load(frames) * dry).Store(frames);
    }
}

template <class Lanes>
void SurroundReverb::ProcessOn(const Core::ProcessBlock* block) {
    using surroundtaps::tapPositionOf;
    // Each step works on whole frames of eight lanes in tap order; every
    // lane gives what the scalar step would. What the steps read that stays
    // put for the block is copied into locals first: the rings are written
    // through pointers that may alias any float of the object, so members
    // would be read again after every write.
    const int taps = kReflectionTapsInUse[patternInUse_];
    const float* const patternGain = kReflectionPatternTable[patternInUse_].gain;
    Lanes tapGain[kReflectionTaps];
    int tapDelay[2][kReflectionTaps];
    for (int t = 0; t < taps; ++t) {
        tapGain[t] = Lanes::Splat(patternGain[t]);
        tapDelay[0][t] = tapFrames_[0][t];
        tapDelay[1][t] = tapFrames_[1][t];
    }
    Lanes keep[kLineCount];
    Lanes take[kLineCount];
    Lanes feedback[kLineCount];
    Lanes inputGain[kLineCount];
    for (int i = 0; i < kLineCount; ++i) {
        keep[i] = Lanes::Splat(lineAbsorption_[i]);
        take[i] = Lanes::Splat(1.0f - lineAbsorption_[i]);
        feedback[i] = Lanes::Splat(lineFeedback_[i]);
        inputGain[i] = Lanes::Splat(lineInputGain_[i]);
    }
    const float diffuserGain[3] = {diffuserGain_[0], diffuserGain_[1], diffuserGain_[2]};
    const float earlyLevel = earlyLevel_;
    const float lateLevel = lateLevel_;
    const float tone0 = toneCorrection0_;
    const float tone1 = toneCorrection1_;
    const int preDelay = preDelay_;
    // The rear pair's lanes take the shelf's output.
    alignas(16) float rearLanes[8] = {};
    rearLanes[tapPositionOf(kRearLeftLane)] = 1.0f;
    rearLanes[tapPositionOf(kRearRightLane)] = 1.0f;
    const Lanes rear = Lanes::Load(rearLanes);

    // The lines share one write index; each reads its own length behind it.
    int lineRead[kLineCount];
    for (int i = 0; i < kLineCount; ++i) {
        lineRead[i] = surroundWrap(lineWrite_ - lineLength_[i], kLineFrames);
    }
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
    for (int left = block->frames; left > 0;) {
        // A run ends at the block's end, when the wet buffers are full, or
        // where the first ring index would wrap: inside it every ring is
        // read and written through a pointer that steps a frame at a time.
        int run = std::min(left, kSurroundRunFrames);
        const auto until = [&run](int index, int length) {
            run = std::min(run, length - index);
            return index;
        };
        float* const dryAt = preDelayLine_[until(preDelayWrite_, kPreDelayFrames)];
        const float* leftTapAt[kReflectionTaps];
        const float* rightTapAt[kReflectionTaps];
        for (int t = 0; t < taps; ++t) {
            leftTapAt[t] = preDelayLine_[until(surroundWrap(preDelayWrite_ - tapDelay[0][t], kPreDelayFrames), kPreDelayFrames)];
            rightTapAt[t] = preDelayLine_[until(surroundWrap(preDelayWrite_ - tapDelay[1][t], kPreDelayFrames), kPreDelayFrames)];
        }
        const float* const lateInputAt =
            preDelayLine_[until(surroundWrap(preDelayWrite_ - preDelay, kPreDelayFrames), kPreDelayFrames)];
        float* diffuserWriteAt[3];
        const float* diffuserReadAt[3];
        for (int d = 0; d < 3; ++d) {
            const int mask = kDiffuserFrames[d] - 1;
            diffuserWriteAt[d] = diffusers_[d][until(diffuserWrite_[d], kDiffuserFrames[d])];
            diffuserReadAt[d] = diffusers_[d][until((diffuserWrite_[d] - kDiffuserDelay[d]) & mask, kDiffuserFrames[d])];
        }
        until(lineWrite_, kLineFrames);
        // Line i's frames start kLineFrames frames after line i - 1's.
        float* const lineWriteAt = lines_[lineWrite_];
        const float* lineReadAt[kLineCount];
        for (int i = 0; i < kLineCount; ++i) {
            lineReadAt[i] = lines_[i * kLineFrames + until(lineRead[i], kLineFrames)];
        }

        for (int n = 0; n < run; ++n, frame += 8) {
            const int at = n * 8;
            // The sixteen line reads and writes walk through megabytes of
            // lines: ask for their frames a little ahead so the loads find
            // them cached, a cache line (two frames) every other frame (a
            // hint: near a ring's end it may name memory past it, which is
            // never read).
            if ((n & 1) == 0) {
                for (int i = 0; i < kLineCount; ++i) {
                    __builtin_prefetch(lineReadAt[i] + at + kSurroundPrefetchFrames * 8);
                    __builtin_prefetch(lineWriteAt + (i * kLineFrames + kSurroundPrefetchFrames) * 8 + at, 1);
                }
            }

            // 1-2. Centre fold; the folded frame is the dry frame.
            surroundtaps::FoldCentreToTapOrder<Lanes>(frame, kCentreFold).Store(dryAt + at);

            // 3-4. Early reflections, the left half of each tap at its left
            // delay and the right half at its right one; the rear pair
            // through the shelf.
            Lanes reflected = Lanes::Zero();
            for (int t = 0; t < taps; ++t) {
                reflected += surroundtaps::LoadTapHalves<Lanes>(leftTapAt[t] + at, rightTapAt[t] + at) * tapGain[t];
            }
            alignas(16) float e[8];
            FlushTiny(reflected).Store(e);
            alignas(16) float shelved[8];
            ProcessBiquadFrameOn<Lanes>(e, shelved, shelf_, false, true);
            const Lanes earlyOut = SelectLanes(rear, Lanes::Load(shelved), Lanes::Load(e));

            // 5. Cross-feed from the previous frame's early reflections,
            // summed input by input in frame order (per output the same
            // order as row by row).
            alignas(16) float previous[8];
            previousEarly.Store(previous);
            Lanes feed = Lanes::Zero();
            for (int from = 0; from < 8; ++from) {
                feed += Lanes::Load(crossFeedByInput_[from]) * previous[tapPositionOf(from)];
            }
            const Lanes c = earlyOut + kCrossFeedScale * feed;
            previousEarly = earlyOut;

            // 6. Three all-pass diffusers.
            Lanes y = c * kDiffuserInputScale;
            for (int d = 0; d < 3; ++d) {
                const float g = diffuserGain[d];
                const Lanes delayed = Lanes::Load(diffuserReadAt[d] + at);
                const Lanes v = y - g * delayed;
                v.Store(diffuserWriteAt[d] + at);
                y = g * v + delayed;
            }

            // 7. Late input.
            const Lanes f = (c + Lanes::Load(lateInputAt + at) + y) * kLateInputScale;

            // 8. Sixteen lines: absorption, tone correction, Hadamard
            // feedback. The transform's first two stages (pairs one and two
            // lines apart) stay within groups of four lines and its last two
            // (four and eight apart) join the groups, so each step holds only
            // four frames at a time.
            Lanes sum = Lanes::Zero();
            Lanes h[kLineCount];
            for (int group = 0; group < kLineCount; group += 4) {
                Lanes* const q = h + group;
                for (int k = 0; k < 4; ++k) {
                    const int i = group + k;
                    const Lanes s = Lanes::Load(lineReadAt[i] + at) * take[i] + absorbed[i] * keep[i];
                    sum += s;
                    absorbed[i] = s * feedback[i];
                    q[k] = absorbed[i];
                }
                butterfly(q[0], q[1]);
                butterfly(q[2], q[3]);
                butterfly(q[0], q[2]);
                butterfly(q[1], q[3]);
            }
            const Lanes scaled = sum * lateLevel;
            (tone0 * scaled + tone1 * previousLate).Store(late[n]);
            previousLate = scaled;
            for (int j = 0; j < 4; ++j) {
                Lanes q[4] = {h[j], h[j + 4], h[j + 8], h[j + 12]};
                butterfly(q[0], q[1]);
                butterfly(q[2], q[3]);
                butterfly(q[0], q[2]);
                butterfly(q[1], q[3]);
                for (int k = 0; k < 4; ++k) {
                    const int i = j + 4 * k;
                    (inputGain[i] * f + q[k]).Store(lineWriteAt + i * kLineFrames * 8 + at);
                }
            }

            // 9. The early output waits for equaliser B at the end of the run.
            (c * earlyLevel + y * lateLevel).Store(early[n]);
        }
        FinishRun<Lanes>(frame - run * 8, early, late, run);

        // 12. Advance; no index passed its ring's end inside the run.
        const auto advanced = [run](int index, int length) { return index + run < length ? index + run : 0; };
        lineWrite_ = advanced(lineWrite_, kLineFrames);
        for (int& r : lineRead) {
            r = advanced(r, kLineFrames);
        }
        for (int d = 0; d < 3; ++d) {
            diffuserWrite_[d] = advanced(diffuserWrite_[d], kDiffuserFrames[d]);
        }
        preDelayWrite_ = advanced(preDelayWrite_, kPreDelayFrames);
        left -= run;
    }
    for (int i = 0; i < kLineCount; ++i) {
        absorbed[i].Store(absorption_[i].lane);
    }
    previousEarly.Store(previousEarly_.lane);
    previousLate.Store(previousLate_.lane);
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
