// Starts the whole sound engine from an arbitrary configuration file: the
// categories, the bus graph with its bus effects and sends, the external
// parameters and the effect preset packs are built from it. Once it runs,
// every external parameter it names is set, each preset pack is applied,
// and a few update and render passes run the graph; then it shuts down.
#include "platform/audio/CaptureDevice.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/mixer/Core.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/support/SmallEngineSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace TAVO::Sd;

namespace {

// External parameters set and preset packs tried per input, at most.
constexpr int kMaxParameters = 8;
constexpr int kMaxPresetPacks = 4;
// Update and render passes once the engine runs.
constexpr int kPasses = 4;

void useRenderOnRequestDevices() {
    Driver::WASAPI::DeviceFactory devices;
    devices.createDevice = [] { return std::make_unique<platform::audio::CaptureDevice>(); };
    devices.createFallback = devices.createDevice;
    Driver::WASAPI::SetDeviceFactory(devices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool devicesSet = (useRenderOnRequestDevices(), true);
    (void)devicesSet;
    fuzzlog::engineStartLineOnce();
    std::vector<uint8_t> config(data, data + size);
    AudioSettings settings = soundfixture::SmallEngineSettings(config);
    settings.manualUpdate = true;
    if (Audio::Create(settings) != 0) {
        return 0;
    }
    const ConfigFile::File file(config.data(), config.size());
    const ConfigFile::ExternalParameterChunk parameters = file.GetExternalParameterChunk();
    for (int i = 0; i < parameters.GetCount() && i < kMaxParameters; ++i) {
        if (const char* name = parameters.Get(i).GetName()) {
            Audio::SetExternalParameter(name, static_cast<float>(i % 3) * 0.5f);
        }
    }
    Audio::SetExternalParameter("", 1.0f);
    for (int preset = -1; preset < kMaxPresetPacks; ++preset) {
        Audio::SetEffectPreset(preset, preset % 2 == 0 ? 0.0f : 0.05f);
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        Audio::UpdateOnce();
        Driver::Core::RenderCallback(0);
    }
    Audio::Destroy();
    return 0;
}
