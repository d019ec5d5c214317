// A stand-in sound engine for the game-side sound control: it keeps banks
// and sounds as plain records, remembers every call that names a live
// object, and destroys banks only when the test runs an update pass (as
// the engine's update thread would).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sound/engine/AudioSettings.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/Bank.h"
#include "sound/game/SoundEngine.h"

namespace soundtest {

// Keeps all its state in maps keyed by a handle's 64-bit value. Constructing one makes it the
// current sound engine and destroying it puts the former one back, so instances have to nest.
// Calls that stop a sound or ask a bank to go only mark the records; runUpdate erases a marked
// bank, together with its sounds, once none of them is playing. Until a test runs that pass, an
// ended sound can still be looked up.
class FakeSoundEngine : public SoundEngine {
public:
    using VonaHandle = TAVO::Sd::VonaHandle;

    // value carries the offset for play, the pitch for setPitch and the volume for setVolume; for
    // the other operations it stays 0.
    struct Call {
        std::string op;
        VonaHandle handle;
        float value = 0.0f;
    };
    struct Bank {
        std::vector<uint8_t> bytes;  // the bytes as handed over
        uint8_t* data = nullptr;
        TAVO::Sd::Driver::BankCallback* callback = nullptr;
        void* userData = nullptr;
        // Set by destroyBank or destroy. From then on createSound refuses the bank, and runUpdate
        // may erase it.
        bool finishing = false;
    };
    struct Sound {
        VonaHandle bank;
        int state = 1;  // 0 ended, 1 playing
        // Nothing in this class advances it: a test sets the time getPlayTime is to report.
        float playTime = 0.0f;
        float volume = -1.0f;
        float pitch = -1.0f;
    };

    FakeSoundEngine() { previous_ = setSoundEngine(this); }
    ~FakeSoundEngine() override { setSoundEngine(previous_); }
    // A copy would hold the same previous_, and its destructor would put the older engine back
    // while the first fake is still in use.
    FakeSoundEngine(const FakeSoundEngine&) = delete;
    FakeSoundEngine& operator=(const FakeSoundEngine&) = delete;

    int create(const TAVO::Sd::AudioSettings& s) override {
        settings = s;
        config.assign(s.configData, s.configData + s.configSize);
        ++createCount;
        // The settings are kept and the call counted even when it is refused.
        return refuseCreate ? -1 : 0;
    }
    int destroy() override {
        ++destroyCount;
        for (auto& [key, bank] : banks) bank.finishing = true;
        // Ending every sound first brings each bank's reference count to 0, so the single pass
        // below erases all banks and runs their callbacks before destroy returns.
        for (auto& [key, sound] : sounds) sound.state = 0;
        runUpdate();
        return 0;
    }
    int loadBank(VonaHandle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                 void* userData) override {
        // Cleared before any refusal, so a failed load does not leave an old handle in the
        // caller's variable.
        out->Clear();
        ++bankOffers;
        if (refuseBanks) return -1;
        *out = VonaHandle::Make(TAVO::Sd::kHandleBank, 0, ++serial_);
        Bank& bank = banks[out->ToU64()];
        bank.bytes.assign(data, data + size);
        bank.data = data;
        bank.callback = callback;
        bank.userData = userData;
        record("loadBank", *out);
        return 0;
    }
    int getBankRefCount(const VonaHandle& h) override {
        int count = 0;
        // Each comparison adds 0 or 1: two playing sounds and one ended sound of the bank give 2.
        for (auto& [key, sound] : sounds) count += sound.bank == h && sound.state != 0;
        return count;
    }
    int destroyBank(const VonaHandle& h, bool) override {
        // Counted before the lookup, so requests for a bank already gone count too. Three calls on
        // one live bank raise this by 3 but leave a single destroyBank record, and all three
        // return 0.
        ++destroyRequests;
        Bank* bank = bankOf(h);
        if (bank == nullptr) return 0;
        if (!bank->finishing) record("destroyBank", h);
        bank->finishing = true;
        return 0;
    }
    // The fade time is ignored: the bank's sounds end at once, while the bank itself stays loaded.
    // An unknown bank gives -1 and leaves no record.
    int stopBankSounds(const VonaHandle& h, float) override {
        if (bankOf(h) == nullptr) return -1;
        record("stopBankSounds", h);
        for (auto& [key, sound] : sounds) {
            if (sound.bank == h) sound.state = 0;
        }
        return 0;
    }
    int createSound(const VonaHandle& h, VonaHandle* out, int index) override {
        out->Clear();
        Bank* bank = bankOf(h);
        if (bank == nullptr || bank->finishing) return -1;
        *out = VonaHandle::Make(TAVO::Sd::kHandleSound, index, ++serial_);
        // A new sound starts in state 1, before any play call, and so holds its bank from the
        // moment it is created.
        sounds[out->ToU64()].bank = h;
        return 0;
    }
    // Only logs the offset; the state is left alone, so playing a stopped sound does not bring it
    // back.
    int play(const VonaHandle& h, float, float offset, int) override { return soundCall("play", h, offset); }
    int stop(const VonaHandle& h, float, int) override {
        if (Sound* sound = soundOf(h)) sound->state = 0;
        return soundCall("stop", h, 0.0f);
    }
    int pause(const VonaHandle& h, float, int) override { return soundCall("pause", h, 0.0f); }
    int setPitch(const VonaHandle& h, float pitch, float) override {
        if (Sound* sound = soundOf(h)) sound->pitch = pitch;
        return soundCall("setPitch", h, pitch);
    }
    int setVolume(const VonaHandle& h, float volume, float, int) override {
        if (Sound* sound = soundOf(h)) sound->volume = volume;
        return soundCall("setVolume", h, volume);
    }
    int getState(const VonaHandle& h) override {
        const Sound* sound = soundOf(h);
        return sound != nullptr ? sound->state : 0;
    }
    int getPlayTime(const VonaHandle& h, float* seconds) override {
        *seconds = 0.0f;
        const Sound* sound = soundOf(h);
        if (sound == nullptr) return -1;
        *seconds = sound->playTime;
        return 0;
    }

    // The update thread's pass: banks asked to go whose sounds have ended
    // are destroyed, their callbacks told.
    void runUpdate() {
        for (auto it = banks.begin(); it != banks.end();) {
            const VonaHandle handle = handleOf(it->first, TAVO::Sd::kHandleBank);
            if (!it->second.finishing || getBankRefCount(handle) > 0) {
                ++it;
                continue;
            }
            // Copied out because the callback and its user data are needed after the map entry is
            // gone.
            Bank bank = it->second;
            it = banks.erase(it);
            for (auto s = sounds.begin(); s != sounds.end();) s = s->second.bank == handle ? sounds.erase(s) : ++s;
            // Told last, when neither the bank nor its sounds can be found any more.
            if (bank.callback != nullptr) bank.callback->OnDestroy(bank.userData);
        }
    }
    // Lets a test end a sound as if it ran out by itself: unlike stop, this leaves no entry in
    // calls.
    void endSound(const VonaHandle& h) {
        if (Sound* sound = soundOf(h)) sound->state = 0;
    }
    // The pointer stays good while other sounds come and go, until this entry itself is erased.
    Sound* soundOf(const VonaHandle& h) {
        auto it = sounds.find(h.ToU64());
        return it != sounds.end() ? &it->second : nullptr;
    }
    Bank* bankOf(const VonaHandle& h) {
        auto it = banks.find(h.ToU64());
        return it != banks.end() ? &it->second : nullptr;
    }
    // The operations called, in order, optionally only those named op.
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const Call& call : calls) out.push_back(call.op);
        return out;
    }
    int count(const std::string& op) const {
        int n = 0;
        for (const Call& call : calls) n += call.op == op;
        return n;
    }
    std::vector<Call> callsOf(const std::string& op) const {
        std::vector<Call> out;
        for (const Call& call : calls) {
            if (call.op == op) out.push_back(call);
        }
        return out;
    }

    TAVO::Sd::AudioSettings settings;
    std::vector<uint8_t> config;
    int createCount = 0;
    int destroyCount = 0;
    bool refuseCreate = false;
    bool refuseBanks = false;
    int bankOffers = 0;  // loadBank calls, refused ones included
    int destroyRequests = 0;  // destroyBank calls, repeated ones included (calls records only the first)
    std::map<uint64_t, Bank> banks;
    std::map<uint64_t, Sound> sounds;
    std::vector<Call> calls;

private:
    static VonaHandle handleOf(uint64_t key, int) {
        VonaHandle h;
        // The low 32 bits go first, then the high ones: key 0x0000000200000001 becomes Set(1, 2).
        h.Set(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32));
        return h;
    }
    void record(const char* op, const VonaHandle& h, float value = 0.0f) { calls.push_back({op, h, value}); }
    // The engine refuses empty handles; a stale sound handle is still queued.
    int soundCall(const char* op, const VonaHandle& h, float value) {
        // As an int this is negative, -2113929216, so it reads as a failure; the call is not
        // recorded.
        if (h.IsEmpty()) return static_cast<int>(0x82000000u);
        record(op, h, value);
        return 0;
    }

    SoundEngine* previous_ = nullptr;
    // Raised before each use and shared by banks and sounds: the first object gets 1, and a later
    // one does not repeat an earlier serial.
    uint32_t serial_ = 0;
};

}  // namespace soundtest
