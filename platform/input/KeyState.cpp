/*
 * Turns SDL input events into per-code hold counts, tap flags and press counters, which the
 * snapshot and query methods read. Key and button events are first matched against the held
 * tables, so a repeated down or an unmatched up changes no count. The focus gates the snapshots
 * and keyState, not the recording or pressCount. Losing it wipes the held state and the taps but
 * leaves the press counters and lock states. Until focus is first gained, the gated reads give 0.
 */
#include "platform/input/KeyState.h"

#include <SDL_events.h>

#include <algorithm>

#include "platform/input/KeyMap.h"

namespace platform::input {

namespace {

// KeyState.h spells the size as a plain 512 without including SDL, so a different
// SDL_NUM_SCANCODES must stop the build here.
static_assert(SDL_NUM_SCANCODES == 512, "the held-key table covers every scan code");

constexpr uint8_t kCapsLock = 0x14;
constexpr uint8_t kNumLock = 0x90;
constexpr uint8_t kScrollLock = 0x91;

// Sided modifier codes and the generic code that goes down with them.
constexpr uint8_t genericModifier(uint8_t virtualKey) {
    switch (virtualKey) {
    case 0xA0: case 0xA1: return 0x10;
    case 0xA2: case 0xA3: return 0x11;
    case 0xA4: case 0xA5: return 0x12;
    default: return 0;
    }
}

}  // namespace

void KeyState::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& sym = event.key.keysym;
        setToggles((sym.mod & KMOD_CAPS) != 0, (sym.mod & KMOD_NUM) != 0, (sym.mod & KMOD_SCROLL) != 0);
        if (event.type == SDL_KEYDOWN) {
            keyDown(sym.scancode, sym.sym);
        } else {
            keyUp(sym.scancode);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            setFocused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            setFocused(false);
        }
        break;
    default:
        break;
    }
}

void KeyState::press(uint8_t virtualKey) {
    tapped_[virtualKey] = true;
    ++presses_[virtualKey];
    // Two physical keys can share a code, as Return and keypad Enter share 0x0D, so holds are
    // counted and the code reads up only when the last one is released.
    if (holdCount_[virtualKey] < 255) {
        ++holdCount_[virtualKey];
    }
    // With both Shift keys held, 0x10 has count 2; releasing one leaves 1, so the generic code
    // stays down.
    if (uint8_t generic = genericModifier(virtualKey); generic != 0 && holdCount_[generic] < 255) {
        tapped_[generic] = true;
        ++presses_[generic];
        ++holdCount_[generic];
    }
}

void KeyState::release(uint8_t virtualKey) {
    if (holdCount_[virtualKey] > 0) {
        --holdCount_[virtualKey];
    }
    if (uint8_t generic = genericModifier(virtualKey); generic != 0 && holdCount_[generic] > 0) {
        --holdCount_[generic];
    }
}

void KeyState::keyDown(int scancode, int keycode) {
    if (scancode <= 0 || scancode >= static_cast<int>(heldByScancode_.size())) {
        return;
    }
    uint8_t& held = heldByScancode_[static_cast<size_t>(scancode)];
    if (held != 0) {
        return;
    }
    held = virtualKeyFor(scancode, keycode);
    if (held != 0) {
        press(held);
    }
}

void KeyState::keyUp(int scancode) {
    if (scancode <= 0 || scancode >= static_cast<int>(heldByScancode_.size())) {
        return;
    }
    uint8_t& held = heldByScancode_[static_cast<size_t>(scancode)];
    // After a focus loss the entry is already 0, so the late key-up is ignored instead of lowering
    // a count that another key may own.
    if (held != 0) {
        release(held);
        held = 0;
    }
}

void KeyState::mouseButton(int button, bool down) {
    const uint8_t virtualKey = virtualKeyForMouseButton(button);
    if (virtualKey == 0) {
        return;
    }
    // Only buttons 1 to 5 get a non-zero code, so the index stays inside the 8 entries.
    uint8_t& held = heldMouseButtons_[static_cast<size_t>(button)];
    if (down && held == 0) {
        held = 1;
        press(virtualKey);
    } else if (!down && held != 0) {
        held = 0;
        release(virtualKey);
    }
}

void KeyState::setToggles(bool capsLock, bool numLock, bool scrollLock) {
    capsLock_ = capsLock;
    numLock_ = numLock;
    scrollLock_ = scrollLock;
}

void KeyState::setFocused(bool focused) {
    if (!focused) {
        clear();
    }
    focused_ = focused;
}

void KeyState::clear() {
    heldByScancode_.fill(0);
    heldMouseButtons_.fill(0);
    holdCount_.fill(0);
    tapped_.fill(false);
}

// Indexes without a range check, so callers must pass 0 to 255; keyState tests for this and
// snapshot loops over exactly that range.
uint8_t KeyState::byteFor(int virtualKey) const {
    uint8_t value = holdCount_[static_cast<size_t>(virtualKey)] != 0 ? kDown : 0;
    if ((virtualKey == kCapsLock && capsLock_) || (virtualKey == kNumLock && numLock_) ||
        (virtualKey == kScrollLock && scrollLock_)) {
        value |= kToggled;
    }
    return value;
}

void KeyState::snapshot(uint8_t out[kCodes]) const {
    if (!focused_) {
        std::fill(out, out + kCodes, uint8_t{0});
        return;
    }
    for (int code = 0; code < kCodes; ++code) {
        out[code] = byteFor(code);
    }
}

void KeyState::takeSnapshot(uint8_t out[kCodes]) {
    snapshot(out);
    if (focused_) {
        for (int code = 0; code < kCodes; ++code) {
            if (tapped_[static_cast<size_t>(code)]) {
                out[code] |= kDown | kWentDown;
            }
        }
    }
    // Cleared without focus too, so a tap recorded then does not surface in a later frame.
    tapped_.fill(false);
}

int16_t KeyState::keyState(int virtualKey) const {
    if (!focused_ || virtualKey < 0 || virtualKey >= kCodes) {
        return 0;
    }
    const uint8_t value = byteFor(virtualKey);
    // A held key gives 0xFF80, which is -128 as int16_t, and a held Caps Lock that is on gives
    // 0xFF81, or -127; the sign bit marks down in both.
    int result = (value & kDown) != 0 ? 0xFF80 : 0;
    result |= (value & kToggled) != 0 ? 1 : 0;
    return static_cast<int16_t>(static_cast<uint16_t>(result));
}

uint32_t KeyState::pressCount(int virtualKey) const {
    if (virtualKey < 0 || virtualKey >= kCodes) {
        return 0;
    }
    return presses_[static_cast<size_t>(virtualKey)];
}

}  // namespace platform::input
