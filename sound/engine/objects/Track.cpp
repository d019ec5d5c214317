/*
 * Runs a track's command program over time and turns its fades, random values, LFOs and panning
 * path into output settings. Initialize must come before Start, which runs the commands already
 * due, pushes volume, pitch and panning and then starts the output; Update goes on from there and
 * pushes what has changed. The setters only store a value and raise a dirty mark that Update
 * clears. ended_ means the program is over, but Update moves state_ to kEnded only when the output
 * is gone too, so a track can outlive its last command.
 */
#include "sound/engine/objects/Track.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/support/Random.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

constexpr float kHalfTurnsPerRadian = 0.31830987f;
// Steps of the start catch-up sum (1 ms each) in one start, over all pitch
// fades met; beyond them the rest of the skipped time counts at the fade's
// value then reached.
constexpr int kMaxCatchUpSteps = 1 << 20;

float trackSeconds(uint32_t ms) {
    return static_cast<float>(ms) * 0.001f;
}

}  // namespace

Track::Track(const VonaHandle& handle) : handle_(handle) {
    // Fades used as factors start at 1, added ones at 0. Slot 1 of panFade_ scales frpan, so it is
    // put back to 1 below; slots 3 and 4 are factors too but stay at 0, which keeps the last two
    // panning values at 0 until an LFE or centre fade raises them.
    volumeFade_.Reset(1.0f);
    pitchFade_.Reset(1.0f);
    for (DynamicValue<0>& fade : panFade_) {
        fade.Reset(0.0f);
    }
    panFade_[1].Reset(1.0f);
}

int Track::Initialize(const TrackCreation& creation) {
    sequenceHandle_ = creation.sequence;
    soundHandle_ = creation.sound;
    data_ = creation.data;
    if (data_.IsNull()) {
        VONA_LOG_ERROR("track data invalid");
        state_ = kEnded;
        return -1;
    }
    state_ = kInitialized;
    return 0;
}

int Track::SetParameter(int, int, float) {
    return 0;
}

void Track::Dump() const {
    VONA_LOG_INFO("[track] h:%llx seq:%llx state:%d", static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(sequenceHandle_.ToU64()), state_);
}

Sequence* Track::GetSequence() const {
    return SequenceManager::GetSequence(sequenceHandle_);
}

Sound* Track::GetOwnerSound() const {
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    return SoundManager::GetSound(soundHandle_);
}

int Track::Start(float offset) {
    if (state_ != kInitialized) {
        return -1;
    }
    state_ = kPlaying;
    // This needs kPlaying to be set already, or it does nothing. It runs before the output calls
    // so that the first values pushed reflect the commands due by then.
    const float contentOffset = ProcessCommands(offset, true);
    SetOutputVolume(GetVolume());
    SetOutputPitch(GetPitch());
    float panning[5];
    GetPanning(panning);
    SetOutputPanning(panning);
    return StartOutput(contentOffset);
}

int Track::Stop() {
    if (state_ == kStopping || state_ == kEnded) {
        return 0;
    }
    // Without output there is nothing to wait for; otherwise Update ends the track once the output
    // has gone.
    if (!HasOutput()) {
        state_ = kEnded;
        return 0;
    }
    state_ = kStopping;
    return StopOutput();
}

void Track::Pause() {
    // A stopping track is left alone, so pausing cannot undo a stop. Leaving kPlaying also halts
    // the command program until Resume.
    if (state_ == kPlaying) {
        state_ = kPaused;
        PauseOutput();
    }
}

void Track::Resume() {
    if (state_ == kPaused) {
        state_ = kPlaying;
        ResumeOutput();
    }
}

void Track::SetVolume(float value) {
    volume_ = value;
    volumeDirty_ = 1;
}

void Track::SetPitch(float value) {
    pitch_ = value;
    pitchDirty_ = 1;
}

void Track::SetPanning(float pan, float frpan, float udpan) {
    pan_ = pan;
    frpan_ = frpan;
    udpan_ = udpan;
    panningDirty_ = 1;
}

void Track::SetLowpassEnabled(bool on) {
    lowpassSwitch_[0] = on ? 1 : 0;
    lowpassSwitchDirty_ = 1;
}

void Track::SetLowpass(float value) {
    lowpass_ = value;
    lowpassDirty_ = 1;
}

void Track::SetMainSendVolume(float value) {
    mainSendVolume_ = value;
    mainSendDirty_ = 1;
}

int Track::SetAuxBus(int i, int bus) {
    if (i < 0 || i > 3) {
        return -1;
    }
    auxBus_[i] = bus;
    auxBusDirty_ = 1;
    return 0;
}

int Track::SetAuxSendVolume(int i, float value) {
    if (i < 0 || i > 3) {
        return -1;
    }
    auxSendVolume_[i] = value;
    auxSendDirty_ = 1;
    return 0;
}

float Track::GetVolume() const {
    const float v = volumeFade_.GetValue() * volume_;
    float result = v * (1.0f + lfo_[0].GetValue());
    if (random_[0].op == 1) {
        // An added random value must not make a silent track audible, so it is left out when v is
        // 0. With fade 0.5, volume 0.8, LFO 0.25 and random 0.1 the result is 0.4 * 1.25 + 0.1 =
        // 0.6.
        if (v > 0.0f) {
            result += random_[0].value;
        }
    } else if (random_[0].op == 2) {
        result *= random_[0].value;
    }
    return result;
}

float Track::GetPitch() const {
    float result = pitchFade_.GetValue() * pitch_ * (1.0f + lfo_[1].GetValue());
    if (random_[1].op == 1) {
        result += random_[1].value;
    } else if (random_[1].op == 2) {
        result *= random_[1].value;
    }
    return result;
}

void Track::GetPanning(float (&out)[5]) const {
    auto applyRandom = [](float value, const Random& random) {
        if (random.op == 1) {
            return value + random.value;
        }
        return random.op == 2 ? value * random.value : value;
    };
    out[0] = applyRandom(pan_ + panFade_[0].GetValue(), random_[2]) + lfo_[2].GetValue();
    out[1] = applyRandom(frpan_ * panFade_[1].GetValue(), random_[3]) + lfo_[3].GetValue();
    out[2] = udpan_ + panFade_[2].GetValue();
    out[3] = panValue4_ * panFade_[4].GetValue();
    out[4] = panValue5_ * panFade_[3].GetValue();
}

// Runs the commands that have come due and stops at a wait still open, at the end or at the
// command cap. With accumulate set, as on start, it returns the content offset in seconds,
// otherwise 0.
float Track::ProcessCommands(float elapsed, bool accumulate) {
    if (state_ != kPlaying || ended_ != 0) {
        return 0.0f;
    }
    // wait_ counts down in program time, which follows pitch_ but not the pitch fade: at pitch 2 a
    // 1000 ms wait passes in 0.5 s. It may go below zero, and that overshoot is kept.
    wait_ -= pitch_ * elapsed;
    if (wait_ > 0.0f) {
        return accumulate ? elapsed * pitchFade_.GetValue() : 0.0f;
    }
    const RecordView area = data_.GetCommands();
    float sum = 0.0f;
    bool metPitchFade = false;
    int catchUpSteps = kMaxCatchUpSteps;
    for (int steps = 0;; ++steps) {
        if (steps >= kMaxCommandsPerPass) {
            break;
        }
        const size_t command = cursor_;
        const unsigned header = area.U8(command + 1);
        const unsigned body = area.U8(command + 3);
        if (!area.Has(command, 4) || header + body == 0) {
            // A command that cannot be read, or one that would never move the
            // cursor, ends the program.
            if (malformedLogged_ == 0) {
                VONA_LOG_WARN("track command area ends without an end command [offset:%zu]", command);
                malformedLogged_ = 1;
            }
            ended_ = 1;
            break;
        }
        const int type = area.U8(command + 2);
        const float f4 = area.F32(command + 4);
        const float f8 = area.F32(command + 8);
        const uint32_t ms4 = area.U32(command + 4);
        const uint32_t ms8 = area.U32(command + 8);
        const int b12 = area.U8(command + 12);
        // A nonzero byte 0 says that byte 12 holds the curve; without it the curve is 0. The LFE
        // and centre fades take b12 as it stands.
        const int fadeCurve = area.U8(command) != 0 ? b12 : 0;
        // Moved before the command runs, so a pass that stops at a wait resumes with the command
        // after it.
        cursor_ = command + header + body;
        bool stop = false;
        switch (type) {
        case kEnd:
            ended_ = 1;
            stop = true;
            break;
        case kWait:
            // Adding to the overshoot instead of overwriting it keeps the program from drifting:
            // at -0.011 s a 500 ms wait leaves 0.489 s. A wait already used up lets the pass go on
            // at once.
            wait_ += trackSeconds(ms4);
            stop = wait_ > 0.0f;
            break;
        case kVolumeFade:
            volumeFade_.SetTarget(f4, trackSeconds(ms8), fadeCurve, true);
            break;
        case kPitchFade:
            pitchFade_.SetTarget(f4, trackSeconds(ms8), fadeCurve, true);
            if (accumulate) {
                metPitchFade = true;
                // The time already skipped is how far wait_ lies below zero. At -0.25 s a 100 ms
                // fade is stepped 100 times, and a 400 ms fade 250 times, its rest being left to
                // Update.
                const float skippedMs = wait_ < 0.0f ? -wait_ * 1000.0f : 0.0f;
                const int n = static_cast<int>(std::min({static_cast<float>(ms8), skippedMs,
                                                         static_cast<float>(catchUpSteps)}));
                catchUpSteps -= n;
                for (int i = 0; i < n; ++i) {
                    sum += pitchFade_.GetValue();
                    pitchFade_.Advance(0.001f);
                }
            }
            break;
        case kPanFade:
            panFade_[0].SetTarget(f4, trackSeconds(ms8), fadeCurve, true);
            break;
        case kFrpanFade:
            panFade_[1].SetTarget(f4, trackSeconds(ms8), fadeCurve, true);
            break;
        case kRandomVolume:
        case kRandomPitch:
        case kRandomPan:
        case kRandomFrpan: {
            // The four random commands, and the LFO ones below, must stay consecutive in the order
            // volume, pitch, pan, frpan, since the difference is the array index.
            Random& random = random_[type - kRandomVolume];
            // Gives a value from f8 up to just short of f4: a draw of 500 with f4 1.2 and f8 0.8
            // gives 1.0. b12 picks its use, 1 to add and 2 to multiply.
            random.value = static_cast<float>(TAVO::Sd::Random::Engine().Next() % 1000) * 0.001f * (f4 - f8) + f8;
            random.op = b12;
            if (type == kRandomVolume) {
                volumeDirty_ = 1;
            } else if (type == kRandomPitch) {
                pitchDirty_ = 1;
            } else if (type == kRandomPan) {
                panningDirty_ = 1;
            } else {
                frpanRandomDirty_ = 1;
            }
            break;
        }
        case kLfoVolume:
        case kLfoVolume + 1:
        case kLfoVolume + 2:
        case kLfoFrpan:
            lfo_[type - kLfoVolume].Set(b12, f4, f8);
            break;
        case kLfeFade:
            panFade_[3].SetTarget(f4, trackSeconds(ms8), b12, true);
            break;
        case kCentreFade:
            panFade_[4].SetTarget(f4, trackSeconds(ms8), b12, true);
            break;
        case kPanningPath:
            // Only the command's offset is kept, and the points are read again at each evaluation.
            // Evaluating here puts the position for time 0 in place within this pass.
            panPath_ = static_cast<int>(command);
            panPathTime_ = 0.0f;
            EvaluatePanningPath();
            break;
        default:
            break;
        }
        if (stop) {
            break;
        }
    }
    if (!accumulate) {
        return 0.0f;
    }
    if (!metPitchFade) {
        return elapsed * pitchFade_.GetValue();
    }
    float offset = sum * 0.001f;
    if (wait_ < 0.0f) {
        offset += -wait_ * pitchFade_.GetValue();
    }
    return offset;
}

void Track::EvaluatePanningPath() {
    if (panPath_ < 0) {
        return;
    }
    const RecordView area = data_.GetCommands();
    const size_t path = static_cast<size_t>(panPath_);
    float px[4];
    float py[4];
    for (size_t i = 0; i < 4; ++i) {
        py[i] = area.F32(path + 4 + 8 * i);
        px[i] = area.F32(path + 8 + 8 * i);
    }
    const uint32_t duration = area.U32(path + 36);
    // The path time is in seconds and the duration in ms, so 0.5 s into a 2000 ms path gives t of
    // about 0.25. Past the end t stays at 1, which holds the last point.
    float t = duration == 0 ? 1.0f : panPathTime_ * 999.99994f / static_cast<float>(duration);
    if (!(t < 1.0f)) {
        t = 1.0f;
    }
    float x = 0.0f;
    float y = 0.0f;
    // Kind 0 is a straight line between the outer points and ignores the inner two; kind 1 is a
    // cubic Bezier curve with those as control points; any other kind gives the origin.
    switch (area.U8(path + 40)) {
    case 0:
        x = px[0] + (px[3] - px[0]) * t;
        y = py[0] + (py[3] - py[0]) * t;
        break;
    case 1: {
        const float u = 1.0f - t;
        const float b0 = u * u * u;
        const float b1 = 3.0f * u * u * t;
        const float b2 = 3.0f * u * t * t;
        const float b3 = t * t * t;
        x = px[0] * b0 + px[1] * b1 + px[2] * b2 + px[3] * b3;
        y = py[0] * b0 + py[1] * b1 + py[2] * b2 + py[3] * b3;
        break;
    }
    default:
        break;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        x = y = 0.0f;
    }
    float r = std::sqrt(x * x + y * y);
    // Points outside the unit circle are pulled to its rim: (3, 4) becomes (0.6, 0.8) with r 1.
    if (r > 1.0f) {
        x /= r;
        y /= r;
        r = 1.0f;
    }
    if (x != 0.0f || y != 0.0f) {
        // The angle in half turns, from -1 to 1, becomes the added pan and the radius the frpan
        // factor, so (0.6, 0.8) gives about 0.295 and 1. Both take the place of a fade set by a
        // pan or frpan command.
        panFade_[0].SetTarget(std::atan2(y, x) * kHalfTurnsPerRadian, 0.0f, 0, false);
        panFade_[1].SetTarget(r, 0.0f, 0, false);
    } else {
        panFade_[0].SetTarget(0.0f, 0.0f, 0, false);
        panFade_[1].SetTarget(0.0f, 0.0f, 0, false);
    }
}

void Track::Update(float elapsed) {
    ProcessCommands(elapsed, false);
    if ((ended_ != 0 || state_ == kStopping) && !HasOutput()) {
        state_ = kEnded;
    }

    // The active mark is read before Advance, so a fade that ends in this step still has its final
    // value pushed. Pitch and panning keep the same order.
    bool volumeChanged = volumeDirty_ != 0 || volumeFade_.active != 0;
    volumeFade_.Advance(elapsed);
    if (lfo_[0].IsRunning()) {
        lfo_[0].Advance(elapsed);
        volumeChanged = true;
    }
    if (volumeChanged) {
        SetOutputVolume(GetVolume());
    }
    volumeDirty_ = 0;

    bool pitchChanged = pitchDirty_ != 0 || pitchFade_.active != 0;
    pitchFade_.Advance(elapsed);
    if (lfo_[1].IsRunning()) {
        lfo_[1].Advance(elapsed);
        pitchChanged = true;
    }
    if (pitchChanged) {
        SetOutputPitch(GetPitch());
    }
    pitchDirty_ = 0;

    if (panPath_ >= 0) {
        panPathTime_ += elapsed;
        EvaluatePanningPath();
    }
    bool panningChanged = panningDirty_ != 0 || frpanRandomDirty_ != 0;
    for (DynamicValue<0>& fade : panFade_) {
        panningChanged = panningChanged || fade.active != 0;
        fade.Advance(elapsed);
    }
    for (int i = 2; i < 4; ++i) {
        if (lfo_[i].IsRunning()) {
            lfo_[i].Advance(elapsed);
            panningChanged = true;
        }
    }
    if (panningChanged) {
        float panning[5];
        GetPanning(panning);
        SetOutputPanning(panning);
    }
    panningDirty_ = 0;
    frpanRandomDirty_ = 0;

    if (lowpassSwitchDirty_ != 0) {
        SetOutputLowpassEnabled(lowpassSwitch_[0] != 0);
        lowpassSwitchDirty_ = 0;
    }
    if (lowpassDirty_ != 0) {
        SetOutputLowpass(lowpass_);
        lowpassDirty_ = 0;
    }
    if (mainSendDirty_ != 0) {
        SetOutputMainSend(mainSendVolume_);
        mainSendDirty_ = 0;
    }
    // Buses go out before send volumes because setting a bus may zero the slot's send, as
    // SoundTrack does; the other order would wipe out volumes changed in the same step.
    if (auxBusDirty_ != 0) {
        for (int i = 0; i < 4; ++i) {
            SetOutputAuxBus(i, auxBus_[i]);
        }
        auxBusDirty_ = 0;
    }
    if (auxSendDirty_ != 0) {
        for (int i = 0; i < 4; ++i) {
            SetOutputAuxSend(i, auxSendVolume_[i]);
        }
        auxSendDirty_ = 0;
    }
}

}  // namespace TAVO::Sd::Driver
