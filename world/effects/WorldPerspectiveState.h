// What the perspective view keeps outside the image: the line records the
// painter samples the tilted picture with, and the tilt latch.
#pragma once

#include <cstdint>

struct WorldPerspectiveState {
    // A line record holds, in 1/256 pixel, one screen line of the tilted
    // picture: {x step, y step along x, x start, x step along y, y step,
    // y start} (A, B, X term, C, D, Y term).
    static constexpr int kPerspectiveLines = 224;
    struct PerspectiveLine {
        int32_t v[6] = {};
    };
    PerspectiveLine perspectiveLines[kPerspectiveLines];
    int32_t perspectiveTiltLatch = 0;  // 2 once a non-zero tilt was used
};
