/*
 * Detects presses by comparing the shared press counter with the count seen at the previous read,
 * so several readers of one key do not disturb each other.
 */
#include "platform/input/KeyReader.h"

#include "platform/input/Input.h"
#include "platform/input/KeyState.h"

namespace platform::input {

namespace {

constexpr uint16_t kDownBits = 0xFF80;  // keyState's word for a key that is down

}  // namespace

KeyReader::KeyReader(int virtualKey) : virtualKey_(virtualKey), seen_(keyState().pressCount(virtualKey)) {}

bool KeyReader::read() {
    const KeyState& state = keyState();
    const uint32_t presses = state.pressCount(virtualKey_);
    const bool pressedSince = presses != seen_;
    // Stored before the focus test, so presses counted without focus are not reported once it
    // returns.
    seen_ = presses;
    if (!state.focused()) {
        return false;
    }
    const bool down = (static_cast<uint16_t>(state.keyState(virtualKey_)) & kDownBits) == kDownBits;
    return down || pressedSince;
}

void KeyReader::skipPresses() { seen_ = keyState().pressCount(virtualKey_); }

}  // namespace platform::input
