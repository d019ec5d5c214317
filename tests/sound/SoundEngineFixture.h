// The sound, sequence and track managers and the categories set up without
// the update thread, a recording voice layer in place of real voices, and
// banks built in code. Passes are run with chosen elapsed times.
#pragma once

#include "sound/engine/EngineConfig.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/Track.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/Category.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundBankWriter.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace soundtest {

using namespace TAVO::Sd;
using soundfixture::ByteVector;

// Material records 0 to count - 1, each a short stretch of silent PCM.
inline std::vector<ByteVector> SilentMaterials(int count) {
    std::vector<ByteVector> records;
    for (int i = 0; i < count; ++i) {
        soundfixture::MaterialSpec material;
        // The number equals the position in the table, and FakeVoiceLayer keeps it in
        // Voice::material, so a test can tell which material a voice was made from.
        material.number = i;
        material.data = ByteVector(64, 0);
        records.push_back(soundfixture::MaterialRecord(material));
    }
    return records;
}

// Voices that only remember what was asked of them.
class FakeVoiceLayer : public Driver::VoiceLayer {
public:
    // Values starting at -1 show that a setter has not been called yet. The call counters tell a
    // repeated call with the same value from no call at all.
    struct Voice {
        // An ended voice keeps its record with alive false, so a test can still read what was
        // asked of it.
        bool alive = true;
        bool playing = false;
        bool paused = false;
        bool stopped = false;
        int material = -1;
        int bankNumber = -1;
        float startTime = 0.0f;
        float volume = -1.0f;
        float pitch = -1.0f;
        float panning[5] = {};
        int panningCalls = 0;
        int volumeCalls = 0;
        bool lowpassOn = false;
        bool pitchShiftOn = false;
        int pitchShiftCalls = 0;
        float granularPitch = 0.0f;
        float grainRate = 0.0f;
        int granularCalls = 0;
        float lowpass = -1.0f;
        float mainLevel = -1.0f;
        float aux[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        float send[4] = {-1.0f, -1.0f, -1.0f, -1.0f};  // by output index
        VonaHandle track;
        int loop = -1;           // -1 never set
        // Fixed when the voice is made; SetLoop changes loop instead, and IsLooping needs both.
        bool materialLoops = false;
        int32_t startDelay = -1;  // -1 never set
        double position = 0.0;   // the test moves it
    };

    int CreateVoice(VonaHandle* out, const VonaHandle& track, Driver::Bank* bank,
                    const AudioBinaryFile::Material& material, float startTime) override {
        out->Clear();
        // order does not shrink when voices end, so refuseFrom counts every voice ever made: with
        // refuseFrom at 2 the first two succeed and the third is refused, even if both earlier
        // ones have ended. A refused voice leaves the handle cleared and adds no record.
        if (refuse || material.IsNull() || (refuseFrom >= 0 && static_cast<int>(order.size()) >= refuseFrom)) {
            return -1;
        }
        *out = VonaHandle::Make(kHandleVoice, static_cast<int>(voices.size()), ++serial);
        Voice& voice = voices[Key(*out)];
        voice.material = material.GetNumber();
        voice.materialLoops = material.IsLooping();
        voice.bankNumber = bank->GetBankNumber();
        voice.startTime = startTime;
        voice.track = track;
        order.push_back(*out);
        return 0;
    }
    // Finding the record is not enough, since ended voices stay in the map.
    bool Exists(const VonaHandle& h) override { return Find(h) != nullptr && Find(h)->alive; }
    int Play(const VonaHandle& h) override {
        // Fails before touching the voice, which stays alive and not playing.
        if (refusePlay) {
            return -1;
        }
        return Act(h, [](Voice& v) { v.playing = true; });
    }
    int Stop(const VonaHandle& h) override {
        return Act(h, [&](Voice& v) {
            v.stopped = true;
            // With endOnStop off, the voice stays alive after the stop: Exists is still true while
            // IsPlaying is already false, until EndAll ends it.
            v.alive = !endOnStop;
        });
    }
    // Changes paused alone; playing stays as it was, so IsPlaying still says true for a paused
    // voice.
    int Pause(const VonaHandle& h) override { return Act(h, [](Voice& v) { v.paused = true; }); }
    int Resume(const VonaHandle& h) override { return Act(h, [](Voice& v) { v.paused = false; }); }
    int SetVolume(const VonaHandle& h, float value) override {
        return Act(h, [&](Voice& v) {
            v.volume = value;
            ++v.volumeCalls;
        });
    }
    int SetPitch(const VonaHandle& h, float value) override { return Act(h, [&](Voice& v) { v.pitch = value; }); }
    int SetPanning(const VonaHandle& h, const float (&values)[5]) override {
        return Act(h, [&](Voice& v) {
            for (int i = 0; i < 5; ++i) {
                v.panning[i] = values[i];
            }
            ++v.panningCalls;
        });
    }
    int SetLowpassEnabled(const VonaHandle& h, bool on) override { return Act(h, [&](Voice& v) { v.lowpassOn = on; }); }
    int SetPitchShiftEnabled(const VonaHandle& h, bool on) override {
        return Act(h, [&](Voice& v) {
            v.pitchShiftOn = on;
            ++v.pitchShiftCalls;
        });
    }
    int SetGranularPitch(const VonaHandle& h, float pitch, float rate) override {
        return Act(h, [&](Voice& v) {
            v.granularPitch = pitch;
            v.grainRate = rate;
            ++v.granularCalls;
        });
    }
    int SetLowpassValue(const VonaHandle& h, float value) override {
        return Act(h, [&](Voice& v) { v.lowpass = value; });
    }
    int SetMainOutputLevel(const VonaHandle& h, float level) override {
        return Act(h, [&](Voice& v) { v.mainLevel = level; });
    }
    int SetAuxSendLevel(const VonaHandle& h, int i, float level) override {
        // The mask keeps the index within the four slots: index 5 lands in slot 1.
        return Act(h, [&](Voice& v) { v.aux[i & 3] = level; });
    }
    // The parameter values are dropped, but the result still tells a live voice (0) from an ended
    // or unknown one (-1).
    int SetEffectParameter(const VonaHandle& h, int, int, float) override { return Act(h, [](Voice&) {}); }
    int SetLoop(const VonaHandle& h, bool on) override { return Act(h, [&](Voice& v) { v.loop = on ? 1 : 0; }); }
    int SetSendLevel(const VonaHandle& h, int output, float level, bool relative) override {
        return Act(h, [&](Voice& v) {
            // A relative level is scaled by the volume at the time of the call: 0.5 on a voice at
            // 0.8 is stored as 0.4. A later SetVolume does not rescale it, and SetVolume has to
            // come first, as volume is -1 until then.
            v.send[output & 3] = relative ? level * v.volume : level;
        });
    }
    int SetStartDelay(const VonaHandle& h, int32_t samples) override {
        return Act(h, [&](Voice& v) {
            v.startDelay = samples;
            if (delayedPositions) {
                // A delay of 480 samples makes the position read -480, and it stays there until
                // the test changes it.
                v.position = -static_cast<double>(samples);
            }
        });
    }
    double GetPlayPosition(const VonaHandle& h) override { return Exists(h) ? Find(h)->position : 0.0; }
    bool IsPlaying(const VonaHandle& h) override { return Exists(h) && Find(h)->playing && !Find(h)->stopped; }
    // A voice loops when its material does, until its loop is switched off.
    bool IsLooping(const VonaHandle& h) override { return Exists(h) && Find(h)->materialLoops && Find(h)->loop != 0; }

    // Finds ended voices as well, and gives null for a handle not made here. Map entries do not
    // move, so the pointer outlives the creation of further voices.
    Voice* Find(const VonaHandle& h) {
        auto it = voices.find(Key(h));
        return it == voices.end() ? nullptr : &it->second;
    }
    // The voice made n-th (0 first).
    Voice& Nth(size_t n) { return *Find(order.at(n)); }
    int AliveCount() const {
        int count = 0;
        for (const auto& entry : voices) {
            count += entry.second.alive ? 1 : 0;
        }
        return count;
    }
    // Every live voice runs out of data.
    void EndAll() {
        // stopped is left alone, so a test can tell a voice that ran out from one that was told to
        // stop.
        for (auto& entry : voices) {
            entry.second.alive = false;
        }
    }

    std::map<uint64_t, Voice> voices;
    std::vector<VonaHandle> order;
    bool refuse = false;
    int refuseFrom = -1;  // refuse every voice once this many were made
    bool endOnStop = true;
    bool refusePlay = false;
    // A voice reads minus its start delay until the test moves it, as a
    // real voice does while it waits.
    bool delayedPositions = true;

private:
    static uint64_t Key(const VonaHandle& h) { return h.ToU64(); }
    template <class F>
    int Act(const VonaHandle& h, F f) {
        Voice* voice = Find(h);
        // The gate for all the setters: on an unknown or ended voice f does not run and the result
        // is -1, so the record of an ended voice stays as it was at its end.
        if (voice == nullptr || !voice->alive) {
            return -1;
        }
        f(*voice);
        return 0;
    }
    uint32_t serial = 0;
};

// A sound bank put together record by record.
struct BankSpec {
    int bankNumber = 1;
    int flags = 0;
    // Sounds are kept as specs and encoded by Build, so a test can still edit them; sequences and
    // tracks are added as finished records.
    std::vector<soundfixture::SoundSpec> sounds;
    std::vector<ByteVector> sequences;
    std::vector<ByteVector> tracks;
    // Build makes materials 0 to materials - 1; a track record naming a higher number needs this
    // raised.
    int materials = 2;

    ByteVector Build() const {
        std::vector<ByteVector> soundRecords;
        for (const auto& spec : sounds) {
            soundRecords.push_back(soundfixture::SoundRecord(spec));
        }
        const std::vector<ByteVector> materialRecords = SilentMaterials(materials);
        soundfixture::BankHeader header;
        header.bankNumber = bankNumber;
        header.flags = flags;
        // Chunk names are four characters long, so the three-letter ones carry a trailing space.
        return soundfixture::BankFile(header, {{"snd ", soundfixture::TableChunk(soundRecords)},
                                               {"seq ", soundfixture::TableChunk(sequences)},
                                               {"trk ", soundfixture::TableChunk(tracks)},
                                               {"mtrl", soundfixture::TableChunk(materialRecords)}});
    }
};

// Command helpers (sequence commands).
inline ByteVector KeyOn(int track) {
    // The second argument of Command is the whole length in bytes, and fields are placed by their
    // offset from the command's start, the first at 4. A length that does not match the fields
    // would put the next command at the wrong place.
    return soundfixture::Command(Driver::Sequence::kKeyOn, 16).U32(4, static_cast<uint32_t>(track));
}
inline ByteVector KeyOff() {
    return soundfixture::Command(Driver::Sequence::kKeyOff, 4);
}
inline ByteVector Wait(uint32_t ms) {
    return soundfixture::Command(Driver::Sequence::kWait, 8).U32(4, ms);
}
inline ByteVector RandomWait(uint32_t maximum, uint32_t minimum) {
    // The maximum comes first, in the argument list and in the record: RandomWait(300, 100) stores
    // 300 at offset 4 and 100 at offset 8.
    return soundfixture::Command(Driver::Sequence::kRandomWait, 12).U32(4, maximum).U32(8, minimum);
}
inline ByteVector LoopStart(unsigned maximum, unsigned minimum) {
    // Maximum first here too, but as two 16-bit fields, so neither count may exceed 65,535.
    return soundfixture::Command(Driver::Sequence::kLoopStart, 8).U16(4, maximum).U16(6, minimum);
}
inline ByteVector LoopEnd() {
    return soundfixture::Command(Driver::Sequence::kLoopEnd, 4);
}
inline ByteVector End() {
    return soundfixture::Command(Driver::Sequence::kEnd, 4);
}
inline ByteVector WaitForValue(const std::string& name, int mode, float threshold) {
    // The name starts at byte 20 of 48, which leaves 28 bytes for it.
    return soundfixture::Command(Driver::Sequence::kWaitForValue, 48)
        .U8(4, 1)
        .U8(5, 20)
        .U8(8, static_cast<unsigned>(mode))
        .F32(12, threshold)
        .Text(20, name);
}

// The numbers of the sequences the sound of handle is playing, in order
// (none when there is no such sound).
inline std::vector<int> PlayingSequences(const VonaHandle& handle) {
    std::vector<int> numbers;
    Driver::Sound* sound = Driver::SoundManager::GetSound(handle);
    if (sound == nullptr) {
        return numbers;
    }
    // Held over the whole walk, so that a sequence found by its handle is not taken away by
    // another thread before its number is read.
    platform::thread::ScopedCriticalSection guard(Driver::SequenceManager::GetLock());
    for (int i = 0; i < sound->GetSequenceCount(); ++i) {
        // A handle whose sequence is gone is skipped, so the list can be shorter than
        // GetSequenceCount.
        if (Driver::Sequence* sequence = Driver::SequenceManager::GetSequence(sound->GetSequence(i))) {
            numbers.push_back(sequence->GetData().GetNumber());
        }
    }
    return numbers;
}

// A bank of one plain sound per entry of priorities, each in category 0
// (or categories[i]) with one sequence keying track 0 for ever.
inline BankSpec HoldingBank(const std::vector<int>& priorities, const std::vector<int>& categories = {}) {
    BankSpec spec;
    spec.sequences.push_back(soundfixture::SequenceRecord(0, soundfixture::Concat({KeyOn(0), End()})));
    // The track names its material by bank number, here 1, the default of BankSpec. A test that
    // changes spec.bankNumber afterwards has to replace this record as well.
    spec.tracks.push_back(soundfixture::TrackRecord(1, 0, 1, End()));
    for (size_t i = 0; i < priorities.size(); ++i) {
        soundfixture::SoundSpec sound;
        sound.number = static_cast<int>(i);
        sound.priority = priorities[i];
        // Missing categories fall back to 0: HoldingBank({5, 9}, {1}) puts sound 0 with priority 5
        // in category 1 and sound 1 with priority 9 in category 0.
        sound.category = i < categories.size() ? categories[i] : 0;
        sound.sequences = {0};
        spec.sounds.push_back(sound);
    }
    return spec;
}

// A test calls StartEngine itself, after filling extraConfigChunks_ if it needs more chunks, then
// loads banks, creates or plays sounds, and moves time on with Pass. Between passes no manager is
// updated, so a test can look at voices_ and at the sounds at an exact point.
class SoundEngineTest : public ::testing::Test {
protected:
    // Categories by member setting; the sound capacity follows from them.
    void StartEngine(const std::vector<int>& categories = {8}, int materialTrackLimit = 16) {
        // Installed before the engine is set up, so that its allocations go through the counting
        // hooks and TearDown can expect none to be left.
        Memory::SetHooks(Hooks::Malloc, Hooks::Free);
        Hooks::Reset();
        config_ = soundfixture::MinimalConfig(categories, extraConfigChunks_);
        // An ASSERT that fails leaves StartEngine only, not the test that called it; started_ then
        // stays false.
        ASSERT_EQ(Driver::LoadConfig(config_.data(), config_.size()), 0);
        // The categories are built from the loaded configuration, so LoadConfig has to come first.
        ASSERT_EQ(Driver::Category::InitializeAll(Driver::GetConfigFile()), 0);
        ASSERT_EQ(Driver::BankManager::Initialize(32, 1), 0);
        // With a total category capacity of 8, n is 40: room for 40 sounds, 80 sequences and 80
        // tracks.
        const int n = Driver::GetConfigFile().GetTotalCategoryCapacity() + 32;
        ASSERT_EQ(Driver::SoundManager::Initialize(n), 0);
        ASSERT_EQ(Driver::SequenceManager::Initialize(2 * n), 0);
        ASSERT_EQ(Driver::TrackManager::Initialize(2 * n, materialTrackLimit), 0);
        Driver::VoiceLayer::Install(&voices_);
        // A fixed seed makes random choices come out the same on each run.
        Random::Engine().Seed(1234);
        started_ = true;
    }

    void TearDown() override {
        if (!started_) {
            return;
        }
        // Taken down in the reverse of StartEngine's order: the voice layer first, the
        // configuration last. A manager added to StartEngine needs its place here too.
        Driver::VoiceLayer::Install(nullptr);
        Driver::TrackManager::Finalize();
        Driver::SequenceManager::Finalize();
        Driver::SoundManager::Finalize();
        Driver::BankManager::Finalize();
        Driver::Category::FinalizeAll();
        Driver::UnloadConfig();
        // Checked after the last finalizer, since anything still held by a manager would count as
        // live.
        EXPECT_EQ(Hooks::live.load(), 0);
    }

    VonaHandle LoadBank(const BankSpec& spec) {
        // The engine is given a bare pointer to these bytes. Owning them in banks_ keeps them at
        // one address until the test object goes, however many banks are loaded later.
        banks_.push_back(std::make_unique<ByteVector>(spec.Build()));
        VonaHandle handle;
        // Does not end the test: after a failed load the handle is returned as the engine left it.
        EXPECT_EQ(Driver::BankManager::LoadSoundBank(&handle, banks_.back()->data(), banks_.back()->size(), nullptr,
                                                     nullptr),
                  0);
        return handle;
    }

    VonaHandle Create(const VonaHandle& bank, int index, int userValue2 = 0) {
        // Held from the lookup until the sound is made, so that the bank cannot be destroyed in
        // between.
        platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
        Driver::Bank* b = Driver::BankManager::GetBank(bank);
        VonaHandle out;
        // For an unknown bank the default handle is returned, and no failure is reported.
        if (b != nullptr) {
            b->CreateSound(&out, index, nullptr, 0, userValue2);
        }
        return out;
    }

    static Driver::Sound* Get(const VonaHandle& handle) { return Driver::SoundManager::GetSound(handle); }

    // Creates and plays; the sound's handle.
    VonaHandle Play(const VonaHandle& bank, int index, float fade = 0.0f, float offset = 0.0f) {
        const VonaHandle handle = Create(bank, index);
        // When no sound was made there is nothing to play, and the caller gets the handle Create
        // returned; a test that depends on the sound has to check it.
        if (Driver::Sound* sound = Get(handle)) {
            sound->Play(fade, offset, -1);
        }
        return handle;
    }

    // One engine pass after the commands, in the engine's order.
    static void Pass(float elapsed) {
        Driver::Category::UpdateAll(elapsed);
        Driver::BankManager::Update(elapsed);
        Driver::SoundManager::Update(elapsed);
        Driver::SequenceManager::Update(elapsed);
        Driver::TrackManager::Update(elapsed);
    }
    // Hands on the time in equal steps: Passes(4, 0.25f) is four updates of 0.25, not one of 1.0.
    static void Passes(int count, float elapsed) {
        for (int i = 0; i < count; ++i) {
            Pass(elapsed);
        }
    }

    // The public state of a handle: 0 gone, else the sound's GetState.
    static int StateOf(const VonaHandle& handle) {
        const Driver::Sound* sound = Get(handle);
        // A handle without a sound gives -1; otherwise the value is the sound's GetPlayState.
        return sound == nullptr ? -1 : sound->GetPlayState();
    }

    FakeVoiceLayer voices_;
    ByteVector config_;
    // Chunks a test adds to the engine's configuration before it starts.
    std::vector<soundfixture::Chunk> extraConfigChunks_;
    std::vector<std::unique_ptr<ByteVector>> banks_;
    bool started_ = false;
};

}  // namespace soundtest
