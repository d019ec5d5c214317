// The mixer core of the voice fuzz harnesses: a device that renders only
// when asked, made once per process and ended at exit, with one master
// voice every input plays on; and the set-up of a voice of a material on
// it. Header-only.
#pragma once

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

#include <cstdlib>
#include <memory>

namespace soundfuzz {

struct Mixer {
    Mixer() {
        TAVO::Sd::Memory::SetHooks(std::malloc, std::free);
        ::TAVO::Sd::Hca::HCADecoder_Initialize();  // as the engine's start does
        TAVO::Sd::Driver::WASAPI::DeviceFactory devices;
        devices.createDevice = [] { return std::make_unique<platform::audio::CaptureDevice>(); };
        devices.createFallback = devices.createDevice;
        TAVO::Sd::Driver::WASAPI::SetDeviceFactory(devices);
        TAVO::Sd::Driver::Core::CoreSettings settings;
        settings.sourceVoiceCount = 2;
        settings.submixVoiceCount = 1;
        ready = TAVO::Sd::Driver::Core::Initialize(settings) == 0 &&
                TAVO::Sd::Driver::Core::CreateMasterVoice(&master, nullptr, 0, 1.0f, 1) == 0;
    }
    // The output thread must be gone before the process's own statics are.
    ~Mixer() {
        TAVO::Sd::Driver::Core::Finalize();
        TAVO::Sd::Driver::WASAPI::ResetDeviceFactory();
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    TAVO::Sd::Driver::Core::ICoreSubmixVoice* master = nullptr;
    bool ready = false;
};

// A voice of material on the master voice, from startSeconds, looping when
// asked; send must outlive the voice's Initialize.
inline TAVO::Sd::Driver::VoiceInitParam voiceParam(const TAVO::Sd::AudioBinaryFile::Material& material,
                                                   float startSeconds, bool loop, TAVO::Sd::Driver::Bank* bank,
                                                   const TAVO::Sd::Driver::Core::SendEntry& send) {
    TAVO::Sd::Driver::VoiceInitParam param;
    param.voiceHandle = TAVO::Sd::VonaHandle::Make(5, 0, 1);
    param.ownerHandle = TAVO::Sd::VonaHandle::Make(4, 0, 1);
    param.material = material;
    param.startTime = startSeconds;
    param.loopFlag = loop;
    param.bank = bank;
    param.sends = &send;
    param.sendCount = 1;
    return param;
}

}  // namespace soundfuzz
