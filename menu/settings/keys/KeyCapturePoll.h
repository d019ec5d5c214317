// One frame of the key binding window's capture: from the key state and the
// code the previous frame found, whether the capture binds, cancels or waits.
#pragma once

#include <cstdint>

namespace nsMenu {

enum class KeyCaptureOutcome {
    Waiting,  // nothing decided this frame
    Commit,   // the held key was released (or a lower key joined it): bind capturedKey
    Cancel,   // a mouse button, or pad Cancel with no key down: bind nothing
};

// The virtual controller's Cancel bit in its released word.
inline constexpr uint32_t kKeyCaptureCancelBit = 0x08;

// keys is the key state (bit 0x80 down), released the virtual controller's
// released word. On Waiting capturedKey becomes the code found now (a
// bindable key, 1 or 2 for a mouse button, -1 for none); on Commit it keeps
// the key to bind; on Cancel it is -1.
KeyCaptureOutcome pollKeyCapture(const uint8_t keys[256], uint32_t released, int& capturedKey);

}  // namespace nsMenu
