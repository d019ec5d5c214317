// The controller event sink that hands joystick changes to the engine, which
// reports them to every controller listener.
#pragma once

#include "ui/input/ControllerPorts.h"

class EngineControllerEvents : public ControllerEventSink {
public:
    void connected(const std::string& name, int id) override;
    void disconnected(const std::string& name, int id) override;
    void buttonEvent(const std::string& name, int id, int keyCode, bool pressed, float value,
                     bool analog) override;
    void axisEvent(const std::string& name, int id, int keyCode, float value, bool analog) override;
};

EngineControllerEvents& engineControllerEvents();
