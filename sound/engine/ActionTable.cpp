#include "sound/engine/ActionTable.h"

#include "sound/engine/managers/BankManager.h"
#include "sound/engine/support/NameBuffer.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/SoundObjects.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/ExternalParameters.h"
#include "sound/mixer/Core.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/EventManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/mixer/Category.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {
namespace {

using Handler = void (*)(ACTION& action, float elapsed);

// 0-8: categories by index in word 0; an index without a category does nothing.
Category* targetCategory(const ACTION& action) {
    return Category::Get(WordInt(action.target[0]));
}

void categoryStop(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->StopSounds(WordFloat(action.target[1]));
    }
}

void categoryPause(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->PauseSounds(WordFloat(action.target[1]));
    }
}

void categoryResume(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->ResumeSounds(WordFloat(action.target[1]));
    }
}

void categoryLayerVolume(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->SetLayerVolume(WordFloat(action.target[1]), WordFloat(action.args[0]), WordInt(action.args[1]));
    }
}

void categoryFirstParam(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->SetFirstParam(WordFloat(action.target[1]), WordFloat(action.args[0]));
    }
}

void masterVolume(ACTION& action, float) {
    Category::SetMasterVolume(WordFloat(action.target[0]), WordFloat(action.target[1]));
}

void masterSecondParam(ACTION& action, float) {
    Category::SetMasterSecondParam(WordFloat(action.target[0]), WordFloat(action.target[1]));
}

void categoryFlagsA(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->SetFlagsA(WordByte(action.target[1]), WordByte(action.target[1] >> 8));
    }
}

void categoryFlagsB(ACTION& action, float) {
    if (Category* category = targetCategory(action)) {
        category->SetFlagsB(WordByte(action.target[1]), WordByte(action.target[1] >> 8));
    }
}

// 10: play a sound (sound handles only).
void playSound(ACTION& action, float) {
    Sound* sound = nullptr;
    {
        platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
        sound = SoundManager::GetSound(action.GetTarget());
    }
    if (sound != nullptr) {
        sound->Play(WordFloat(action.args[0]), WordFloat(action.args[1]), WordInt(action.args[2]));
    }
}

// 11-27: operations on the sound object the handle names.
template <void (*Operation)(SoundBase&, const ACTION&)>
void onSoundObject(ACTION& action, float) {
    if (SoundBase* sound = FindSoundObject(action.GetTarget())) {
        Operation(*sound, action);
    }
}

void stop(SoundBase& s, const ACTION& a) {
    s.Stop(WordFloat(a.args[0]), WordInt(a.args[1]));
}
void pause(SoundBase& s, const ACTION& a) {
    s.Pause(WordFloat(a.args[0]), WordInt(a.args[1]));
}
void resume(SoundBase& s, const ACTION& a) {
    s.Resume(WordFloat(a.args[0]), WordInt(a.args[1]));
}
void setVolume(SoundBase& s, const ACTION& a) {
    s.SetVolume(WordFloat(a.args[0]), WordFloat(a.args[1]), WordInt(a.args[2]));
}
void setPitch(SoundBase& s, const ACTION& a) {
    s.SetPitch(WordFloat(a.args[0]), WordFloat(a.args[1]));
}
void setPanning(SoundBase& s, const ACTION& a) {
    s.SetPanning(WordFloat(a.args[0]), WordFloat(a.args[1]), WordFloat(a.args[2]), WordFloat(a.args[3]));
}
void setZeroOneSlot(SoundBase& s, const ACTION& a) {
    s.SetZeroOneSlot(WordInt(a.args[0]), WordFloat(a.args[1]), WordFloat(a.args[2]));
}
void setPanningRateLimited(SoundBase& s, const ACTION& a) {
    s.SetPanningRateLimited(WordByte(a.args[0]) != 0);
}
void setVolumeRateLimited(SoundBase& s, const ACTION& a) {
    s.SetVolumeRateLimited(WordByte(a.args[0]) != 0);
}
void setLowpassEnabled(SoundBase& s, const ACTION& a) {
    s.SetLowpassEnabled(WordByte(a.args[0]) != 0);
}
void setLowpassValue(SoundBase& s, const ACTION& a) {
    s.SetLowpassValue(WordFloat(a.args[0]), WordFloat(a.args[1]));
}
void setDistance(SoundBase& s, const ACTION& a) {
    s.SetDistance(WordFloat(a.args[0]));
}
void setDistanceRate(SoundBase& s, const ACTION& a) {
    s.SetDistanceRate(WordFloat(a.args[0]));
}
void setNarrowing(SoundBase& s, const ACTION& a) {
    s.SetNarrowing(WordFloat(a.args[0]));
}
void setSendVolume(SoundBase& s, const ACTION& a) {
    s.SetSendVolume(WordByte(a.args[0]), WordFloat(a.args[1]), WordByte(a.args[2]) != 0);
}
void fadeSendVolume(SoundBase& s, const ACTION& a) {
    s.FadeSendVolume(WordByte(a.args[0]), WordFloat(a.args[1]), WordFloat(a.args[2]));
}

// 25: the value a sound's "default" switch reads, or an instrument's value.
void setDefaultValue(ACTION& action, float) {
    if (action.GetTarget().GetType() == kHandleInstrument) {
        if (Magi::Instrument* instrument = Magi::InstrumentManager::GetInstrument(action.GetTarget())) {
            instrument->SetValue(WordFloat(action.args[0]));  // only this thread deletes instruments
        }
        return;
    }
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    if (Sound* sound = SoundManager::GetSound(action.GetTarget())) {
        sound->SetSwitchValue(WordFloat(action.args[0]));
    }
}

// 45: play an instrument: a1 and a2 the music it follows; a4 its semitones
// (low 16 bits, signed) and sync type (third byte).
void playInstrument(ACTION& action, float) {
    if (Magi::Instrument* instrument = Magi::InstrumentManager::GetInstrument(action.GetTarget())) {
        VonaHandle music;
        music.Set(action.args[0], action.args[1]);
        const auto semitones = static_cast<int16_t>(action.args[3] & 0xFFFF);
        const int syncType = WordByte(action.args[3] >> 16);
        instrument->Play(music, syncType, semitones, 0.0f);
    }
}

// 46: let an instrument's voice play out.
void stopInstrument(ACTION& action, float) {
    if (Magi::Instrument* instrument = Magi::InstrumentManager::GetInstrument(action.GetTarget())) {
        instrument->Stop();
    }
}

// 41: end a music by one of its end methods.
void endMusic(ACTION& action, float) {
    if (Magi::Music* music = Magi::MusicManager::GetMusic(action.GetTarget())) {
        music->End(WordInt(action.args[0]));  // only this thread deletes musics
    }
}

// The music ACTIONs: each runs on the music its target names, when it lives.
template <void (*Operation)(Magi::Music&, const ACTION&)>
void onMusic(ACTION& action, float) {
    if (Magi::Music* music = Magi::MusicManager::GetMusic(action.GetTarget())) {
        Operation(*music, action);  // only this thread deletes musics
    }
}
// 28: a1 fade-in time, a2 start seconds.
void playMusic(Magi::Music& m, const ACTION& a) {
    m.Play(WordFloat(a.args[0]), WordFloat(a.args[1]));
}
// 34: a1 mode, a2 blend, a3 fade time.
void blendMusicMode(Magi::Music& m, const ACTION& a) {
    m.BlendToMode(WordInt(a.args[0]), WordFloat(a.args[1]), WordFloat(a.args[2]));
}
// 44: a1 and a2 the next music's handle, a3 its section, a4 its mode.
void setNextMusic(Magi::Music& m, const ACTION& a) {
    VonaHandle next;
    next.Set(a.args[0], a.args[1]);
    m.SetNextMusic(next, WordInt(a.args[2]), WordInt(a.args[3]));
}
// 35: a2 section, a4 mode, a1 fade-in time, a3 start seconds.
void playMusicFromSection(Magi::Music& m, const ACTION& a) {
    m.PlayFromSection(WordInt(a.args[1]), WordInt(a.args[3]), WordFloat(a.args[0]), WordFloat(a.args[2]));
}
// 36: a1 timing, a2 section, a3 mode, a4 fade-in time.
void playMusicFromTiming(Magi::Music& m, const ACTION& a) {
    m.PlayFrom(Magi::Timing::FromWord(a.args[0]), WordFloat(a.args[3]), WordInt(a.args[1]), WordInt(a.args[2]));
}
// 29: a1 section.
void setMusicNextSection(Magi::Music& m, const ACTION& a) {
    m.SetNextSection(WordInt(a.args[0]));
}
// 30: a1 granular pitch shift on or off.
void setMusicPitchShift(Magi::Music& m, const ACTION& a) {
    m.SetPitchShiftEnabled(WordByte(a.args[0]) != 0);
}
// 31: a1 tempo factor, a2 fade time.
void fadeMusicTempo(Magi::Music& m, const ACTION& a) {
    m.SetTempoFactor(WordFloat(a.args[0]), WordFloat(a.args[1]));
}
// 32: a1 layer, a2 volume, a3 fade time.
void setMusicLayerVolume(Magi::Music& m, const ACTION& a) {
    m.SetLayerVolume(WordInt(a.args[0]), WordFloat(a.args[1]), WordFloat(a.args[2]));
}
// 33: a1 mode.
void setMusicMode(Magi::Music& m, const ACTION& a) {
    m.SetMode(WordInt(a.args[0]));
}
// 37: a1 section, a2 timing.
void jumpMusicToTiming(Magi::Music& m, const ACTION& a) {
    m.JumpToTiming(WordInt(a.args[0]), Magi::Timing::FromWord(a.args[1]));
}
// 38: a1 section, a2 timing, a3 offset, a4 fade time, a5 use transition sound.
void setMusicNextSectionAndTiming(Magi::Music& m, const ACTION& a) {
    m.SetNextSectionAndTiming(WordInt(a.args[0]), Magi::Timing::FromWord(a.args[1]), WordFloat(a.args[2]),
                              WordFloat(a.args[3]), WordByte(a.args[4]) != 0);
}
// 39: a1 section, a2 crossfade time.
void syncMusicTo(Magi::Music& m, const ACTION& a) {
    m.SyncTo(WordInt(a.args[0]), WordFloat(a.args[1]));
}
// 42: a1 sync type, a2 value.
void addMusicTimingCallback(Magi::Music& m, const ACTION& a) {
    m.AddTimingCallback(WordInt(a.args[0]), WordInt(a.args[1]));
}
// 43: a1 callback id.
void removeMusicTimingCallback(Magi::Music& m, const ACTION& a) {
    m.RemoveTimingCallback(WordInt(a.args[0]));
}
// 40: a1 start method.
void startMusic(Magi::Music& m, const ACTION& a) {
    m.Start(WordInt(a.args[0]));
}

// 53 and 54: every sound paused or resumed, then the output.
void pauseAll(ACTION&, float) {
    SoundManager::PauseAll(0.0f);
    Core::SuspendOutput();
}

void resumeAll(ACTION&, float) {
    SoundManager::ResumeAll(0.0f);
    Core::ResumeOutput();
}

// 9: stop every sound, music and instrument of a bank.
void stopBankSounds(ACTION& action, float) {
    Bank* bank;
    {
        platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
        bank = BankManager::GetBank(action.GetTarget());
    }
    // Only this thread destroys banks: the bank outlives the call without
    // the lock, which must not be held while sounds reach their sequences.
    if (bank != nullptr) {
        bank->StopAll(WordFloat(action.args[0]));
    }
}

// 47: a bus effect's parameter (word 0 bus, word 1 effect slot).
void setBusEffectParameter(ACTION& action, float) {
    if (BusGraph* graph = BusGraph::GetInstance()) {
        graph->SetBusEffectParameter(WordInt(action.target[0]), WordInt(action.target[1]), action.args[0],
                                     WordFloat(action.args[1]), WordFloat(action.args[2]));
    }
}

// 49: an effect preset pack (word 0 its number, word 1 the fade).
void setEffectPreset(ACTION& action, float) {
    if (BusGraph* graph = BusGraph::GetInstance()) {
        graph->SetEffectPreset(WordInt(action.target[0]), WordFloat(action.target[1]));
    }
}

// 51: set an external parameter by name, then give the name buffer back.
void setExternalParameterByName(ACTION& action, float) {
    if (action.name != nullptr) {
        SetExternalParameterValue(action.name, WordFloat(action.target[1]));
    }
    NameBuffer::Release(action.name);
    action.name = nullptr;
}

// 52: run the configuration event of that name, then give the buffer back.
void runEventByName(ACTION& action, float) {
    if (action.name != nullptr) {
        EventManager::StartEvent(action.name);
    }
    NameBuffer::Release(action.name);
    action.name = nullptr;
}

// Indexed by command type. A null entry is a command whose target objects
// (buses) are not part of the engine yet: its record is
// taken and given back without effect.
constexpr Handler kHandlers[kActionTypeCount] = {
    categoryStop,                          // 0
    categoryPause,                         // 1
    categoryResume,                        // 2
    categoryLayerVolume,                   // 3
    categoryFirstParam,                    // 4
    masterVolume,                          // 5
    masterSecondParam,                     // 6
    categoryFlagsA,                        // 7
    categoryFlagsB,                        // 8
    stopBankSounds,                        // 9
    playSound,                             // 10
    onSoundObject<stop>,                   // 11
    onSoundObject<pause>,                  // 12
    onSoundObject<resume>,                 // 13
    onSoundObject<setVolume>,              // 14
    onSoundObject<setPitch>,               // 15
    onSoundObject<setPanning>,             // 16
    onSoundObject<setZeroOneSlot>,         // 17
    onSoundObject<setPanningRateLimited>,  // 18
    onSoundObject<setVolumeRateLimited>,   // 19
    onSoundObject<setLowpassEnabled>,      // 20
    onSoundObject<setLowpassValue>,        // 21
    onSoundObject<setDistance>,            // 22
    onSoundObject<setDistanceRate>,        // 23
    onSoundObject<setNarrowing>,           // 24
    setDefaultValue,                       // 25
    onSoundObject<setSendVolume>,          // 26
    onSoundObject<fadeSendVolume>,         // 27
    onMusic<playMusic>,                    // 28
    onMusic<setMusicNextSection>,          // 29
    onMusic<setMusicPitchShift>,           // 30
    onMusic<fadeMusicTempo>,               // 31
    onMusic<setMusicLayerVolume>,          // 32
    onMusic<setMusicMode>,                 // 33
    onMusic<blendMusicMode>,               // 34
    onMusic<playMusicFromSection>,         // 35
    onMusic<playMusicFromTiming>,          // 36
    onMusic<jumpMusicToTiming>,            // 37
    onMusic<setMusicNextSectionAndTiming>, // 38
    onMusic<syncMusicTo>,                  // 39
    onMusic<startMusic>, endMusic,         // 40-41
    onMusic<addMusicTimingCallback>,       // 42
    onMusic<removeMusicTimingCallback>,    // 43
    onMusic<setNextMusic>,                 // 44
    playInstrument,                        // 45
    stopInstrument,                        // 46
    setBusEffectParameter,                                                                        // 47
    nullptr,                                                                                      // 48
    setEffectPreset,                                                                              // 49
    nullptr,                                                                                      // 50
    setExternalParameterByName,                                                                   // 51
    runEventByName,                                                                               // 52
    pauseAll,                                                                                     // 53
    resumeAll,                                                                                    // 54
};

}  // namespace

void ExecuteAction(ACTION& action, float elapsed) {
    if (action.type < 0 || action.type >= kActionTypeCount) {
        return;
    }
    if (Handler handler = kHandlers[action.type]) {
        handler(action, elapsed);
    }
}

}  // namespace TAVO::Sd::Driver
