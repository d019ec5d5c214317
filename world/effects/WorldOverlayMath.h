// The arithmetic of the world's screen overlays, kept apart from drawing:
// the silhouette's pulse brightness, the bars' narrowing widths and one
// screen line of the perspective picture sampled from the line records.
#pragma once

#include <cstdint>

namespace worldoverlay {

// Brightness (0..255 grey) of the pulsing silhouette at frame counter e
// with pulse number pulse; *advance is set when this frame ends a pulse.
int silhouetteBrightness(int counter, int pulse, bool* advance);
// Width of a narrowing bar at step 0..4.
int barWidth(int step);
// One line of the perspective picture: record = {x step, -, x start,
// y step, -, y start} in 1/256 pixel; picture of width x height pixels of
// bytesPerPixel (3 or 4); out takes outPixels RGBA pixels, transparent
// where the line leaves the picture.
void samplePerspectiveLine(const int32_t record[6], const uint8_t* picture, int width, int height,
                           int bytesPerPixel, uint8_t* out, int outPixels);

}  // namespace worldoverlay
