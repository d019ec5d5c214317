/*
 * Looks up the active on-screen stick afresh on every read.
 */
#include "ui/input/InvaildDevice.h"

#include "ui/input/sticks/VirtualStick.h"

InvaildDevice invalidDeviceInstance;

uint32_t InvaildDevice::getHeld() const {
    return getActiveVirtualStick()->getButtons();
}
