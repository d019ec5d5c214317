// The abstract input device: the button word in four views. Readers take
// activeVirtualController, or invalidDeviceInstance while it is null
// (currentVirtualController does both), and never keep the pointer across
// frames.
#pragma once

#include <cstdint>

class VirtualController {
public:
    VirtualController() = default;
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;
    // Clears activeVirtualController when it points at this device.
    virtual ~VirtualController();

    // Bits held now.
    virtual uint32_t getHeld() const = 0;
    // Bits that became held in the latest update.
    virtual uint32_t getPressed() const = 0;
    // Bits that stopped being held in the latest update.
    virtual uint32_t getReleased() const = 0;
    // The pressed bits, or the whole held word on an auto-repeat tick.
    virtual uint32_t getRepeated() const = 0;
    virtual void reset() = 0;
    virtual void clearRepeat() {}
    // True when a real game controller is attached.
    virtual bool isConnected() const { return true; }
    // True when the player's latest button came from the keyboard, so that
    // what the screens show for a button is the key; false after a pad's.
    virtual bool keyboardLastUsed() const { return !isConnected(); }
    virtual void setMode(uint8_t mode) {}
};

// The device every reader uses; not owned.
extern VirtualController* activeVirtualController;

// 1 while the player navigates menus with pad or keys, 0 after a touch began
// on a menu; decides whether focus highlights are shown.
extern uint8_t padNavigationActive;

// activeVirtualController, or the do-nothing device while none is active.
VirtualController& currentVirtualController();
