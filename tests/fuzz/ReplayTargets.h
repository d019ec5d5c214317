// The fuzz harnesses linked into the replay program, each under the name
// "<folder>/<Name>" of its source tests/fuzz/<folder>/<Name>.cpp. The table
// is written by the build (cmake/MeridianTargets.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzzreplay {

// A harness's entry point: what libFuzzer calls LLVMFuzzerTestOneInput.
using Harness = int (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    Harness harness;
};

std::span<const Target> targets();

}  // namespace fuzzreplay
