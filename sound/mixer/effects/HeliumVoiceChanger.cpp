/*
 * Resamples each piece of input into analysis_, which gives fewer frames when the factor is above
 * 1, then builds sound in output_ and hands out its first frames in place. ProcessPiece fixes the
 * order: make room, resample, mark zero crossings, then copy straight, loop, or fall back to a
 * plain stretch. count_, blockStart_ and the mark positions all index analysis_ and have to move
 * together. fill_ counts the frames waiting in output_, where a loop's surplus serves later
 * pieces.
 */
#include "sound/mixer/effects/HeliumVoiceChanger.h"

#include "sound/mixer/effects/AdvanceFades.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr int kHeliumLanes = HeliumVoiceChanger::kLanes;
// The output runs this many frames behind the input; marks keep this far
// from the ends of the analysed material so a splice has room on both sides.
constexpr int kLatency = 32;
constexpr int kEdge = 32;
// A splice crossfades 65 frames: 32 on each side of the loop point.
constexpr int kSpliceFrames = 65;
constexpr int kSpliceHalf = 32;
constexpr float kSpliceSpan = 64.0f;
// Loops shorter than this would sound as buzz, not as a pitch period.
constexpr int kShortestLoop = 128;
// A loop's two ends are compared on 20 frames, 5 apart.
constexpr int kScoreFrames = 20;
constexpr int kScoreStride = 5;
// How many of the best marks from before the block stay loop candidates.
constexpr int kKeptEarlierMarks = 4;
constexpr float kOneSixth = 0.16666667f;

void CopyFrame(float* to, const float* from) {
    std::memcpy(to, from, sizeof(float) * kHeliumLanes);
}

}  // namespace

HeliumVoiceChanger::HeliumVoiceChanger() {
    factorFade_.Reset(1.0f);
    // output_ starts zeroed, so the first 32 frames handed out are silence. At factor 1 a
    // 256-frame piece finds 32 + 256 waiting, gives out 256 and leaves 32 again.
    fill_ = kLatency;
    Recalculate();
}

int HeliumVoiceChanger::SetParameter(uint32_t id, float value, float fadeSeconds) {
    if ((id & 0xFFFF) != kParamFactor || !std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    factorFade_.SetTarget(value, fadeSeconds, 0, false);
    // Without a fade the factor applies at once; with one, Update carries it into factor_ as the
    // fade advances.
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

int HeliumVoiceChanger::GetParameter(float* out, uint32_t id) {
    if ((id & 0xFFFF) != kParamFactor) {
        return -1;
    }
    if (out != nullptr) {
        *out = factorFade_.GetValue();
    }
    return 0;
}

int HeliumVoiceChanger::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (IsBypassed()) {
        factorFade_.SetTarget(1.0f, 0.0f, 0, false);
    }
    if (AdvanceFade(factorFade_, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int HeliumVoiceChanger::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamFactor, record.F32(0), fadeSeconds);
    return 0;
}

void HeliumVoiceChanger::Recalculate() {
    // Below 1 the output would outgrow its buffer, above 2 the fallback
    // stretch would read before the block's own material.
    factor_ = std::clamp(factorFade_.GetValue(), kLowestFactor, kHighestFactor);
}

// Adds the eight lanes into the one signal on which crossings, weights and loop scores are judged,
// so a single loop point serves the whole frame and the lanes stay aligned.
float HeliumVoiceChanger::Sum(int frame) const {
    const float* f = analysis_[frame];
    return ((f[0] + f[1]) + (f[2] + f[3])) + ((f[4] + f[5]) + (f[6] + f[7]));
}

void HeliumVoiceChanger::Append(const float* frame) {
    if (fill_ < kOutputFrames) {
        CopyFrame(output_[fill_++], frame);
    }
}

void HeliumVoiceChanger::AppendRange(int from, int to) {
    for (int j = std::max(from, 0); j < std::min(to, static_cast<int>(count_)); ++j) {
        Append(analysis_[j]);
    }
}

void HeliumVoiceChanger::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    for (int done = 0; done < block->frames; done += kLongestPiece) {
        ProcessPiece(block->samples + static_cast<size_t>(done) * kHeliumLanes,
                     std::min(kLongestPiece, block->frames - done));
    }
}

void HeliumVoiceChanger::ProcessPiece(float* samples, int frames) {
    const int room = static_cast<int>(std::ceil(static_cast<float>(frames) / factor_));
    MakeRoom(room);
    const int added = Resample(samples, frames);
    lastResampled_ = added;
    // Runs even when no loop is needed, because marks found now can be the loop start of a later
    // piece.
    ScanMarks();
    // Copies straight only if kLatency frames remain afterwards. At factor 1.5, 256 frames become
    // 171; with 32 waiting that falls short, and one 200-frame repeat leaves 147 over. The next
    // piece then has 147 + 171 - 32 = 286 and needs no loop.
    if (fill_ + added - kLatency >= frames) {
        AppendRange(blockStart_, count_);
    } else if (!TryLoop(frames, added)) {
        FallbackStretch(frames, added);
    }
    // Hand out the first frames; what is left moves to the front.
    const int out = std::min(frames, static_cast<int>(fill_));
    std::memcpy(samples, output_, sizeof(float) * kHeliumLanes * static_cast<size_t>(out));
    std::memset(samples + static_cast<size_t>(out) * kHeliumLanes, 0, sizeof(float) * kHeliumLanes * static_cast<size_t>(frames - out));
    std::memmove(output_, output_[out], sizeof(float) * kHeliumLanes * static_cast<size_t>(fill_ - out));
    fill_ -= out;
}

// Drops the oldest frames when space is short and shifts the marks by the same amount. With 1000
// frames held and 171 needed, 829 stay; a mark at 203 moves to 32 and is kept, while one at 202
// goes, because a splice reads 32 frames before its start.
void HeliumVoiceChanger::MakeRoom(int needed) {
    if (kAnalysisFrames - count_ < needed) {
        if (needed < kAnalysisFrames) {
            const int kept = std::max(static_cast<int>(count_) - needed, 0);
            std::memmove(analysis_, analysis_[needed], sizeof(float) * kHeliumLanes * static_cast<size_t>(kept));
            count_ = kept;
        } else {
            count_ = 0;
        }
        int first = 0;
        for (int m = 0; m < markCount_; ++m) {
            marks_[m].position -= needed;
        }
        while (first < markCount_ && marks_[first].position < kEdge) {
            ++first;
        }
        std::memmove(marks_, marks_ + first, sizeof(Mark) * static_cast<size_t>(markCount_ - first));
        markCount_ -= first;
        scanStart_ = count_;
    }
    blockStart_ = count_;
}

int HeliumVoiceChanger::Resample(const float* samples, int frames) {
    // Input frame k, with frames -1 to -3 from the previous piece.
    auto input = [&](int k) -> const float* {
        return k >= 0 ? samples + static_cast<size_t>(k) * kHeliumLanes : history_[-k - 1];
    };
    const float r = factor_;
    int added = 0;
    for (int step = 0; count_ < kAnalysisFrames; ++step) {
        const float h = static_cast<float>(step) * r;
        if (!(h < static_cast<float>(frames))) {
            break;
        }
        const int u = static_cast<int>(h);
        float* to = analysis_[count_++];
        ++added;
        if (r == 1.0f) {
            CopyFrame(to, input(u));
            continue;
        }
        const float d = h - static_cast<float>(u);
        // The four weights sum to 1 and place the result between p2 and p1: d = 0 gives p2 alone,
        // d = 0.5 gives -0.0625, 0.5625, 0.5625, -0.0625. The result trails h by two frames, so no
        // input beyond the piece is needed.
        const float f = (d + 1.0f) * d * (d - 1.0f) * kOneSixth;
        const float g = (d + 1.0f) * d * (d - 2.0f) * -0.5f;
        const float hh = (d + 1.0f) * (d - 1.0f) * (d - 2.0f) * 0.5f;
        const float i = (d - 1.0f) * d * (d - 2.0f) * -kOneSixth;
        const float* p0 = input(u);
        const float* p1 = input(u - 1);
        const float* p2 = input(u - 2);
        const float* p3 = input(u - 3);
        for (int l = 0; l < kHeliumLanes; ++l) {
            to[l] = p0[l] * f + p1[l] * g + p2[l] * hh + p3[l] * i;
        }
    }
    // Read before writing: a piece shorter than three frames keeps part of the old history.
    alignas(16) float newest[3][kHeliumLanes];
    for (int k = 0; k < 3; ++k) {
        CopyFrame(newest[k], input(frames - 1 - k));
    }
    std::memcpy(history_, newest, sizeof newest);
    return added;
}

void HeliumVoiceChanger::ScanMarks() {
    // Each new mark has at least 32 frames after it, so the frames TryLoop appends past e exist. A
    // piece that adds 64 frames or fewer yields no marks.
    for (int c = std::max(static_cast<int>(scanStart_) + kEdge, 1); c < count_ - kEdge && markCount_ < kMaxMarks;
         ++c) {
        const float before = Sum(c - 1);
        const float now = Sum(c);
        if (before < 0.0f && now >= 0.0f) {
            marks_[markCount_++] = {c, 0.0f, 1};
        } else if (before >= 0.0f && now < 0.0f) {
            marks_[markCount_++] = {c, 0.0f, 0};
        }
    }
    scanStart_ = count_;
    if (markCount_ < 2) {
        return;
    }
    auto peak = [&](int from, int to) {
        float largest = 0.0f;
        for (int j = std::max(from, 0); j < std::min(to, static_cast<int>(count_)); ++j) {
            largest = std::max(largest, std::fabs(Sum(j)));
        }
        return largest;
    };
    // Weights are worked out afresh on each call, since new frames and marks change a mark's
    // neighbours. Being a product, a weight is high only when both sides are loud: peaks of 0.5
    // and 0.4 give 0.2.
    for (int m = 0; m < markCount_; ++m) {
        const int previous = m > 0 ? marks_[m - 1].position : 0;
        const int next = m + 1 < markCount_ ? marks_[m + 1].position : count_;
        marks_[m].weight = peak(previous, marks_[m].position) * peak(marks_[m].position, next);
    }
}

int HeliumVoiceChanger::CollectCandidates(bool rising, int32_t* list) const {
    int n = 0;
    int32_t earlier[kKeptEarlierMarks];
    float earlierWeight[kKeptEarlierMarks];
    int kept = 0;
    for (int m = 0; m < markCount_; ++m) {
        const Mark& mark = marks_[m];
        if ((mark.rising != 0) != rising) {
            continue;
        }
        if (mark.position >= blockStart_) {
            list[n++] = mark.position;
        } else if (kept < kKeptEarlierMarks) {
            earlier[kept] = mark.position;
            earlierWeight[kept++] = mark.weight;
        } else {
            // Replaces the first kept mark of least weight when heavier.
            const int least = static_cast<int>(std::min_element(earlierWeight, earlierWeight + kept) - earlierWeight);
            if (mark.weight > earlierWeight[least]) {
                earlier[least] = mark.position;
                earlierWeight[least] = mark.weight;
            }
        }
    }
    for (int k = 0; k < kept; ++k) {
        list[n++] = earlier[k];
    }
    // TryLoop takes the entry with the lower index as the loop start, so positions must ascend;
    // the earlier marks were added behind the block's own.
    std::sort(list, list + n);
    return n;
}

// Finds the best matching pair of like crossings, then writes the whole block with the stretch
// between them repeated. Both early refusals come before the first append, so FallbackStretch
// starts from an untouched output_.
bool HeliumVoiceChanger::TryLoop(int frames, int added) {
    int bestStart = -1;
    int bestEnd = -1;
    float bestScore = 0.0f;
    for (int direction = 0; direction < 2; ++direction) {
        int32_t* list = direction == 0 ? risingCandidates_ : fallingCandidates_;
        const int n = CollectCandidates(direction == 0, list);
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                const int s = list[a];
                const int e = list[b];
                if (e - s < kShortestLoop || e < blockStart_) {
                    continue;
                }
                float score = 0.0f;
                for (int k = 0; k < kScoreFrames; ++k) {
                    const int js = s + kScoreStride * k;
                    const int je = e + kScoreStride * k;
                    if (js >= count_ || je >= count_) {
                        break;
                    }
                    // The sum grows where both ends swing the same way. It is not normalised, so
                    // louder pairs are favoured, and a pair scoring zero or less is never taken.
                    score += Sum(js) * Sum(je);
                }
                if (score > bestScore) {
                    bestScore = score;
                    bestStart = s;
                    bestEnd = e;
                }
            }
        }
    }
    if (bestStart < 0) {
        return false;
    }
    const int s = bestStart;
    const int e = bestEnd;
    const int length = e - s - 1;
    // The dividend is the number of frames missing once kLatency is held back, above zero whenever
    // ProcessPiece gets here. For 256 frames with 32 waiting and 171 added it is 85, so a
    // 200-frame loop takes 85 / 199 + 1 = 1 repeat.
    const int repeats = (frames - fill_ - added + kLatency) / length + 1;
    // Each repeat adds e - s frames; all of them must fit the output.
    if (!(e + kSpliceHalf < kAnalysisFrames && s - kSpliceHalf >= 0 &&
          fill_ + added + repeats * (e - s) < kOutputFrames)) {
        return false;
    }
    AppendRange(blockStart_, e);
    for (int n = 0; n < repeats; ++n) {
        // Goes 32 frames past e, then steps fill_ back 65, so the crossfade rewrites frames e - 32
        // to e + 32 in place.
        AppendRange(e, e + kSpliceHalf + 1);
        fill_ -= kSpliceFrames;
        for (int k = 0; k < kSpliceFrames; ++k) {
            const float t = static_cast<float>(k) / kSpliceSpan;
            // The weight is 0 at k = 0, 0.25 at the loop point and 1 at k = 64, so the copy can
            // carry on from s + 33.
            const float w = t * t;
            float* old = output_[fill_ + k];
            const float* fresh = analysis_[s - kSpliceHalf + k];
            for (int l = 0; l < kHeliumLanes; ++l) {
                old[l] = w * fresh[l] + (1.0f - w) * old[l];
            }
        }
        fill_ += kSpliceFrames;
        AppendRange(s + kSpliceHalf + 1, e);
    }
    AppendRange(e, count_);
    return fill_ >= frames;
}

// Lays the block over itself, shifted by d, and crossfades the overlap; this needs no marks and
// yields exactly the piece's length. For 256 frames from 171, d is 85: 85 frames are copied, 86
// crossfaded and 85 taken from the block's end.
void HeliumVoiceChanger::FallbackStretch(int frames, int added) {
    const int d = frames - added;
    // Only factors up to 2 leave enough material for one repeat.
    if (d > added) {
        AppendRange(blockStart_, count_);
        return;
    }
    const int base = blockStart_;
    AppendRange(base, base + d);
    // This is zero when added is exactly half of frames; the crossfade loop then makes no pass, so
    // nothing is divided by it.
    const float span = static_cast<float>(2 * added - frames);
    for (int j = d; j < added; ++j) {
        const float t = static_cast<float>(j - d) / span;
        const float w = t * t;
        alignas(16) float mixed[kHeliumLanes];
        for (int l = 0; l < kHeliumLanes; ++l) {
            mixed[l] = w * analysis_[base + j - d][l] + (1.0f - w) * analysis_[base + j][l];
        }
        Append(mixed);
    }
    for (int j = added; j < frames; ++j) {
        Append(analysis_[base + j - d]);
    }
}

}  // namespace TAVO::Sd::Driver
