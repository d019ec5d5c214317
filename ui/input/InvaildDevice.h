// The device readers see while no game controller exists: it holds only the
// active on-screen stick's buttons and reports no presses, releases or
// repeats.
#pragma once

#include "ui/input/VirtualController.h"

class InvaildDevice : public VirtualController {
public:
    uint32_t getHeld() const override;
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override {}
    void clearRepeat() override {}
    bool isConnected() const override { return true; }
    void setMode(uint8_t) override {}
};

// The one instance, alive for the whole process.
extern InvaildDevice invalidDeviceInstance;
