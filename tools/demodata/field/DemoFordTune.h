// Cinder Ford's music: a slow falling figure over the river, four bars of
// quarter notes that loop on the ford's map. The attract movie plays it
// once over the ford's lamps lighting.
#pragma once

#include <vector>

namespace demoford {

// Quarter notes at 84 beats a minute, four to a bar.
constexpr float kFordTempo = 84.0f;
constexpr int kFordStepsPerBar = 4;

// The tune's samples (-1..1) at the demo materials' rate
// (demosound::kSampleRate): whole bars, ending on a rest.
std::vector<double> fordTune();

}  // namespace demoford
