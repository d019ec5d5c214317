#include "menu/settings/keys/KeyCapturePoll.h"

#include "menu/settings/keys/ConfigCapture.h"

namespace nsMenu {

namespace {

constexpr uint8_t kKeyCaptureDownBit = 0x80;
constexpr int kKeyCaptureCodeCount = 256;

bool isMouseButtonCode(int code) { return code == kMouseLeftKeyCode || code == kMouseRightKeyCode; }

}  // namespace

KeyCaptureOutcome pollKeyCapture(const uint8_t keys[256], uint32_t released, int& capturedKey) {
    // The lowest code down that is bindable or one of the two mouse buttons;
    // other keys down (the middle button, the generic modifiers) are passed over.
    int found = -1;
    for (int code = 0; code < kKeyCaptureCodeCount; ++code) {
        if ((keys[code] & kKeyCaptureDownBit) == 0) continue;
        if (isMouseButtonCode(code) || isBindableKey(code)) {
            found = code;
            break;
        }
    }
    const int previous = capturedKey;
    const bool mouseSeen = isMouseButtonCode(found) || isMouseButtonCode(previous);
    if (!mouseSeen && previous != -1 && found != previous) return KeyCaptureOutcome::Commit;
    capturedKey = found;
    if (capturedKey == -1 && ((released & kKeyCaptureCancelBit) != 0 || mouseSeen)) return KeyCaptureOutcome::Cancel;
    return KeyCaptureOutcome::Waiting;
}

}  // namespace nsMenu
