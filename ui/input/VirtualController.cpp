/*
 * A device destroyed while active unhooks itself, so the shared pointer does not dangle and
 * lookups yield a reference to invalidDeviceInstance instead.
 */
#include "ui/input/VirtualController.h"

#include "ui/input/InvaildDevice.h"

VirtualController* activeVirtualController = nullptr;
uint8_t padNavigationActive = 0;

VirtualController::~VirtualController() {
    if (activeVirtualController == this) {
        activeVirtualController = nullptr;
    }
}

VirtualController& currentVirtualController() {
    if (activeVirtualController != nullptr) {
        return *activeVirtualController;
    }
    return invalidDeviceInstance;
}
