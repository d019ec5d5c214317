// Settings for a small sound engine on the C heap, started from a
// configuration file held by the caller: what the engine start fuzz target
// and the process-exit test hand to Audio::Create.
#pragma once

#include "sound/engine/AudioSettings.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace soundfixture {

// `config` must outlive Audio::Create (the engine copies it there).
inline TAVO::Sd::AudioSettings SmallEngineSettings(const std::vector<uint8_t>& config) {
    TAVO::Sd::AudioSettings settings;
    settings.mallocHook = &std::malloc;
    settings.freeHook = &std::free;
    settings.actionCount = 64;
    settings.bankCount = 4;
    settings.trackCount = 16;
    settings.musicTrackCount = 8;
    settings.musicCount = 2;
    settings.configData = config.data();
    settings.configSize = config.size();
    return settings;
}

}  // namespace soundfixture
