/*
 * Keeps, per slot, the device id and the trigger values its sink last accepted, and on each report
 * sends only the values that differ.
 */
#include "platform/input/TriggerReporter.h"

namespace platform::joystick {

void TriggerReporter::reset() {
    devices_.fill(Joysticks::kFree);
    left_.fill(0.0f);
    right_.fill(0.0f);
}

void TriggerReporter::report(Joysticks& joysticks, const AxisSink& sink) {
    for (unsigned slot = 0; slot < Joysticks::kSlots; ++slot) {
        const int32_t device = joysticks.deviceInSlot(slot);
        if (device != devices_[slot]) {
            devices_[slot] = device;
            left_[slot] = 0.0f;
            right_[slot] = 0.0f;
        }
        float left = 0.0f;
        float right = 0.0f;
        if (device == Joysticks::kFree || !joysticks.readTriggers(slot, left, right)) {
            continue;
        }
        const int id = static_cast<int>(slot);
        // The sink runs only for a changed value, and only its acceptance updates the stored one:
        // a refused 0.5 is offered again while the trigger still reads 0.5.
        if (left != left_[slot] && sink(id, kLeftTriggerKey, left)) {
            left_[slot] = left;
        }
        if (right != right_[slot] && sink(id, kRightTriggerKey, right)) {
            right_[slot] = right;
        }
    }
}

}  // namespace platform::joystick
