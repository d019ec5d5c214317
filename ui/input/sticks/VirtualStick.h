// A touch-driven on-screen stick as the input devices see it.
#pragma once

#include <cstdint>

class VirtualStick {
public:
    VirtualStick() = default;
    VirtualStick(const VirtualStick&) = delete;
    VirtualStick& operator=(const VirtualStick&) = delete;
    // Clears activeVirtualStick when it points at this stick.
    virtual ~VirtualStick();

    // The button-word bits the stick produces now.
    virtual uint32_t getButtons() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual void showButtonPanel() {}
    virtual void hideButtonPanel() {}
};

// The stick of the running field, world map or special event; null for none.
// Not owned: the scene that owns the stick sets and clears it.
extern VirtualStick* activeVirtualStick;

// activeVirtualStick, or the do-nothing stick (the same one on every call).
// Never null.
VirtualStick* getActiveVirtualStick();
