// State of the keyboard and mouse buttons indexed by virtual-key code, kept
// from the window's input events.
#pragma once

#include <array>
#include <cstdint>

union SDL_Event;

namespace platform::input {

class KeyState {
public:
    static constexpr int kCodes = 256;
    static constexpr uint8_t kDown = 0x80;
    static constexpr uint8_t kToggled = 0x01;
    // In takeSnapshot: the key went down since the last take.
    static constexpr uint8_t kWentDown = 0x40;

    // Takes the key, mouse-button and focus events; ignores the rest.
    void handleEvent(const SDL_Event& event);

    // A press of a key already down (auto-repeat) changes nothing.
    void keyDown(int scancode, int keycode);
    void keyUp(int scancode);
    void mouseButton(int button, bool down);
    void setToggles(bool capsLock, bool numLock, bool scrollLock);
    // Losing the focus releases every key and button.
    void setFocused(bool focused);
    bool focused() const { return focused_; }
    void clear();

    // One byte per virtual-key code: kDown while down, kToggled for the
    // lock keys that are on. All zero without the focus.
    void snapshot(uint8_t out[kCodes]) const;
    // The same, but a key that went down since the last take also reads
    // kDown, even when it is up again: a tap between two frames still shows
    // in the frame that takes it. Such a key also reads kWentDown, so that
    // a key let go and pressed again between two takes shows its second
    // press. Forgets those taps.
    void takeSnapshot(uint8_t out[kCodes]);
    // 0xFF80 while down, plus 1 when toggled; 0 or 1 otherwise; 0 for a code
    // outside 0..255.
    int16_t keyState(int virtualKey) const;
    // How many times the key has gone down since the program started (it
    // wraps); 0 for a code outside 0..255. A reader that keeps the count it
    // last saw knows whether a press came since, however short it was.
    uint32_t pressCount(int virtualKey) const;

private:
    uint8_t byteFor(int virtualKey) const;
    void press(uint8_t virtualKey);
    void release(uint8_t virtualKey);

    bool focused_ = false;
    bool capsLock_ = false;
    bool numLock_ = false;
    bool scrollLock_ = false;
    // Virtual-key code each held scan code produced when it went down (0 =
    // up), so a release matches its press even if the layout changed.
    std::array<uint8_t, 512> heldByScancode_{};
    std::array<uint8_t, 8> heldMouseButtons_{};
    // Number of held keys and buttons per virtual-key code.
    std::array<uint8_t, kCodes> holdCount_{};
    // Codes that went down since the last takeSnapshot.
    std::array<bool, kCodes> tapped_{};
    // Presses per virtual-key code; never cleared.
    std::array<uint32_t, kCodes> presses_{};
};

}  // namespace platform::input
