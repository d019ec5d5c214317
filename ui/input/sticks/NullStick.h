// The on-screen stick that produces nothing, standing in while no scene
// owns a stick.
#pragma once

#include "ui/input/sticks/VirtualStick.h"

class NullStick : public VirtualStick {
public:
    uint32_t getButtons() const override { return 0; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return false; }
};
