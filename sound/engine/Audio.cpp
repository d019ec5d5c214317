#include "sound/engine/Audio.h"

#include "platform/SteadyClock.h"
#include "platform/Thread.h"
#include "sound/engine/ActionQueue.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/DelegateThread.h"
#include "sound/engine/EngineConfig.h"
#include "sound/engine/EngineCapacity.h"
#include "sound/engine/Log.h"
#include "sound/engine/support/NameBuffer.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/Timer.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/UpdateThread.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/ExternalParameters.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/voice/VoiceManager.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/EventManager.h"
#include "sound/engine/objects/MacroManager.h"
#include "sound/engine/objects/SoundMacros.h"
#include "sound/engine/objects/Bank.h"
#include "sound/mixer/Category.h"
#include "sound/engine/objects/Sound.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace TAVO::Sd {
namespace {

// How long the shutdown waits for everything to go. What plays has been
// cut well before it; only something that never lets go (a reference
// never given back) is still there when it is up.
constexpr int kDrainLimitMs = 2000;
static_assert(Audio::kShutdownTailSeconds * 1000 < kDrainLimitMs, "what plays is cut before the wait ends");

std::atomic<bool> gCreated{false};
std::atomic<int> gSuspendCount{0};
int gVoiceCapacity = 0;
int gSoundCapacity = 0;

// What a started engine holds, in order of start; undone in reverse.
enum StartStep {
    kStepNone,
    kStepConfig,
    kStepActions,
    kStepEvents,
    kStepCategories,
    kStepBanks,
    kStepMixer,
    kStepSounds,
    kStepSequences,
    kStepTracks,
    kStepVoices,
    kStepDelegate,
    kStepMusics,
    kStepInstruments,
    kStepUpdate
};

void undoSteps(StartStep reached) {
    if (reached >= kStepUpdate) {
        Driver::UpdateThread::Stop();
    }
    if (reached >= kStepInstruments) {
        Magi::InstrumentManager::Finalize();
    }
    if (reached >= kStepMusics) {
        Magi::MusicManager::Finalize();
    }
    if (reached >= kStepDelegate) {
        DelegateThread::Stop();
    }
    if (reached >= kStepVoices) {
        Driver::VoiceManager::Finalize();
    }
    if (reached >= kStepTracks) {
        Driver::TrackManager::Finalize();
    }
    if (reached >= kStepSequences) {
        Driver::SequenceManager::Finalize();
    }
    if (reached >= kStepSounds) {
        Driver::SoundManager::Finalize();
    }
    if (reached >= kStepMixer) {
        Driver::BusGraph::DestroyInstance();  // stops the core, then deletes buses and effects
    }
    if (reached >= kStepBanks) {
        Driver::BankManager::Finalize();
    }
    if (reached >= kStepCategories) {
        Driver::Category::FinalizeAll();
    }
    if (reached >= kStepEvents) {
        Driver::EventManager::Finalize();
        Driver::InstallSoundMacroRunner(nullptr);
        Driver::MacroManager::Finalize();
    }
    if (reached >= kStepActions) {
        Driver::FinalizeActions();
    }
    if (reached >= kStepConfig) {
        Driver::UnloadExternalParameters();
        Driver::UnloadConfig();
    }
    NameBuffer::Finalize();
}

// A process may end by exit() (or a return from main) with the engine still
// running. Its threads wait on state that static destructors tear down, so
// the engine is shut down first. Registered after the first successful
// create: exit handlers and static destructors run in the reverse order of
// their registration, so this runs before the destructors of everything the
// engine made while starting.
void destroyAtExit() {
    Audio::Destroy();
}

void shutDownBeforeExit() {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(destroyAtExit); });
}

// Sounds, banks and direct voices still alive; the shutdown drains them.
int liveObjectCount() {
    return Driver::SoundManager::GetUsedCount() + Magi::MusicManager::GetUsedCount() +
           Magi::InstrumentManager::GetUsedCount() + Driver::BankManager::GetUsedCount() +
           Driver::VoiceManager::GetCount();
}

}  // namespace

int Audio::Create(const AudioSettings& settings) {
    if (gCreated.load()) {
        return 0;
    }
    gSuspendCount.store(0);
    Log::SetHost(settings.host);
    VONA_LOG_INFO("%s version %X.%X.%X.%X", "release", 0x17, 0x11, 0x30, 0xA);
    if (settings.mallocHook == nullptr || settings.freeHook == nullptr) {
        VONA_LOG_ERROR("malloc and free not set!");
        Log::SetHost(nullptr);
        return -1;
    }
    Memory::SetHooks(settings.mallocHook, settings.freeHook);

    StartStep reached = kStepNone;
    auto fail = [&](int code) {
        undoSteps(reached);
        Log::SetHost(nullptr);
        return code;
    };

    if (settings.configData == nullptr) {
        return fail(-1);  // no configuration at all: the host runs silent and says so itself
    }
    if (Driver::LoadConfig(settings.configData, settings.configSize) != 0) {
        VONA_LOG_ERROR("environment initialize failed");
        return fail(-1);
    }
    reached = kStepConfig;
    // Categories and buses are built from these chunks; without them there
    // is no mixing graph to start.
    const ConfigFile::File config = Driver::GetConfigFile();
    if (config.GetCategoryChunk().IsNull() || config.GetBusChunk().IsNull()) {
        VONA_LOG_ERROR("config has no %s chunk", config.GetCategoryChunk().IsNull() ? "category" : "bus");
        return fail(-1);
    }
    if (Driver::LoadExternalParameters() != 0) {  // the parameter table and the speaker angles
        return fail(-1);
    }

    if (Timer::Initialize() != 0) {
        VONA_LOG_ERROR("environment initialize failed");
        return fail(-1);
    }
    Driver::UpdateThread::Prepare(settings.host);

    const int n = Driver::GetTotalCategoryCapacity() + 32;
    gSoundCapacity = n;
    gVoiceCapacity = Driver::ComputeVoiceCapacity(settings.trackCount, n, settings.musicTrackCount,
                                                  settings.musicCount, settings.instrumentCount);

    int result = Driver::InitializeActions(settings.actionCount);
    if (result != 0) {
        return fail(result < 0 ? result : -1);
    }
    reached = kStepActions;

    // Settings that ask for no events run without them.
    if (settings.eventCount > 0 && Driver::EventManager::Initialize(settings.eventCount, config.GetEventChunk()) != 0) {
        return fail(-1);
    }
    Driver::MacroManager::Initialize(settings.musicCount + n);  // without room, macros find no targets
    Driver::InstallSoundMacroRunner(Driver::MacroManager::ExecuteMacro);
    reached = kStepEvents;

    if (Driver::Category::InitializeAll(config) != 0) {
        return fail(-1);
    }
    reached = kStepCategories;

    if (Driver::BankManager::Initialize(settings.bankCount, settings.bankListCount) != 0) {
        return fail(-1);
    }
    reached = kStepBanks;

    // The bus graph starts the mixer core and its output and makes the
    // master and bus voices.
    Driver::MixerSettings mixer;
    mixer.framesPerPass = Driver::Core::kDefaultFramesPerPass;
    mixer.threadPriority = settings.renderThreadPriority;
    mixer.threadAffinity = settings.renderThreadAffinity;
    mixer.sourceVoiceCount = gVoiceCapacity;
    mixer.secondOutput = settings.secondOutput;
    const ConfigFile::HCAMXSettings hcaMixer = config.GetHCAMXSettings();
    if (!hcaMixer.IsNull()) {
        mixer.hcaMixerEnabled = hcaMixer.IsEnabled() ? 1 : 0;
        mixer.hcaMixerSlotCount = hcaMixer.GetInputSlotCount();
        mixer.hcaMixerSampleRate = static_cast<int>(hcaMixer.GetSampleRate());
    }
    if (Driver::BusGraph::CreateInstance() != 0 || Driver::BusGraph::GetInstance()->Initialize(mixer) != 0) {
        VONA_LOG_ERROR("environment initialize failed");
        reached = kStepMixer;  // the instance, when made, is destroyed with the core
        return fail(-1);
    }
    reached = kStepMixer;

    if (Driver::SoundManager::Initialize(n) != 0) {
        return fail(-1);
    }
    reached = kStepSounds;
    if (Driver::SequenceManager::Initialize(2 * n) != 0) {
        return fail(-1);
    }
    reached = kStepSequences;
    if (Driver::TrackManager::Initialize(2 * n, settings.trackCount) != 0) {
        return fail(-1);
    }
    reached = kStepTracks;
    // Settings without tracks, music tracks or instruments ask for no voices.
    if (gVoiceCapacity > 0 && Driver::VoiceManager::Initialize(gVoiceCapacity) != 0) {
        return fail(-1);
    }
    reached = kStepVoices;

    if (DelegateThread::Start(settings.engineThreadPriority, settings.engineThreadAffinity) != 0) {
        return fail(-1);
    }
    reached = kStepDelegate;

    // Settings that ask for no musics run without the music manager.
    if (settings.musicCount > 0 && Magi::MusicManager::Initialize(settings.musicTrackCount, settings.musicCount) != 0) {
        return fail(-1);
    }
    reached = kStepMusics;

    // Settings that ask for no instruments run without the instrument manager.
    if (settings.instrumentCount != 0 && Magi::InstrumentManager::Initialize(settings.instrumentCount) != 0) {
        return fail(-1);
    }
    reached = kStepInstruments;

    if (!settings.manualUpdate) {
        if (Driver::UpdateThread::Start(settings.engineThreadPriority, settings.engineThreadAffinity) != 0) {
            return fail(-1);
        }
        reached = kStepUpdate;
    }
    gCreated.store(true);
    shutDownBeforeExit();
    return 0;
}

int Audio::Destroy() {
    if (!gCreated.load()) {
        return 0;
    }
    Driver::UpdateThread::Stop();
    // Drain: every sound is stopped as its data say, every bank is asked to
    // finish, and passes run until nothing is left. A release tail or stop
    // fade has kShutdownTailSeconds to end by itself; past it, whatever
    // still plays is cut at once, on every pass, so that what a cut sound
    // started in its last pass goes too. Something that never lets go (a
    // reference never given back) must not hang the program's exit, so the
    // whole wait is bounded.
    const int64_t ticksPerMs = platform::thread::Clock::frequency() / 1000;
    const int64_t tail = static_cast<int64_t>(kShutdownTailSeconds * 1000) * ticksPerMs;
    const int64_t limit = ticksPerMs * kDrainLimitMs;
    const int64_t start = platform::thread::Clock::ticks();
    while (liveObjectCount() > 0) {
        const int64_t waited = platform::thread::Clock::ticks() - start;
        if (waited > limit) {
            VONA_LOG_ERROR("shutdown gave up waiting for %d banks", Driver::BankManager::GetUsedCount());
            if (Driver::SoundManager::GetUsedCount() > 0) {
                VONA_LOG_ERROR("shutdown gave up waiting for %d sounds", Driver::SoundManager::GetUsedCount());
            }
            break;
        }
        Driver::SoundManager::StopAll();
        Magi::MusicManager::StopAll();
        if (Magi::InstrumentManager::IsInitialized()) {
            Magi::InstrumentManager::StopAll();
        }
        Driver::VoiceManager::StopAll();
        Driver::BankManager::RequestFinishAll();
        if (waited >= tail) {
            Driver::BankManager::StopAllNow();
        }
        UpdateOnce();
        platform::thread::sleepMs(0);
    }
    undoSteps(kStepInstruments);
    Log::SetHost(nullptr);
    gCreated.store(false);
    return 0;
}

bool Audio::IsCreated() {
    return gCreated.load();
}

int Audio::Suspend() {
    int result = 0;
    if (gSuspendCount.load() == 0) {
        result = Driver::SubmitAction(53, [](Driver::ACTION&) {});
    }
    gSuspendCount.fetch_add(1);
    return result;
}

int Audio::Resume() {
    if (gSuspendCount.fetch_sub(1) - 1 > 0) {
        return 0;
    }
    gSuspendCount.store(0);
    return Driver::SubmitAction(54, [](Driver::ACTION&) {});
}

int Audio::GetSuspendCount() {
    return gSuspendCount.load();
}

int Audio::LoadBank(VonaHandle* out, void* bankData, size_t size, Driver::BankCallback* callback, void* userData) {
    return Driver::BankManager::LoadSoundBank(out, static_cast<uint8_t*>(bankData), size, callback, userData);
}

int Audio::CreateSoundByBankNumber(VonaHandle* out, int number, void* callback, int userValue, int extraValue) {
    if (out != nullptr) {
        out->Clear();
    }
    platform::thread::ScopedCriticalSection guard(Driver::BankManager::GetLock());
    Driver::Bank* bank = Driver::BankManager::FindBankByNumber(static_cast<uint32_t>(number));
    if (bank == nullptr) {
        return -1;
    }
    return bank->CreateSound(out, (number & 0xFFFF) + 0x40000000, callback, userValue, extraValue);
}

int Audio::FindSoundByNumber(VonaHandle* out, int number) {
    Driver::Bank* bank = Driver::BankManager::FindBankByNumber(static_cast<uint32_t>(number));
    if (bank == nullptr) {
        if (out != nullptr) {
            out->Clear();
        }
        return -1;
    }
    if (bank->GetDataType() != Driver::Bank::kSoundBank && bank->GetDataType() != Driver::Bank::kMusicBank) {
        return -1;
    }
    // A known bank with nothing of that id alive leaves out as it was.
    if (bank->GetDataType() == Driver::Bank::kSoundBank && out != nullptr) {
        if (const Driver::Sound* sound = Driver::SoundManager::FindByNumber(number)) {
            *out = sound->GetHandle();
        }
    }
    return 0;
}

int Audio::SetEffectPreset(int preset, float fadeTime) {
    const int result = Driver::SubmitAction(49, [&](Driver::ACTION& action) {
        action.target[0] = Driver::IntWord(preset);
        action.target[1] = Driver::FloatWord(fadeTime);
    });
    return result == kResultNoAction ? -1 : result;
}

int Audio::SetExternalParameter(const char* name, float value) {
    bool copied = false;
    const int result = Driver::SubmitAction(51, [&](Driver::ACTION& action) {
        // The name-buffer lock is taken inside the action lock, never before.
        action.name = NameBuffer::Acquire(name);
        action.target[1] = Driver::FloatWord(value);
        copied = action.name != nullptr;
    });
    if (result == kResultNoAction) {
        return -1;
    }
    if (!copied) {
        VONA_LOG_WARN("external parameter name refused");
        return -1;  // the queued record carries no name and does nothing
    }
    return result;
}

int Audio::GetLoudness(float* out) {
    if (!gCreated.load()) {
        if (out != nullptr) {
            *out = 0.0f;
        }
        return kResultNotCreated;
    }
    return Driver::Core::GetLoudness(out);
}

int Audio::StartLoudnessMeasure() {
    return gCreated.load() ? Driver::Core::StartLoudnessMeasure() : kResultNotCreated;
}

int Audio::StopLoudnessMeasure() {
    return gCreated.load() ? Driver::Core::StopLoudnessMeasure() : kResultNotCreated;
}

void Audio::UpdateOnce() {
    Driver::UpdateThread::RunPass();
}

int Audio::GetVoiceCapacity() {
    return gVoiceCapacity;
}

int Audio::GetSoundCapacity() {
    return gSoundCapacity;
}

}  // namespace TAVO::Sd
