// The speaker panning law of the eight-lane mixer: a voice's pan values
// become the lane gains of one input channel. The six ring speakers (all
// lanes but centre and LFE) sit at angles that the configuration may set.
#pragma once

namespace TAVO::Sd::Driver {

// Writes the lane gains of input channel `channel` of `channelCount`
// (pan in half turns, clockwise; depth -1..1; height unused with eight
// lanes; centre blend 0..1; LFE level). Only eight lanes are laid out; other
// lane counts get zero gains.
void PanChannel(float pan, float depth, float height, float centre, float lfeLevel, int channelCount, int channel,
                int laneCount, float* gains, float narrowing);

// Layout 1 (two speakers), 2 (four of six lanes) or 3 (eight lanes) takes
// its angle set in degrees, in the layout's lane order (2, 6 or 8 floats).
// Returns 0, or -1 for another layout or a null set.
int SetSpeakerAngles(int layout, const float* degrees);
// Back to the usual 7.1 directions.
void ResetSpeakerAngles();

}  // namespace TAVO::Sd::Driver
