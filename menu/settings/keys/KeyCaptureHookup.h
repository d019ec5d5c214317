// Connects the key capture poll to a settings screen's capture record: the
// screen says how to read the released pad buttons and how to end the
// capture, now or after the short commit delay.
#pragma once

#include <cstdint>
#include <functional>

namespace nsMenu {

struct ConfigCapture;

// Seconds between seeing a key released and binding it, so that the release
// reaches the game's input before the window takes input again.
inline constexpr float kKeyCaptureCommitDelay = 1.0f / 120.0f;

struct KeyCaptureEnds {
    std::function<uint32_t()> releasedWord;  // the virtual controller's released word
    std::function<void()> commitLater;       // finishKeyCapture after kKeyCaptureCommitDelay
    std::function<void()> endNow;            // finishKeyCapture in this frame
};

// Sets capture.keyCapturePoll to run pollKeyCapture on each frame's keys.
void installKeyCapturePoll(ConfigCapture& capture, KeyCaptureEnds ends);

}  // namespace nsMenu
