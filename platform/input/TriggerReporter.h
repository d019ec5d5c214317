// Turns the analogue triggers of game controllers into axis reports for
// the controllers of their slots: 1017 left, 1018 right, values 0..1, each
// sent when it changes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/Joysticks.h"

namespace platform::joystick {

inline constexpr int kLeftTriggerKey = 1017;
inline constexpr int kRightTriggerKey = 1018;

class TriggerReporter {
public:
    // Returns whether the value reached its controller; one that did not is
    // offered again on the next report.
    using AxisSink = std::function<bool(int slot, int keyCode, float value)>;

    TriggerReporter() { reset(); }

    // Reports every trigger of an occupied slot whose value differs from the
    // last one reported for the device in that slot (a device new in its
    // slot starts from released triggers).
    void report(Joysticks& joysticks, const AxisSink& sink);
    // Forgets the values reported so far.
    void reset();

private:
    std::array<int32_t, Joysticks::kSlots> devices_{};
    std::array<float, Joysticks::kSlots> left_{};
    std::array<float, Joysticks::kSlots> right_{};
};

}  // namespace platform::joystick
