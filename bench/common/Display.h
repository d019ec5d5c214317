// Whether the benchmark program can open a window: the GL rows draw into a
// real one (under xvfb-run on a machine without a screen), and without a
// display they would measure nothing, or another driver than the one meant.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace benchdisplay {

// The words a GL benchmark skips with when there is no display.
inline constexpr const char* kNoDisplay =
    "no display: GL benchmarks draw into a window; run them under xvfb-run -a -s \"-screen 0 1280x720x24\"";

// True when an X or Wayland display is named in the environment.
inline bool displayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Skips the benchmark, saying why, when there is no display; true when it
// may run.
inline bool requireDisplay(benchmark::State& state) {
    if (displayNamed()) return true;
    state.SkipWithError(kNoDisplay);
    return false;
}

}  // namespace benchdisplay
