// Starts the whole sound engine from an arbitrary configuration file: the
// categories, the bus graph with its bus effects and sends, the external
// parameters and the effect preset packs are built from it. Once it runs,
// every external parameter it names is set, the preset packs -1 to 3 are
// applied, and a few update and render passes run the graph; then it shuts
// down. Pack -1 puts back the sends the buses name and bypasses their
// effects; a pack past the input's count is refused, which must read no
// pack record past the count the input's pack chunk gives.
#include "platform/audio/CaptureDevice.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioSettings.h"
#include "sound/engine/Log.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/mixer/Core.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/support/SmallEngineSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace TAVO::Sd;

namespace {

// External parameters set and preset packs tried per input, at most.
constexpr int kMaxParameters = 8;
constexpr int kMaxPresetPacks = 4;
// Update and render passes once the engine runs.
constexpr int kPasses = 4;

// How the engine's refusal of a preset pack past the count begins. The
// harness asks for such packs on purpose, on most inputs: the line is
// written once per pack number and process.
constexpr char kPresetRefusedLine[] = "[vona][!!error!!]set effect preset number invalid";

void writeEngineLine(const char* line, void* user) {
    if (std::strncmp(line, kPresetRefusedLine, sizeof kPresetRefusedLine - 1) == 0) {
        fuzzlog::writeEngineLineOnce(line);
        return;
    }
    fuzzlog::writeEngineLine(line, user);  // the start-up line once, the others as they come
}

void useRenderOnRequestDevices() {
    Driver::WASAPI::DeviceFactory devices;
    devices.createDevice = [] { return std::make_unique<platform::audio::CaptureDevice>(); };
    devices.createFallback = devices.createDevice;
    Driver::WASAPI::SetDeviceFactory(devices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool devicesSet = (useRenderOnRequestDevices(), Log::SetSink(&writeEngineLine, nullptr), true);
    (void)devicesSet;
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
