/*
 * Compares each joystick's current state with the one kept from the previous poll and sends the
 * differences to the sink as controller events. For one joystick the order is fixed: connection
 * change, buttons, hat, then the four axes. The stored state is overwritten only after both
 * comparisons, since they need the old masks.
 */
#include "ui/input/JoystickPoller.h"

#include <algorithm>

#include "platform/input/JoyInfoEx.h"
#include "ui/input/ControllerPorts.h"

namespace {

struct MaskKey {
    uint32_t mask;
    int keyCode;
};

// Joystick button masks and their controller key codes, in event order.
constexpr MaskKey kButtonKeys[] = {
    {0x01, JoystickPoller::kKeyA},
    {0x02, JoystickPoller::kKeyB},
    {0x04, JoystickPoller::kKeyX},
    {0x08, JoystickPoller::kKeyY},
    {0x10, JoystickPoller::kKeyLeftShoulder},
    {0x20, JoystickPoller::kKeyRightShoulder},
    {0x80, JoystickPoller::kKeyStart},
};

// Hat bits and their D-pad key codes, in event order.
constexpr MaskKey kHatKeys[] = {
    {JoystickPoller::kHatUp, JoystickPoller::kKeyDpadUp},
    {JoystickPoller::kHatRight, JoystickPoller::kKeyDpadRight},
    {JoystickPoller::kHatDown, JoystickPoller::kKeyDpadDown},
    {JoystickPoller::kHatLeft, JoystickPoller::kKeyDpadLeft},
};

// Maps a raw axis to -1 up to just under 1: 0 gives -1, 32768 gives 0 and 65535 gives about
// 0.99997.
float axisValue(uint32_t raw) {
    return static_cast<float>(raw) / 32768.0f - 1.0f;
}

}  // namespace

JoystickPoller::JoystickPoller() {
    for (unsigned id = 0; id < kMaxJoysticks; ++id) {
        names_[id] = "pad" + std::to_string(id);
    }
}

int JoystickPoller::hatBits(uint32_t pov) {
    switch (pov) {
        case 0: return kHatUp;
        case 4500: return kHatUp | kHatRight;
        case 9000: return kHatRight;
        case 13500: return kHatRight | kHatDown;
        case 18000: return kHatDown;
        case 22500: return kHatDown | kHatLeft;
        case 27000: return kHatLeft;
        case 31500: return kHatLeft | kHatUp;
        default: return 0;
    }
}

void JoystickPoller::poll(JoystickPort* port, ControllerEventSink* sink) {
    if (port == nullptr || sink == nullptr) {
        return;
    }
    // The cap keeps id inside states_ and names_, which hold kMaxJoysticks entries each.
    const unsigned count = std::min(port->getNumDevs(), kMaxJoysticks);
    for (unsigned id = 0; id < count; ++id) {
        JoystickState& entry = states_[id];
        const std::string& name = names_[id];
        const int engineId = static_cast<int>(id);

        platform::joystick::JoyInfoEx info{};
        info.dwSize = sizeof(info);
        info.dwFlags = platform::joystick::kReturnAll;
        const bool connected = port->getPosEx(id, &info) == platform::joystick::kNoError;
        if (connected != entry.connected) {
            if (connected) {
                sink->connected(name, engineId);
            } else {
                sink->disconnected(name, engineId);
            }
            entry.connected = connected;
        }
        // Forgetting the masks makes a button already down at reconnection differ from the stored
        // 0, so it is reported as a new press.
        if (!connected) {
            entry.buttons = 0;
            entry.povBits = 0;
            continue;
        }

        const uint32_t changedButtons = entry.buttons ^ info.dwButtons;
        for (const MaskKey& row : kButtonKeys) {
            if ((changedButtons & row.mask) != 0) {
                // The bit is known to have changed, so an old value of 0 means it is down now.
                // With 0x01 before and 0x03 now, only 0x02 differs and one press of kKeyB goes
                // out. A changed bit without a row in kButtonKeys sends nothing.
                const bool pressed = (entry.buttons & row.mask) == 0;
                sink->buttonEvent(name, engineId, row.keyCode, pressed, 0.0f, false);
            }
        }

        const int pov = hatBits(info.dwPOV);
        // Diagonals are two bits, so turning from up (1) to up-right (3) changes only bit 2 and
        // sends one press of right, while up stays held.
        const int changedHat = entry.povBits ^ pov;
        for (const MaskKey& row : kHatKeys) {
            if ((changedHat & static_cast<int>(row.mask)) != 0) {
                const bool pressed = (entry.povBits & static_cast<int>(row.mask)) == 0;
                sink->buttonEvent(name, engineId, row.keyCode, pressed, 0.0f, false);
            }
        }

        sink->axisEvent(name, engineId, kKeyLeftX, axisValue(info.dwXpos), true);
        sink->axisEvent(name, engineId, kKeyLeftY, axisValue(info.dwYpos), true);
        sink->axisEvent(name, engineId, kKeyRightX, axisValue(info.dwUpos), true);
        sink->axisEvent(name, engineId, kKeyRightY, axisValue(info.dwRpos), true);

        entry.buttons = info.dwButtons;
        entry.povBits = pov;
    }
}
