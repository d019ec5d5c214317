// The program's playback-device gate shut for one scope, as on a machine
// without a sound card (an open failed while no playback device was
// listed). However the scope ends, a failed assertion included, the gate is
// opened again as an announced device opens it, so the tests after it in
// the same process find the default device open to them.
// Header-only.
//
//   testsupport::ShutPlaybackGate shut;
//   ... the default device is not tried until a device is announced ...
#pragma once

#include "engine/platform/PlaybackDeviceGate.h"

namespace testsupport {

class ShutPlaybackGate {
public:
    ShutPlaybackGate() {
        cocos2d::PlaybackDeviceGate& gate = cocos2d::PlaybackDeviceGate::shared();
        gate.openFailed(gate.announcements(), kNoDeviceListed);
    }
    ~ShutPlaybackGate() { cocos2d::PlaybackDeviceGate::shared().deviceAnnounced(); }
    ShutPlaybackGate(const ShutPlaybackGate&) = delete;
    ShutPlaybackGate& operator=(const ShutPlaybackGate&) = delete;

private:
    // The system's count of playback devices when the open failed.
    static constexpr int kNoDeviceListed = 0;
};

}  // namespace testsupport
