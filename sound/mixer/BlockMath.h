// Sample work shared by the core voices, on blocks of eight-lane frames.
#pragma once

namespace TAVO::Sd::Driver::Core {

void ZeroBlock(float* block, int frames);
// destination = source x level, or destination += source x level.
void MixBlock(float* destination, const float* source, int frames, float level, bool add);
void ScaleBlock(float* block, int frames, float factor);
// Per-lane maxima of the absolute samples.
void BlockPeaks(const float* block, int frames, float* peaks);

}  // namespace TAVO::Sd::Driver::Core
