/*
 * Turns an owner's queued sample buffers into one eight-lane block per pass and mixes it into the
 * destinations. SubmitSourceBuffer fills a two-entry queue; Render walks it with the frame loops,
 * calls ChangeBuffer when a buffer is used up, then runs the effects and hands the block to
 * MixIntoDestination. The volume, ratio and matrix setters touch pending values, which
 * CommitChanges copies for the next block. The interpolation window, previous_ and fraction_,
 * carries over between blocks and buffers. Where locks nest, the order is render, callback, state,
 * outputs; keep it, or two threads can wait for each other.
 */
#include "sound/mixer/CoreSourceVoice.h"

#include "sound/mixer/BlockMath.h"
#include "sound/mixer/CoreMixVoice.h"
#include "sound/mixer/effects/Effect.h"

#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver::Core {
namespace {

// A sample of 32767 becomes 1.0, and -32768 lands just beyond -1.0. Render folds this into the
// gains, which spares the frame loops a multiplication per sample.
constexpr float kInt16Scale = 1.0f / 32767.0f;
// Empty buffers passed over in one block without a frame played: beyond
// this the owner is feeding nothing and the rest of the block is silence.
constexpr int kMaxEmptyBufferChanges = 8;

using VoiceLock = platform::thread::ScopedCriticalSection;

}  // namespace

// The state of one block's rendering, shared by the frame loops.
struct CoreSourceVoice::RenderRun {
    float* out = nullptr;
    int k = 0;       // output frame
    int frames = 0;  // frames in the block
    int j = 0;       // frame within the ramp
    float rampStart = 1.0f;
    float rampDelta = 0.0f;
    float step = 1.0f;
    const uint8_t* data = nullptr;
    uint32_t bufferFrames = 0;
    uint32_t r = 0;  // read offset in frames
    float gains[8][8] = {};  // [input channel][lane]
};

namespace {

// One source frame as floats: 16-bit samples as their values (the gains
// hold the scale), float samples as they are.
inline void LoadSourceFrame(const uint8_t* frame, bool int16, int channels, float* samples) {
    // Both formats go through memcpy, so the owner's data need not be aligned for its sample type.
    if (int16) {
        for (int i = 0; i < channels; ++i) {
            int16_t value;
            std::memcpy(&value, frame + 2 * i, sizeof value);
            samples[i] = static_cast<float>(value);
        }
    } else {
        std::memcpy(samples, frame, sizeof(float) * static_cast<size_t>(channels));
    }
}

// A run's gains, ramp and block held by value for the frame loops; C is the
// channel count, or 0 for any count. Emit spreads one frame of input
// channels over the block's output frame k at the ramp's volume for frame j.
template <int C>
class FrameSpread {
public:
    FrameSpread(float* out, float rampStart, float rampDelta, const float (*gains)[8], int channels)
        : out_(out), rampStart_(rampStart), rampDelta_(rampDelta), channels_(C > 0 ? C : channels) {
        // Only the rows of the channels in use are copied; Emit does not read the others, which
        // stay uninitialised.
        for (int i = 0; i < channels_; ++i) {
            std::memcpy(gains_[i], gains[i], sizeof gains_[i]);
        }
    }
    // Overwrites the eight lanes, so the block need not be cleared first. A mono sample of 0.5
    // with a lane gain of 0.8 at a ramp volume of 0.5 writes 0.2 to that lane.
    void Emit(const float* samples, int k, int j) const {
        const float volume = rampStart_ + static_cast<float>(j) * rampDelta_;
        float sum[8] = {};
        for (int i = 0; i < (C > 0 ? C : channels_); ++i) {
            for (int o = 0; o < 8; ++o) {
                sum[o] += samples[i] * gains_[i][o];
            }
        }
        float* const out = out_ + static_cast<size_t>(k) * 8;
        for (int o = 0; o < 8; ++o) {
            out[o] = sum[o] * volume;
        }
    }

private:
    float* out_;
    float rampStart_;
    float rampDelta_;
    int channels_;
    float gains_[C > 0 ? C : 8][8];
};

}  // namespace

CoreSourceVoice::~CoreSourceVoice() {
    VoiceLock callbackGuard(callbackLock_);
    VoiceLock stateGuard(stateLock_);
}

bool CoreSourceVoice::IsUsable() const {
    const int state = GetState();
    return state != kConstructed && state != kReleased;
}

int CoreSourceVoice::FrameBytes() const {
    return channelCount_ * (format_ == kFormatInt16 ? 2 : 4);
}

int CoreSourceVoice::Initialize(int sampleRate, int channelCount, int format, float* renderBuffer,
                                ICoreSourceVoiceCallback* callback, const SendEntry* outputs, int outputCount,
                                ICoreEffect* const* effects, int effectCount) {
    // Eight channels is what the sample, gain and matrix arrays can hold. The check comes before
    // any lock or write, so a refused call leaves the voice as it was.
    if (channelCount > 8 || channelCount <= 0 || (format != kFormatInt16 && format != kFormatFloat) ||
        sampleRate <= 0 || renderBuffer == nullptr) {
        return -1;
    }
    VoiceLock callbackGuard(callbackLock_);
    VoiceLock stateGuard(stateLock_);
    sampleRate_ = sampleRate;
    channelCount_ = channelCount;
    format_ = format;
    renderBuffer_ = renderBuffer;
    callback_ = callback;
    {
        VoiceLock outputsGuard(outputsLock_);
        outputCount_ = 0;
        // Entries past kMaxSends are dropped without an error, and a null list leaves the voice
        // with no destinations.
        for (int i = 0; i < outputCount && i < kMaxSends && outputs != nullptr; ++i) {
            outputs_[outputCount_++] = outputs[i];
        }
    }
    effectCount_ = 0;
    for (int i = 0; i < effectCount && i < kMaxVoiceEffects && effects != nullptr; ++i) {
        if (effects[i] != nullptr) {
            effects_[effectCount_++] = effects[i];
        }
    }
    state_.store(kInitialized, std::memory_order_release);
    return 0;
}

int CoreSourceVoice::GetQueuedBufferCount() {
    // Read without the queue lock: the acquire pairs with the release in SubmitSourceBuffer, so a
    // render that sees the new count also sees the filled entry.
    return queuedCount_.load(std::memory_order_acquire);
}

int CoreSourceVoice::Start() {
    VoiceLock guard(stateLock_);
    if (!IsUsable()) {
        return -1;
    }
    state_.store(kPlaying, std::memory_order_release);
    return 0;
}

// Playback halts at the next block without a fade. The queue, read offset and interpolation window
// are kept, so Start resumes where the voice stopped.
int CoreSourceVoice::Stop() {
    VoiceLock guard(stateLock_);
    if (!IsUsable()) {
        return -1;
    }
    state_.store(kStopped, std::memory_order_release);
    return 0;
}

int CoreSourceVoice::Release() {
    VoiceLock renderGuard(renderLock_);
    VoiceLock callbackGuard(callbackLock_);
    VoiceLock stateGuard(stateLock_);
    state_.store(kReleased, std::memory_order_release);
    // Buffers still queued get no OnBufferEnd after this; the owner takes them back when Release
    // returns.
    callback_ = nullptr;
    effectCount_ = 0;
    return 0;
}

int CoreSourceVoice::SetVolume(float volume) {
    VoiceLock guard(stateLock_);
    if (!IsUsable()) {
        return -1;
    }
    // GetVolume reports this value at once, but the mix uses it only after CommitChanges.
    pendingVolume_ = volume;
    return 0;
}

int CoreSourceVoice::SetFrequencyRatio(float ratio) {
    VoiceLock guard(stateLock_);
    if (!IsUsable()) {
        return -1;
    }
    pendingRatio_ = ratio;
    return 0;
}

int CoreSourceVoice::SetOutputMatrix(const float* matrix) {
    VoiceLock guard(stateLock_);
    if (!IsUsable() || matrix == nullptr) {
        return -1;
    }
    // Reads 8 x channelCount_ gains, grouped by lane: input channel i into lane o is entry o x
    // channelCount_ + i. In stereo, channel 1 into lane 2 is entry 5. The matrix starts as zeros,
    // so frames are silent until one is set and committed.
    std::memcpy(pendingMatrix_, matrix, sizeof(float) * 8 * static_cast<size_t>(channelCount_));
    return 0;
}

int CoreSourceVoice::CommitChanges() {
    // The render pass reads the current values under its own lock alone;
    // owners commit on other threads (the sound engine's update, the HCA
    // mixer's set-up), so a commit waits for a block in progress.
    VoiceLock renderGuard(renderLock_);
    VoiceLock guard(stateLock_);
    if (!IsUsable()) {
        return -1;
    }
    currentVolume_ = pendingVolume_;
    currentRatio_ = pendingRatio_;
    std::memcpy(currentMatrix_, pendingMatrix_, sizeof currentMatrix_);
    // A playing voice keeps its old rampVolume_, so the next block glides to the new volume
    // instead of jumping.
    if (GetState() != kPlaying) {
        rampVolume_ = currentVolume_;  // a voice that is not playing starts at its volume
    }
    return 0;
}

// Stores only the pointer: the samples must stay valid until OnBufferEnd returns the context or
// Release has finished. Only whole frames are taken: 16-bit stereo has 4-byte frames, so 1024
// bytes pass and 1022 are refused. A buffer of zero bytes is accepted, even with null data, and
// only yields its OnBufferEnd.
int CoreSourceVoice::SubmitSourceBuffer(const void* data, uint32_t bytes, int32_t context, int32_t positionTag) {
    if (!IsUsable()) {
        return -1;
    }
    const auto frameBytes = static_cast<uint32_t>(FrameBytes());
    if (frameBytes == 0 || bytes % frameBytes != 0 || (data == nullptr && bytes != 0)) {
        return -1;
    }
    VoiceLock guard(queueLock_);
    const int count = queuedCount_.load(std::memory_order_acquire);
    // One entry plays and one waits; a third is refused, as it would overwrite the head that the
    // render may be reading.
    if (count >= 2) {
        return -1;
    }
    // With nothing queued the position jumps to the new tag; otherwise ChangeBuffer moves it when
    // this buffer's turn comes.
    if (count == 0) {
        position_.store(positionTag, std::memory_order_relaxed);
    }
    QueuedBuffer& entry = queue_[(head_ + count) % 2];
    entry.data = static_cast<const uint8_t*>(data);
    entry.bytes = bytes;
    entry.positionTag = positionTag;
    entry.context = context;
    // Raised only after the entry is filled, because Render reads the head entry without the queue
    // lock.
    queuedCount_.store(count + 1, std::memory_order_release);
    return 0;
}

float CoreSourceVoice::GetVolume() {
    VoiceLock guard(stateLock_);
    return pendingVolume_;
}

int CoreSourceVoice::GetOutputMatrix(float* matrix) {
    VoiceLock guard(stateLock_);
    if (!IsUsable() || matrix == nullptr) {
        return -1;
    }
    std::memcpy(matrix, pendingMatrix_, sizeof(float) * 8 * static_cast<size_t>(channelCount_));
    return 0;
}

int CoreSourceVoice::GetOutputCount() {
    VoiceLock guard(outputsLock_);
    return outputCount_;
}

int CoreSourceVoice::GetOutput(int index, SendEntry* out) {
    VoiceLock guard(outputsLock_);
    if (index < 0 || index >= outputCount_ || out == nullptr) {
        return -1;
    }
    *out = outputs_[index];
    return 0;
}

int CoreSourceVoice::SetOutputLevel(float level, int index) {
    VoiceLock guard(outputsLock_);
    if (index < 0 || index >= outputCount_) {
        return -1;
    }
    // Used from the next mix on, without CommitChanges.
    outputs_[index].level = level;
    return 0;
}

int CoreSourceVoice::SetOutputs(const SendEntry* outputs, int count) {
    // Render holds this lock while it mixes, so once SetOutputs returns the voice adds nothing
    // more to a destination that was removed.
    VoiceLock guard(outputsLock_);
    outputCount_ = 0;
    for (int i = 0; i < count && i < kMaxSends && outputs != nullptr; ++i) {
        outputs_[outputCount_++] = outputs[i];
    }
    return 0;
}

int CoreSourceVoice::SetStartDelay(int frames) {
    VoiceLock guard(stateLock_);
    if (GetState() == kConstructed) {
        return -1;
    }
    // Kept negative and counted up towards zero by Render in source frames: at a step of 0.5, a
    // delay of 100 lasts 200 output frames.
    startDelay_ = -static_cast<double>(frames);
    return 0;
}

int CoreSourceVoice::SetMarkerPosition(int frame) {
    VoiceLock guard(callbackLock_);
    if (!IsUsable()) {
        return -1;
    }
    // A negative frame disarms the marker, since Render tests only values from 0 up.
    markerPosition_ = frame;
    return 0;
}

double CoreSourceVoice::GetStartDelay() {
    VoiceLock guard(stateLock_);
    // The count can end above zero when the step does not divide the delay: -1 at a step of 0.75
    // ends at 0.5.
    return startDelay_ < 0.0 ? startDelay_ : 0.0;
}

double CoreSourceVoice::GetPosition() const {
    return position_.load(std::memory_order_relaxed);
}

// Needs a queued buffer, or the count would go negative. The queue lock is released before
// OnBufferEnd, so the owner can submit its next buffer from inside the callback; that is why the
// count is read again afterwards.
bool CoreSourceVoice::ChangeBuffer() {
    int32_t context;
    {
        VoiceLock guard(queueLock_);
        QueuedBuffer& done = queue_[head_];
        context = done.context;
        done = QueuedBuffer();
        head_ = (head_ + 1) % 2;
        readOffset_ = 0;
        queuedCount_.fetch_sub(1, std::memory_order_acq_rel);
    }
    {
        VoiceLock guard(callbackLock_);
        if (callback_ != nullptr) {
            callback_->OnBufferEnd(context);
        }
    }
    VoiceLock guard(queueLock_);
    if (queuedCount_.load(std::memory_order_acquire) == 0) {
        return false;
    }
    position_.store(queue_[head_].positionTag + static_cast<double>(fraction_), std::memory_order_relaxed);
    return true;
}

void CoreSourceVoice::Interpolate(const float* next, int channels, float* samples) const {
    for (int i = 0; i < channels; ++i) {
        // With a previous sample of 0.2, a next one of 0.6 and a fraction of 0.25, the result is
        // 0.3.
        samples[i] = previous_[i] + (next[i] - previous_[i]) * fraction_;
    }
}

// Interpolating frame loop; C is the channel count, or 0 for any count.
// The loop keeps what it reads in locals and writes the voice's state back
// at the end: the block is written through a float pointer that may alias
// any float of the voice or the run, so members would be read again after
// every frame.
template <int C>
void CoreSourceVoice::RenderFrames(RenderRun& run) {
    const int channels = C > 0 ? C : channelCount_;
    const int frameBytes = FrameBytes();
    const bool int16 = format_ == kFormatInt16;
    const FrameSpread<C> spread(run.out, run.rampStart, run.rampDelta, run.gains, channels);
    const uint8_t* const data = run.data;
    const uint32_t bufferFrames = run.bufferFrames;
    const int frames = run.frames;
    const float step = run.step;
    uint32_t r = run.r;
    int k = run.k;
    int j = run.j;
    float fraction = fraction_;
    double position = position_.load(std::memory_order_relaxed);
    float previous[8];
    std::memcpy(previous, previous_, sizeof previous);
    float next[8];
    // A new voice has a fraction of 1, so its first output is exactly frame 0, not a blend with
    // the zeroed previous frame. At a step of 0.5 the fraction then reaches 1.5: r moves to 1,
    // previous becomes frame 0, and the next output lies halfway between frames 0 and 1.
    while (k < frames && r < bufferFrames) {
        LoadSourceFrame(data + static_cast<size_t>(r) * frameBytes, int16, channels, next);
        float s[8];
        for (int i = 0; i < channels; ++i) {
            s[i] = previous[i] + (next[i] - previous[i]) * fraction;
        }
        spread.Emit(s, k++, j++);
        position += step;
        fraction += step;
        const auto advance = static_cast<uint32_t>(fraction);
        fraction -= static_cast<float>(advance);
        if (advance > 0) {
            r += advance;
            // r is at least 1 here, so r - 1 cannot wrap. A large step can carry r past the end,
            // so the index is held to the last frame.
            const uint32_t before = r - 1 < bufferFrames ? r - 1 : bufferFrames - 1;
            LoadSourceFrame(data + static_cast<size_t>(before) * frameBytes, int16, channels, previous);
        }
    }
    run.r = r;
    run.k = k;
    run.j = j;
    fraction_ = fraction;
    position_.store(position, std::memory_order_relaxed);
    std::memcpy(previous_, previous, sizeof previous);
    // Exactly at the end the window lies between the last frame and the
    // next buffer's first; further on, the step has passed the last frame.
    lastFrameOpen_ = run.r == run.bufferFrames;
}

// 16-bit source at a step of exactly 1: frames are copied, not interpolated
// (with locals, as in RenderFrames); C as there.
template <int C>
void CoreSourceVoice::RenderDirect(RenderRun& run) {
    const int frameBytes = FrameBytes();
    const int channels = C > 0 ? C : channelCount_;
    const bool int16 = format_ == kFormatInt16;
    const FrameSpread<C> spread(run.out, run.rampStart, run.rampDelta, run.gains, channels);
    const uint8_t* const data = run.data;
    const uint32_t bufferFrames = run.bufferFrames;
    const int frames = run.frames;
    uint32_t r = run.r;
    int k = run.k;
    int j = run.j;
    double position = position_.load(std::memory_order_relaxed);
    bool copied = false;
    float s[8];
    while (k < frames && r < bufferFrames) {
        LoadSourceFrame(data + static_cast<size_t>(r) * frameBytes, int16, channels, s);
        spread.Emit(s, k++, j++);
        position += 1.0;
        ++r;
        copied = true;
    }
    run.r = r;
    run.k = k;
    run.j = j;
    position_.store(position, std::memory_order_relaxed);
    if (copied) {
        // With the fraction at 1, a later interpolating block starts exactly on the next unread
        // frame instead of repeating this one.
        std::memcpy(previous_, s, sizeof(float) * static_cast<size_t>(channelCount_));
        fraction_ = 1.0f;
        lastFrameOpen_ = false;
    }
}

void CoreSourceVoice::RenderLastFrame(RenderRun& run) {
    const float silence[8] = {};
    const FrameSpread<0> spread(run.out, run.rampStart, run.rampDelta, run.gains, channelCount_);
    // From a fraction of 0 at a step of 0.25 this plays four frames, at 1, 0.75, 0.5 and 0.25 of
    // the last frame. If the block fills up first, lastFrameOpen_ stays set and the next Render
    // plays the rest.
    while (run.k < run.frames && fraction_ < 1.0f) {
        float s[8];
        Interpolate(silence, channelCount_, s);
        spread.Emit(s, run.k++, run.j++);
        position_.store(position_.load(std::memory_order_relaxed) + run.step, std::memory_order_relaxed);
        fraction_ += run.step;
    }
    if (fraction_ >= 1.0f) {
        // Played out: a buffer queued later starts on its first frame.
        lastFrameOpen_ = false;
        fraction_ = 1.0f;
        std::memset(previous_, 0, sizeof previous_);
    }
}

void CoreSourceVoice::Render(int frames, int mixRate) {
    VoiceLock renderGuard(renderLock_);
    if (GetState() == kReleased) {
        return;  // the owner's buffers may be gone
    }
    float* const block = renderBuffer_;
    if (block == nullptr || frames <= 0) {
        return;
    }
    // Source frames per output frame: 44100 Hz into a 48000 Hz mix at ratio 1 gives 0.91875. A
    // step of exactly 1 lets 16-bit sources take the copying path below.
    float step = sampleRate_ == mixRate ? currentRatio_
                                        : currentRatio_ * (static_cast<float>(sampleRate_) / static_cast<float>(mixRate));
    const bool lastFramePending = lastFrameOpen_ && fraction_ < 1.0f;
    // The negated comparison also catches a NaN step. Nothing is mixed on this path, so the
    // destinations do not count the voice as an input of the pass.
    if (GetState() != kPlaying || (GetQueuedBufferCount() == 0 && !lastFramePending) || !(step > 0.0f)) {
        ZeroBlock(block, frames);
        return;
    }
    // This bounds an infinite ratio too, and keeps the fraction within what RenderFrames can
    // convert to an unsigned integer.
    if (step > kLargestStep) {
        step = kLargestStep;
    }
    const double blockSpan = static_cast<double>(frames) * step;
    double delay;
    {
        VoiceLock guard(stateLock_);
        delay = startDelay_;
    }

    {
        VoiceLock guard(callbackLock_);
        if (callback_ != nullptr && markerPosition_ >= 0) {
            const double p = std::trunc(delay < 0.0 ? delay : GetPosition());
            const double marker = markerPosition_;
            // From position 1000.5 with a span of 256, markers 1000 to 1256 are reported, before
            // any frame of the block is rendered. Disarming first makes each marker fire once,
            // although neighbouring blocks share a boundary.
            if (p <= marker && marker <= p + blockSpan) {
                markerPosition_ = -1;
                callback_->OnMarker();
            }
        }
    }

    RenderRun run;
    run.out = block;
    run.frames = frames;
    run.step = step;
    const float scale = format_ == kFormatInt16 ? kInt16Scale : 1.0f;
    for (int i = 0; i < channelCount_; ++i) {
        for (int o = 0; o < 8; ++o) {
            // Regrouped from lanes to input channels, the order in which Emit reads the gains.
            run.gains[i][o] = currentMatrix_[o * channelCount_ + i] * scale;
        }
    }

    bool wholeBlockDelayed = false;
    if (delay < 0.0) {
        // A delay of 300 with 256-frame blocks at step 1: the first block only moves the count to
        // -44, the second silences 44 frames and plays 212.
        if (delay <= -blockSpan) {
            delay += blockSpan;
            wholeBlockDelayed = true;
        } else {
            while (delay < 0.0 && run.k < frames) {
                std::memset(block + static_cast<size_t>(run.k) * 8, 0, sizeof(float) * 8);
                delay += step;
                ++run.k;
            }
        }
        VoiceLock guard(stateLock_);
        startDelay_ = delay;
    }
    if (wholeBlockDelayed) {
        ZeroBlock(block, frames);
        return;  // a block wholly inside the delay is neither processed nor mixed
    }

    // The ramp spans only the frames after the delay. From 0 to 1 over 256 frames, the last frame
    // plays at 255/256 and the next block starts at 1.
    const int n = frames - run.k;
    run.rampStart = rampVolume_;
    run.rampDelta = n > 0 ? (currentVolume_ - rampVolume_) / static_cast<float>(n) : 0.0f;

    const auto frameBytes = static_cast<uint32_t>(FrameBytes());
    const bool direct = format_ == kFormatInt16 && step == 1.0f;
    int emptyChanges = 0;
    // Each turn plays the head buffer until it or the block ends. A buffer that ends together with
    // the block stays queued, and its OnBufferEnd comes in a later pass.
    while (run.k < frames) {
        if (GetQueuedBufferCount() == 0) {
            break;
        }
        // No queue lock is needed: only ChangeBuffer, called from this loop, moves the head, and
        // SubmitSourceBuffer writes the other slot.
        const QueuedBuffer& head = queue_[head_];
        run.data = head.data;
        run.bufferFrames = head.bytes / frameBytes;
        run.r = readOffset_ / frameBytes;
        if (run.r >= run.bufferFrames) {
            // The ninth change in a row without a frame played ends the loop, which bounds an
            // owner that keeps submitting empty buffers from its callback.
            if (!ChangeBuffer() || ++emptyChanges > kMaxEmptyBufferChanges) {
                break;
            }
            continue;
        }
        const int before = run.k;
        if (direct) {
            if (channelCount_ == 1) {
                RenderDirect<1>(run);
            } else if (channelCount_ == 2) {
                RenderDirect<2>(run);
            } else {
                RenderDirect<0>(run);
            }
        } else if (channelCount_ == 1) {
            RenderFrames<1>(run);
        } else if (channelCount_ == 2) {
            RenderFrames<2>(run);
        } else {
            RenderFrames<0>(run);
        }
        readOffset_ = (run.r < run.bufferFrames ? run.r : run.bufferFrames) * frameBytes;
        if (run.k > before) {
            emptyChanges = 0;
        }
    }
    // With another buffer queued, the last frame is blended into that buffer's first frame instead
    // of into silence.
    if (run.k < frames && lastFrameOpen_ && GetQueuedBufferCount() == 0) {
        RenderLastFrame(run);
    }
    if (run.k < frames) {
        ZeroBlock(block + static_cast<size_t>(run.k) * 8, frames - run.k);
    }
    if (n > 0) {
        // A block cut short keeps the volume its ramp had reached: 64 of 256 frames from 0 to 1
        // leave 0.25, and the next block goes on from there.
        rampVolume_ = run.j == n ? run.rampStart + static_cast<float>(n) * run.rampDelta
                                 : run.rampStart + static_cast<float>(run.j) * run.rampDelta;
    }

    {
        VoiceLock guard(callbackLock_);
        // The silent rest is filled in by now, so effects process the whole block, including any
        // delayed start.
        const ProcessBlock processBlock{block, frames, 8};
        for (int i = 0; i < effectCount_; ++i) {
            if (!effects_[i]->IsBypassed()) {
                effects_[i]->Process(&processBlock);
            }
        }
    }
    VoiceLock guard(outputsLock_);
    for (int i = 0; i < outputCount_; ++i) {
        MixIntoDestination(outputs_[i], block);
    }
}

}  // namespace TAVO::Sd::Driver::Core
