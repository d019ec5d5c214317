// A joystick source whose devices and states a test sets directly.
#pragma once

#include <map>
#include <vector>

#include "platform/input/JoystickSource.h"

namespace platformtest {

using platform::joystick::JoystickSource;
using platform::joystick::PadState;

// Keeps the attached ids in plug order apart from their states. Both members are public, so a test
// can also list a device that has no state and fails to read.
class FakeSource : public JoystickSource {
public:
    // Counts each call in polls and writes at most max ids; devices beyond that are left out.
    int attached(int32_t* ids, int max) override {
        ++polls;
        int n = 0;
        for (int32_t id : order) {
            if (n < max) {
                ids[n++] = id;
            }
        }
        return n;
    }
    bool read(int32_t id, PadState& out) override {
        auto found = states.find(id);
        if (found == states.end()) {
            return false;
        }
        out = found->second;
        return true;
    }
    void plug(int32_t id, const PadState& state = PadState{}) {
        order.push_back(id);
        states[id] = state;
    }
    // Clears both containers, so a later read of the id returns false.
    void unplug(int32_t id) {
        std::erase(order, id);
        states.erase(id);
    }

    std::vector<int32_t> order;
    std::map<int32_t, PadState> states;
    int polls = 0;
};

}  // namespace platformtest
