/*
 * Keeps the list of connected game controllers and turns native joystick reports into engine
 * events. The hooks at the bottom look a controller up by device id, update its stored key status,
 * and then synchronously dispatch an EventController through the Director's dispatcher. Status has
 * to be written before the event goes out, because listeners and the dispatcher read it back from
 * the controller.
 */
#include "engine/events/Controller.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/events/EventController.h"
#include "engine/events/EventDispatcher.h"

namespace cocos2d {

namespace {

std::vector<Controller*>& controllers() {
    static std::vector<Controller*> list;
    return list;
}

// Only stored and reported here; the hooks below work the same whether it is set or not.
bool gDiscovery = false;

void dispatch(EventController& event) { Director::getInstance()->getEventDispatcher()->dispatchEvent(&event); }

}  // namespace

const std::vector<Controller*>& Controller::getAllController() { return controllers(); }

Controller* Controller::getControllerByDeviceId(int deviceId) {
    for (Controller* c : controllers()) {
        if (c->_deviceId == deviceId) return c;
    }
    return nullptr;
}

void Controller::startDiscoveryController() { gDiscovery = true; }
void Controller::stopDiscoveryController() { gDiscovery = false; }
bool Controller::isDiscoveryEnabled() { return gDiscovery; }

// A key with no record yet yields the shared default (not pressed, 0.0), so a query never adds an
// entry to the map.
const Controller::KeyStatus& Controller::getKeyStatus(int keyCode) const {
    static const KeyStatus kNone{};
    auto it = _keys.find(keyCode);
    return it == _keys.end() ? kNone : it->second;
}

void Controller::setKeyStatus(int keyCode, bool isPressed, float value, bool isAnalog) {
    _keys[keyCode] = KeyStatus{isPressed, value, isAnalog};
}

// Leaves isPressed as it was; a key first seen here starts as not pressed.
void Controller::setAxisValue(int keyCode, float value, bool isAnalog) {
    KeyStatus& status = _keys[keyCode];
    status.value = value;
    status.isAnalog = isAnalog;
}

void win32_nativeControllerConnected(const std::string& name, int id) {
    Controller* controller = Controller::getControllerByDeviceId(id);
    // A repeated connect for a known id keeps the existing object and its old name, but still
    // sends the connection event.
    if (controller == nullptr) {
        controller = new Controller(name, id);
        controllers().push_back(controller);
    }
    EventController event(controller, true);
    dispatch(event);
}

void win32_nativeControllerDisconnected(const std::string& name, int id) {
    (void)name;
    Controller* controller = Controller::getControllerByDeviceId(id);
    if (controller == nullptr) return;
    EventController event(controller, false);
    // Listeners run while the controller is still listed and alive. It is deleted right after, so
    // a pointer kept from this event dangles.
    dispatch(event);
    auto& list = controllers();
    list.erase(std::remove(list.begin(), list.end(), controller), list.end());
    delete controller;
}

void win32_nativeControllerButtonEvent(const std::string& name, int id, int keyCode, bool isPressed, float value,
                                       bool isAnalog) {
    (void)name;
    Controller* controller = Controller::getControllerByDeviceId(id);
    if (controller == nullptr) return;
    controller->setKeyStatus(keyCode, isPressed, value, isAnalog);
    EventController event(EventController::ControllerEventType::BUTTON_STATUS_CHANGED, controller, keyCode);
    dispatch(event);
}

void win32_nativeControllerAxisEvent(const std::string& name, int id, int keyCode, float value, bool isAnalog) {
    (void)name;
    Controller* controller = Controller::getControllerByDeviceId(id);
    if (controller == nullptr) return;
    controller->setAxisValue(keyCode, value, isAnalog);
    EventController event(EventController::ControllerEventType::AXIS_STATUS_CHANGED, controller, keyCode);
    dispatch(event);
}

}  // namespace cocos2d
