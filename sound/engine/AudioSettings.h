// The settings handed to Audio::Create.
#pragma once

#include "sound/engine/support/Memory.h"

#include <cstddef>
#include <cstdint>

namespace TAVO::Sd {

class AudioHost;

struct AudioSettings {
    MallocHook mallocHook = nullptr;  // required
    FreeHook freeHook = nullptr;      // required
    AudioHost* host = nullptr;        // optional
    int bankCount = 0;
    int bankListCount = 1;
    int trackCount = 0;
    int musicTrackCount = 0;
    int instrumentCount = 0;
    int musicCount = 0;
    int eventCount = 0;
    int actionCount = 0;
    const uint8_t* configData = nullptr;  // the configuration file; copied
    size_t configSize = 0;                // its size in bytes as read
    int renderThreadPriority = 0;
    int engineThreadPriority = 0;
    int renderThreadAffinity = -1;
    int engineThreadAffinity = -1;
    uint8_t secondOutput = 0;
    // No 'VonaUpdate' thread: the caller runs Audio::UpdateOnce itself.
    bool manualUpdate = false;
};

}  // namespace TAVO::Sd
