// SDL's dummy audio driver for one scope: it opens without sound hardware
// and takes queued samples at a device's pace without playing them. Later
// audio devices of the process open on it until the scope ends.
// Header-only.
#pragma once

#include <cstdlib>

namespace testsupport {

class DummyAudioDriver {
public:
    DummyAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
    DummyAudioDriver(const DummyAudioDriver&) = delete;
    DummyAudioDriver& operator=(const DummyAudioDriver&) = delete;
};

}  // namespace testsupport
