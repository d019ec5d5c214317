#include "menu/settings/keys/ConfigCapture.h"

#include "ui/input/ControllerPorts.h"

namespace nsMenu {

namespace {

constexpr uint8_t kKeyDownBit = 0x80;
constexpr int kKeyCodeCount = 256;

// Inclusive ranges of the bindable virtual-key codes: Backspace, Return,
// Escape, Space, Delete, the arrows, digits, letters, the keypad, the sided
// modifiers, the punctuation keys and the extra ISO key.
constexpr struct {
    int first;
    int last;
} kBindableKeyRanges[] = {
    {0x08, 0x08}, {0x0D, 0x0D}, {0x1B, 0x1B}, {0x20, 0x20}, {0x25, 0x28}, {0x2E, 0x2E}, {0x30, 0x39},
    {0x41, 0x5A}, {0x60, 0x6F}, {0xA0, 0xA5}, {0xBA, 0xC0}, {0xDB, 0xDF}, {0xE2, 0xE2},
};

}  // namespace

bool isBindableKey(int code) {
    for (const auto& range : kBindableKeyRanges) {
        if (code >= range.first && code <= range.last) return true;
    }
    return false;
}

void ConfigCapture::poll(const uint8_t keys[256], uint32_t released,
                         const int32_t padAssignments[kConfigPadAssignmentCount], int topFocus) {
    if (keyCaptureActive) {
        if (keyCapturePoll) keyCapturePoll(keys);
        return;
    }
    if (!padCaptureActive) return;
    const int previous = capturedKey;
    capturedKey = -1;
    for (int code = 0; code < kKeyCodeCount; ++code) {
        if ((keys[code] & kKeyDownBit) == 0) continue;
        if (code == kMouseLeftKeyCode || code == kMouseRightKeyCode || isBindableKey(code)) {
            capturedKey = code;
            break;
        }
    }
    // A face button counts only when no key was involved in this frame or
    // the one before: a key bound to the button would report it too.
    if (previous != -1 || capturedKey != -1) return;
    const uint32_t faces = released & kConfigFaceButtons;
    if (faces == 0) return;
    for (int i = 0; i < kConfigPadAssignmentCount; ++i) {
        if ((static_cast<uint32_t>(padAssignments[i]) & faces) != 0) {
            capturedKey = i;
            break;
        }
    }
    if (topFocus >= 0 && topFocus < kConfigPadCaptureRows) {
        capturedFocusId = topFocus;
        if (onCapture) onCapture();
    }
    capturedKey = -1;
}

void ConfigCapture::pollFrom(KeyboardPort& keyboard, bool requireActiveWindow, uint32_t released,
                             const int32_t padAssignments[kConfigPadAssignmentCount], int topFocus) {
    if (!padCaptureActive && !keyCaptureActive) return;
    if (requireActiveWindow && !keyboard.isWindowActive()) return;
    uint8_t keys[kKeyCodeCount] = {};
    if (!keyboard.getKeyboardState(keys)) return;
    poll(keys, released, padAssignments, topFocus);
}

}  // namespace nsMenu
