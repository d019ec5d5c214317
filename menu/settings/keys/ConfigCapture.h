// The per-frame capture poll of the settings screens: while the pad page
// waits for a face button, or the keyboard page for a key, the screen's
// update hands each frame's key state and released buttons to this record.
#pragma once

#include <cstdint>
#include <functional>

class KeyboardPort;

namespace nsMenu {

// The four face buttons a pad assignment can hold.
inline constexpr uint32_t kConfigFaceButtons = 0xC9;
inline constexpr int kConfigPadAssignmentCount = 4;
// The pad page's rows take a capture; its other widgets (ids 4 and up) do not.
inline constexpr int kConfigPadCaptureRows = 4;
// Virtual-key codes of the two mouse buttons, seen only to end a capture.
inline constexpr int kMouseLeftKeyCode = 0x01;
inline constexpr int kMouseRightKeyCode = 0x02;

// A key the keyboard page can bind (by virtual-key code).
bool isBindableKey(int code);

struct ConfigCapture {
    bool padCaptureActive = false;
    bool keyCaptureActive = false;
    int capturedFocusId = -1;
    int capturedKey = -1;
    // What the page under capture does with a captured button or key; must
    // be set before a page raises a capture flag.
    std::function<void()> onCapture;
    // The keyboard page's own poll of the key state, run each frame of a key
    // capture.
    std::function<void(const uint8_t keys[256])> keyCapturePoll;

    // One frame. keys is the key state (bit 0x80 down), released the
    // virtual controller's released word, padAssignments the four face-button
    // masks, topFocus the focus of the screen's top input manager.
    void poll(const uint8_t keys[256], uint32_t released, const int32_t padAssignments[kConfigPadAssignmentCount],
              int topFocus);
    // poll with the state of keyboard; nothing in a frame in which the
    // window is inactive when requireActiveWindow is set.
    void pollFrom(KeyboardPort& keyboard, bool requireActiveWindow, uint32_t released,
                  const int32_t padAssignments[kConfigPadAssignmentCount], int topFocus);
};

}  // namespace nsMenu
