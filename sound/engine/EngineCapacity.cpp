/*
 * Reads the category total from the loaded configuration and bounds the voice count by the
 * creation settings.
 */
#include "sound/engine/EngineCapacity.h"

#include "sound/engine/EngineConfig.h"

#include <algorithm>

namespace TAVO::Sd::Driver {

int GetTotalCategoryCapacity() {
    return GetConfigFile().GetTotalCategoryCapacity();
}

int ComputeVoiceCapacity(int trackCount, int soundCapacity, int musicTrackCount, int musicCount, int instrumentCount) {
    // The products are 64-bit so they cannot overflow: 100 tracks with 40 sounds give min(100, 80)
    // = 80.
    const long long tracks = std::min<long long>(trackCount, 2LL * soundCapacity);
    const long long music = std::min<long long>(musicTrackCount, 16LL * musicCount);
    const long long instruments = std::min<long long>(instrumentCount, 32);
    // Negative terms count as 0.
    const long long total = std::max(0LL, tracks) + std::max(0LL, music) + std::max(0LL, instruments);
    return static_cast<int>(std::min<long long>(total, 1 << 20));
}

}  // namespace TAVO::Sd::Driver
