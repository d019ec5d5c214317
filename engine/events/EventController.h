/*
 * Carries a controller's connection change, button change or axis change to listeners, holding
 * only a plain pointer to the controller and, for keys, the key code.
 */
#pragma once

#include "engine/events/Event.h"

namespace cocos2d {

class Controller;

class EventController : public Event {
public:
    enum class ControllerEventType { CONNECTION, BUTTON_STATUS_CHANGED, AXIS_STATUS_CHANGED };

    // Key events carry no value or pressed state: a receiver reads those from the controller, so
    // its status must be set before dispatch.
    EventController(ControllerEventType type, Controller* controller, int keyCode)
        : Event(Type::GAME_CONTROLLER), _controllerEventType(type), _controller(controller), _keyCode(keyCode) {}
    EventController(Controller* controller, bool isConnected)
        : Event(Type::GAME_CONTROLLER),
          _controllerEventType(ControllerEventType::CONNECTION),
          _controller(controller),
          _isConnected(isConnected) {}

    ControllerEventType getControllerEventType() const { return _controllerEventType; }
    Controller* getController() const { return _controller; }
    int getKeyCode() const { return _keyCode; }
    bool isConnected() const { return _isConnected; }

private:
    ControllerEventType _controllerEventType;
    Controller* _controller;
    int _keyCode = 0;
    bool _isConnected = true;
};

}  // namespace cocos2d
