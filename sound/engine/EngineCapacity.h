// Capacities derived from the configuration and the settings at creation.
#pragma once

namespace TAVO::Sd::Driver {

// The sum of the positive category member maxima of the configuration.
int GetTotalCategoryCapacity();

// min(track count, 2n) + min(music track count, 16 x music count)
// + min(instrument count, 32), where n is the sound capacity.
int ComputeVoiceCapacity(int trackCount, int soundCapacity, int musicTrackCount, int musicCount, int instrumentCount);

}  // namespace TAVO::Sd::Driver
