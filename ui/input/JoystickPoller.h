// Once a frame, turns the numbered joysticks' state into the engine's
// controller events: connection changes, button and hat changes, and the
// four stick axes every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class ControllerEventSink;
class JoystickPort;

class JoystickPoller {
public:
    // Joystick ids beyond this are never polled, however many the system
    // reports.
    static constexpr unsigned kMaxJoysticks = 32;

    // Engine controller key codes the poll produces.
    static constexpr int kKeyLeftX = 1000;
    static constexpr int kKeyLeftY = 1001;
    static constexpr int kKeyRightX = 1002;
    static constexpr int kKeyRightY = 1003;
    static constexpr int kKeyA = 1004;
    static constexpr int kKeyB = 1005;
    static constexpr int kKeyX = 1007;
    static constexpr int kKeyY = 1008;
    static constexpr int kKeyDpadUp = 1010;
    static constexpr int kKeyDpadDown = 1011;
    static constexpr int kKeyDpadLeft = 1012;
    static constexpr int kKeyDpadRight = 1013;
    static constexpr int kKeyLeftShoulder = 1015;
    static constexpr int kKeyRightShoulder = 1016;
    static constexpr int kKeyLeftTrigger = 1017;
    static constexpr int kKeyRightTrigger = 1018;
    static constexpr int kKeyStart = 1021;

    // Hat direction bits.
    static constexpr int kHatUp = 1;
    static constexpr int kHatRight = 2;
    static constexpr int kHatDown = 4;
    static constexpr int kHatLeft = 8;

    struct JoystickState {
        bool connected = false;
        uint32_t buttons = 0;  // button mask of the previous poll
        int povBits = 0;       // hat bits of the previous poll
    };

    JoystickPoller();

    // Polls every id the port reports (at most kMaxJoysticks) and sends the
    // changes to the sink. Does nothing without a port or a sink.
    void poll(JoystickPort* port, ControllerEventSink* sink);

    const JoystickState& state(unsigned id) const { return states_[id < kMaxJoysticks ? id : 0]; }

    // Hat bits of a hat angle in hundredths of a degree; 0 when centred or
    // between the eight directions.
    static int hatBits(uint32_t pov);

private:
    std::array<JoystickState, kMaxJoysticks> states_{};
    // "pad0" to "pad31", built once so that the per-frame poll does not
    // format names.
    std::array<std::string, kMaxJoysticks> names_;
};
