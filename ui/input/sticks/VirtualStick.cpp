/*
 * Holds the one global stick pointer and gives callers a shared inert stick while it is null, so
 * they need no null check.
 */
#include "ui/input/sticks/VirtualStick.h"

#include "ui/input/sticks/NullStick.h"

VirtualStick* activeVirtualStick = nullptr;

VirtualStick::~VirtualStick() {
    if (activeVirtualStick == this) {
        activeVirtualStick = nullptr;
    }
}

VirtualStick* getActiveVirtualStick() {
    if (activeVirtualStick != nullptr) {
        return activeVirtualStick;
    }
    // Created on first use, destroyed at process exit.
    static NullStick nullStick;
    return &nullStick;
}
