/*
 * An input device whose held buttons are the active virtual stick's.
 */
#include "ui/InvaildDevice.h"

#include "ui/VirtualStick.h"

InvaildDevice invalidDeviceInstance;

uint32_t InvaildDevice::getHeld() const {
    return getActiveVirtualStick()->getButtons();
}
