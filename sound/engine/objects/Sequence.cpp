/*
 * Runs a sequence's command program and hands its results to a track. Initialize, Start and then
 * repeated Update calls are the expected order; Start merely records the offset and delay, and the
 * first command runs inside Update. Update lets ProcessCommands move the cursor, pushes changed
 * values to the playing track, starts a new track after a key-on and finally decides whether the
 * sequence has ended. The setters store a value and raise a flag for the next Update, except the
 * zero-one slots, which go straight to the track.
 */
#include "sound/engine/objects/Sequence.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/SoundTrack.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/ExternalParameters.h"

#include <algorithm>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

float milliseconds(uint32_t ms) {
    return static_cast<float>(ms) * 0.001f;
}

// min + r % (max - min + 1) with the engine's generator; a maximum below the
// minimum gives the minimum.
uint32_t pick(uint32_t minimum, uint32_t maximum) {
    if (maximum <= minimum) {
        return minimum;
    }
    // Worked out in 64 bits because the range 0 to 0xFFFFFFFF has 2^32 values, which would wrap to
    // 0 in 32 bits and make the remainder divide by zero. With 100 and 300 span is 201, so results
    // run from 100 to 300.
    const uint64_t span = static_cast<uint64_t>(maximum) - minimum + 1;
    return minimum + static_cast<uint32_t>(static_cast<uint64_t>(Random::Engine().Next()) % span);
}

}  // namespace

int Sequence::Initialize(const SabFile::Sequence& data) {
    data_ = data;
    if (data_.IsNull()) {
        VONA_LOG_ERROR("seq data invalid!");
        state_ = kEnded;
        return -1;
    }
    state_ = kInitialized;
    return 0;
}

int Sequence::Start(float offset, float delay) {
    if (state_ != kInitialized) {
        return -1;
    }
    startOffset_ = offset;
    startDelay_ = delay;
    firstUpdate_ = 1;
    state_ = kPlaying;
    return 0;
}

Track* Sequence::CurrentTrack() const {
    // trackHandle_ is not cleared when a track goes away, so callers must be ready for null even
    // after a successful start.
    return trackHandle_.IsEmpty() ? nullptr : TrackManager::GetTrack(trackHandle_);
}

void Sequence::StopTrack() {
    if (Track* track = CurrentTrack()) {
        track->Stop();
    }
}

int Sequence::Stop() {
    if (state_ == kStopping || state_ == kEnded) {
        return 0;
    }
    // With a live track the sequence waits in kStopping until Update finds the track gone; without
    // one there is nothing to wait for and it ends here.
    if (Track* track = CurrentTrack()) {
        state_ = kStopping;
        track->Stop();
    } else {
        state_ = kEnded;
    }
    return 0;
}

int Sequence::Pause() {
    if (state_ == kStopping || state_ == kEnded) {
        return -1;  // a stopping sequence goes on stopping
    }
    // Set before the track lookup, so a sequence that is between tracks stops running commands
    // too, although the call then returns -1.
    state_ = kPaused;
    Track* track = CurrentTrack();
    if (track == nullptr) {
        return -1;
    }
    track->Pause();
    return 0;
}

int Sequence::Resume() {
    if (state_ == kStopping || state_ == kEnded) {
        return -1;
    }
    state_ = kPlaying;
    Track* track = CurrentTrack();
    if (track == nullptr) {
        return -1;
    }
    track->Resume();
    return 0;
}

void Sequence::ReleaseLoop() {
    if (state_ != kEnded) {
        loopRelease_ = 1;
    }
}

void Sequence::SetVolume(float value) {
    volume_ = value;
    volumeDirty_ = 1;
}

void Sequence::SetPitch(float value) {
    pitch_ = value;
    pitchDirty_ = 1;
}

void Sequence::SetPanning(float pan, float frpan, float udpan) {
    pan_ = pan;
    frpan_ = frpan;
    udpan_ = udpan;
    panningDirty_ = 1;
}

void Sequence::SetLowpassEnabled(bool on) {
    lowpassSwitch_[0] = on ? 1 : 0;
    lowpassSwitchDirty_ = 1;
}

void Sequence::SetLowpass(float value) {
    lowpass_ = value;
    lowpassDirty_ = 1;
}

void Sequence::SetMainSendVolume(float value) {
    mainSendVolume_ = value;
    mainSendDirty_ = 1;
}

int Sequence::SetAuxBus(int i, int bus) {
    if (i < 0 || i > 3) {
        return -1;
    }
    auxBus_[i] = bus;
    auxBusDirty_ = 1;
    return 0;
}

int Sequence::SetAuxSendVolume(int i, float value) {
    if (i < 0 || i > 3) {
        return -1;
    }
    auxVolume_[i] = value;
    auxSendDirty_ = 1;
    return 0;
}

int Sequence::SetZeroOneSlot(int i, float value) {
    if (i < 0 || i > 1) {
        return -1;
    }
    zeroOneSlot_[i] = value;
    Track* track = CurrentTrack();
    if (track != nullptr && track->GetType() == Track::kSound) {
        static_cast<SoundTrack*>(track)->SetChildZeroOneSlot(i, value);
    }
    return 0;
}

Sound* Sequence::GetSound() const {
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    return SoundManager::GetSound(soundHandle_);
}

bool Sequence::GetNamedValue(const char* name, float* out) const {
    if (name == nullptr) {
        return false;
    }
    // The common prefix is 12 characters long, so name[12] is the digit, and "zeroone_slot1" reads
    // element 1.
    if (std::strcmp(name, "zeroone_slot0") == 0 || std::strcmp(name, "zeroone_slot1") == 0) {
        *out = zeroOneSlot_[name[12] - '0'];
        return true;
    }
    const bool distance = std::strcmp(name, "zeroone_distance") == 0;
    if (distance || std::strcmp(name, "zeroone_distance_rate") == 0) {
        const Sound* sound = GetSound();
        if (sound == nullptr) {
            return false;
        }
        *out = distance ? sound->GetDistance() : sound->GetDistanceRate();
        return true;
    }
    return GetExternalParameter(name, out, nullptr) == 0;
}

bool Sequence::WaitForValuePasses(const RecordView& area, size_t command) {
    float value = 0.0f;
    if (area.U8(command + 4) != 1 || !GetNamedValue(area.Text(command + area.U8(command + 5)), &value)) {
        return false;
    }
    // The first look just stores a baseline, because a crossing needs two samples. The armed flag
    // at byte 9 and the sample at 16 live in the command record, not in the sequence.
    if (area.U8(command + 9) == 0) {
        area.SetU8(command + 9, 1);
        area.SetF32(command + 16, value);
        return false;
    }
    const float threshold = area.F32(command + 12);
    const float previous = area.F32(command + 16);
    bool passes = false;
    // Mode 1 needs a rise through the threshold, mode 2 a fall, and mode 3 takes either. With a
    // threshold of 0.5, going from 0.4 to 0.6 passes modes 1 and 3. Touching the threshold counts.
    switch (area.U8(command + 8)) {
    case 1:
        passes = previous <= threshold && value >= threshold;
        break;
    case 2:
        passes = previous >= threshold && value <= threshold;
        break;
    case 3:
        passes = (previous <= threshold && threshold <= value) || (previous >= threshold && threshold >= value);
        break;
    default:
        break;
    }
    if (passes) {
        // Disarmed so that a loop coming back here takes a fresh baseline. wait_ has gone on
        // falling meanwhile: after 5 seconds it would be about -5, and a following 2 second wait
        // would be skipped without the reset.
        area.SetU8(command + 9, 0);
        wait_ = 0.0f;
        return true;
    }
    area.SetF32(command + 16, value);
    return false;
}

bool Sequence::ProcessCommands(float elapsed, bool catchUp) {
    if (state_ != kPlaying || ended_ != 0) {
        return false;
    }
    // wait_ is the time left, and pitch speeds it up: at pitch 2 a one second wait lasts half a
    // second. A result below zero is kept and shortens the next wait, so timing does not drift by
    // the update length.
    wait_ -= elapsed * pitch_ * zeroOnePitch_;
    if (wait_ > 0.0f) {
        return false;
    }
    const RecordView area = data_.GetCommands();
    bool keyOn = false;
    for (int steps = 0; steps < kMaxCommandsPerPass; ++steps) {
        const size_t command = cursor_;
        const unsigned header = area.U8(command + 1);
        const unsigned body = area.U8(command + 3);
        if (!area.Has(command, 4) || header + body == 0) {
            // A command that cannot be read, or one that would never move the
            // cursor, ends the program as its end command would.
            if (malformedLogged_ == 0) {
                VONA_LOG_WARN("sequence command area ends without an end command [offset:%zu]", command);
                malformedLogged_ = 1;
            }
            ended_ = 1;
            break;
        }
        // Header and body lengths are added separately because a loop jump or a held command
        // replaces the position in between. A command at 40 with header 8 and body 12 leads to 60.
        cursor_ = command + header;
        bool go = true;
        bool advanceBody = true;
        switch (area.U8(command + 2)) {
        case kEnd:
            ended_ = 1;
            go = false;
            break;
        case kKeyOn:
            // The pass goes on after a key-on, so a later one in it replaces this one. At pitch 1,
            // catching up by 5 seconds through a 2 second wait leaves wait_ at -3, so the track
            // starts 3 seconds in.
            keyOnCommand_ = static_cast<int>(command);
            keyOnTime_ = catchUp ? -wait_ : 0.0f;
            keyOn = true;
            break;
        case kWait:
            // The cursor still moves past the wait, so the pass in which the time runs out
            // continues with the command after it.
            wait_ += milliseconds(area.U32(command + 4));
            go = wait_ <= 0.0f;
            break;
        case kKeyOff:
            keyOnCommand_ = -1;
            restartPending_ = 0;
            StopTrack();
            keyOn = false;
            break;
        case kRandomWait:
            if (!catchUp) {
                wait_ += milliseconds(pick(area.U32(command + 8), area.U32(command + 4)));
            }
            go = wait_ <= 0.0f;
            break;
        case kLoopStart:
            if (looping_ == 0) {
                const uint32_t maximum = area.U16(command + 4);
                const uint32_t minimum = area.U16(command + 6);
                // Two zeros mean an endless loop. A count of 2 plays the body three times: the
                // first entry stores 2, the jumps back lower it to 1 and then 0, and at 0 looping_
                // falls so the loop end lets the program through.
                loopCounter_ = maximum == 0 && minimum == 0 ? -1 : static_cast<int>(pick(minimum, maximum));
                loopStart_ = command;
                looping_ = loopCounter_ != 0 ? 1 : 0;
            } else if (loopCounter_ >= 0) {
                --loopCounter_;
                if (loopCounter_ < 1) {
                    looping_ = 0;
                }
            }
            break;
        case kLoopEnd:
            // Only a jump back skips the body; a released loop end steps
            // over its body like any other command.
            if (loopRelease_ == 0 && looping_ != 0) {
                cursor_ = loopStart_;
                advanceBody = false;
            }
            break;
        case kWaitForValue:
            if (!catchUp && !WaitForValuePasses(area, command)) {
                // Puts the cursor back on this command, so the next pass tests it again. While
                // catching up the command is passed over.
                cursor_ = command;
                go = false;
                advanceBody = false;
            }
            break;
        default:
            break;
        }
        if (advanceBody) {
            cursor_ += body;
        }
        if (!go) {
            break;
        }
    }
    return keyOn;
}

int Sequence::StartTrack(int command, float time) {
    if (command < 0) {
        return -1;
    }
    const Sound* sound = GetSound();
    const Bank* bank = sound != nullptr ? sound->GetBank() : nullptr;
    if (bank == nullptr) {
        return -1;
    }
    const RecordView area = data_.GetCommands();
    const uint32_t index = area.U32(static_cast<size_t>(command) + 4);
    TrackCreation creation;
    creation.sequence = handle_;
    creation.sound = soundHandle_;
    creation.data = bank->GetSabFile().GetTrackChunk().Get(index > 0x7FFFFFFF ? -1 : static_cast<int>(index));
    creation.startTime = time;
    VonaHandle handle;
    const int result = TrackManager::CreateTrack(&handle, creation);
    if (result != 0) {
        return result;
    }
    trackHandle_ = handle;
    Track* track = CurrentTrack();
    if (track == nullptr) {
        return -1;
    }
    // These are sent directly because PushToTrack may already have cleared their flags, with the
    // previous track or with none.
    track->SetVolume(volume_ * zeroOneVolume_);
    track->SetPitch(pitch_ * zeroOnePitch_);
    track->SetLowpassEnabled(lowpassSwitch_[0] != 0 || lowpassSwitch_[1] != 0);
    // The lower value wins after lowpass_ is capped at 1: 0.8 with a zeroOneLowpass_ of 0.5 gives
    // 0.5.
    track->SetLowpass(std::min(std::min(lowpass_, 1.0f), zeroOneLowpass_));
    track->SetPanning(pan_, frpan_, udpan_);
    if (track->GetType() == Track::kSound) {
        auto* soundTrack = static_cast<SoundTrack*>(track);
        soundTrack->SetChildZeroOneSlot(1, zeroOneSlot_[1]);
        soundTrack->SetChildSwitchValue(sound->GetSwitchValue());
    }
    return track->Start(time);
}

void Sequence::PushToTrack() {
    Track* track = CurrentTrack();
    if (volumeDirty_ != 0 && track != nullptr) {
        track->SetVolume(volume_ * zeroOneVolume_);
    }
    if (pitchDirty_ != 0 && track != nullptr) {
        track->SetPitch(pitch_ * zeroOnePitch_);
    }
    if (panningDirty_ != 0 && track != nullptr) {
        track->SetPanning(pan_, frpan_, udpan_);
    }
    if (lowpassSwitchDirty_ != 0 && track != nullptr) {
        track->SetLowpassEnabled(lowpassSwitch_[0] != 0 || lowpassSwitch_[1] != 0);
    }
    if (lowpassDirty_ != 0 && track != nullptr) {
        track->SetLowpass(std::min(std::min(lowpass_, 1.0f), zeroOneLowpass_));
    }
    if (mainSendDirty_ != 0 && track != nullptr) {
        track->SetMainSendVolume(mainSendVolume_);
    }
    if (auxBusDirty_ != 0 && track != nullptr) {
        for (int i = 0; i < 4; ++i) {
            track->SetAuxBus(i, auxBus_[i]);
        }
    }
    if (auxSendDirty_ != 0 && track != nullptr) {
        for (int i = 0; i < 4; ++i) {
            track->SetAuxSendVolume(i, auxVolume_[i] * auxGain_[i]);
        }
    }
    volumeDirty_ = pitchDirty_ = panningDirty_ = lowpassSwitchDirty_ = 0;
    lowpassDirty_ = mainSendDirty_ = auxBusDirty_ = auxSendDirty_ = 0;
}

void Sequence::Update(float elapsed) {
    if (state_ == kEnded) {
        return;
    }
    bool keyOn = false;
    // The update that uses up the delay runs no command. A delay of 0.02 with updates of 0.016
    // reaches -0.012 in the second, and the program starts in the third.
    if (startDelay_ > 0.0f) {
        startDelay_ -= elapsed;
    } else if (firstUpdate_ != 0) {
        keyOn = ProcessCommands(startOffset_, true);
        firstUpdate_ = 0;
    } else {
        keyOn = ProcessCommands(elapsed, false);
    }
    PushToTrack();
    // The old track is stopped before its handle is replaced. When the voice limit refuses the new
    // one, later updates try again with keyOnTime_ moved on, so a late track joins at the position
    // it would have reached; another failure drops the key-on.
    if (state_ != kStopping && (keyOn || restartPending_ != 0)) {
        StopTrack();
        const int result = StartTrack(keyOnCommand_, keyOnTime_);
        restartPending_ = result == TrackManager::kVoiceLimitReached ? 1 : 0;
    }
    if (CurrentTrack() == nullptr) {
        bool done = state_ == kStopping;
        if (!done && ended_ != 0) {
            if (keyOnCommand_ < 0 || (restartPending_ == 0 && mutedByZeroOne_ == 0)) {
                done = true;
            } else {
                const RecordView area = data_.GetCommands();
                const size_t command = static_cast<size_t>(keyOnCommand_);
                done = area.U8(command) != 0 && area.U8(command + 8) == 0 && keyOnTime_ <= area.F32(command + 12);
            }
        }
        if (done) {
            state_ = kEnded;
        }
    }
    if (state_ == kPlaying) {
        // Counts while playing, so a pause does not move the start point of a retried track.
        keyOnTime_ += elapsed;
    }
}

void Sequence::Dump() const {
    VONA_LOG_INFO("[sequence] h:%llx sound:%llx track:%llx state:%d ci:%d tkw:%d tss:%d",
                  static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(soundHandle_.ToU64()),
                  static_cast<unsigned long long>(trackHandle_.ToU64()), state_, firstUpdate_, restartPending_,
                  mutedByZeroOne_);
}

}  // namespace TAVO::Sd::Driver
