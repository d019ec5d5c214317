/*
 * Passes controller connections, button changes and axis changes on to the engine's native
 * controller hooks with their arguments unchanged. It keeps no state of its own.
 */
#include "ui/input/EngineControllerEvents.h"

#include "engine/events/Controller.h"

void EngineControllerEvents::connected(const std::string& name, int id) {
    cocos2d::win32_nativeControllerConnected(name, id);
}

void EngineControllerEvents::disconnected(const std::string& name, int id) {
    cocos2d::win32_nativeControllerDisconnected(name, id);
}

void EngineControllerEvents::buttonEvent(const std::string& name, int id, int keyCode, bool pressed,
                                         float value, bool analog) {
    cocos2d::win32_nativeControllerButtonEvent(name, id, keyCode, pressed, value, analog);
}

void EngineControllerEvents::axisEvent(const std::string& name, int id, int keyCode, float value,
                                       bool analog) {
    cocos2d::win32_nativeControllerAxisEvent(name, id, keyCode, value, analog);
}

// The instance is created on the first call and lives until the program ends, so GameController
// can keep its address as the default event port.
EngineControllerEvents& engineControllerEvents() {
    static EngineControllerEvents events;
    return events;
}
