// Plays one bank material through a voice on the mixer core: PCM, MS-ADPCM,
// Ogg Vorbis or HCA, from a start time, with its loop points. The input is
// two bytes of start time (milliseconds), one byte of flags (bit 0: the
// voice may loop) and then the material record as it lies in a bank. The
// set-up must refuse what it cannot play, and the render passes that pull
// the decoded blocks must stay inside the material.
#include "platform/audio/CaptureDevice.h"
#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/support/Memory.h"
#include "sound/hca/HcaDecoder.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/voice/Voice.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/support/MemoryBankStandIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;

// Some failed opens of an Ogg stream leave 4 bytes allocated inside the
// system's Vorbis decoder (libvorbisidec) that no call of its interface
// frees. That allocation is not ours to fix, so the leak checker is told to
// pass over leaks allocated in that library, and nothing else.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisidec.so\n"; }

namespace {

// Passes of 256 frames rendered per input: enough to cross a few decode
// buffers and a loop end.
constexpr int kRenderPasses = 24;

// The mixer core with a device that renders only when asked, made once per
// process and ended at exit; every input plays on its master voice.
struct Mixer {
    Mixer() {
        Memory::SetHooks(std::malloc, std::free);
        ::TAVO::Sd::Hca::HCADecoder_Initialize();  // as the engine's start does
        WASAPI::DeviceFactory devices;
        devices.createDevice = [] { return std::make_unique<platform::audio::CaptureDevice>(); };
        devices.createFallback = devices.createDevice;
        WASAPI::SetDeviceFactory(devices);
        Core::CoreSettings settings;
        settings.sourceVoiceCount = 2;
        settings.submixVoiceCount = 1;
        ready = Core::Initialize(settings) == 0 && Core::CreateMasterVoice(&master, nullptr, 0, 1.0f, 1) == 0;
    }
    // The output thread must be gone before the process's own statics are.
    ~Mixer() {
        Core::Finalize();
        WASAPI::ResetDeviceFactory();
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    Core::ICoreSubmixVoice* master = nullptr;
    bool ready = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Mixer mixer;
    if (!mixer.ready || size < 3) {
        return 0;
    }
    const float startSeconds = static_cast<float>(data[0] | data[1] << 8) / 1000.0f;
    const uint8_t flags = data[2];
    std::vector<uint8_t> record(data + 3, data + size);

    soundfixture::MemoryBankStandIn bank;
    Voice* voice = CreateObject<Voice>();
    if (voice == nullptr) {
        return 0;
    }
    VoiceInitParam param;
    param.voiceHandle = VonaHandle::Make(5, 0, 1);
    param.ownerHandle = VonaHandle::Make(4, 0, 1);
    param.material = AudioBinaryFile::Material(RecordView(record.data(), record.size()));
    param.startTime = startSeconds;
    param.loopFlag = flags & 1;
    param.bank = &bank;
    const Core::SendEntry send{mixer.master, 1.0f};
    param.sends = &send;
    param.sendCount = 1;
    if (voice->Initialize(param) == 0 && voice->GetState() == Voice::kReady && voice->Play() == 0) {
        for (int pass = 0; pass < kRenderPasses && voice->GetState() != 3; ++pass) {
            Core::RenderCallback(0);
        }
    }
    DestroyObject(voice);
    if (bank.GetRefCount() != 0) {
        std::abort();  // the voice must let go of its bank
    }
    return 0;
}
