#pragma once

// A game controller as the game sees it: a name, an id and the last status of
// each key. Controllers are created and destroyed by the native controller
// hooks below (fed by the game's own joystick poll).

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Controller {
public:
    enum Key {
        JOYSTICK_LEFT_X = 1000,
        JOYSTICK_LEFT_Y = 1001,
        JOYSTICK_RIGHT_X = 1002,
        JOYSTICK_RIGHT_Y = 1003,
        BUTTON_A = 1004,
        BUTTON_B = 1005,
        BUTTON_C = 1006,
        BUTTON_X = 1007,
        BUTTON_Y = 1008,
        BUTTON_Z = 1009,
        BUTTON_DPAD_UP = 1010,
        BUTTON_DPAD_DOWN = 1011,
        BUTTON_DPAD_LEFT = 1012,
        BUTTON_DPAD_RIGHT = 1013,
        BUTTON_DPAD_CENTER = 1014,
        BUTTON_LEFT_SHOULDER = 1015,
        BUTTON_RIGHT_SHOULDER = 1016,
        AXIS_LEFT_TRIGGER = 1017,
        AXIS_RIGHT_TRIGGER = 1018,
        BUTTON_LEFT_THUMBSTICK = 1019,
        BUTTON_RIGHT_THUMBSTICK = 1020,
        BUTTON_START = 1021,
        BUTTON_SELECT = 1022,
        BUTTON_PAUSE = 1023,
    };

    struct KeyStatus {
        bool isPressed = false;
        float value = 0.0f;
        bool isAnalog = false;
    };

    static const std::vector<Controller*>& getAllController();
    static Controller* getControllerByDeviceId(int deviceId);
    // Also reports the analogue triggers of SDL game controllers as axis
    // events (see the application's event pump).
    static void startDiscoveryController();
    static void stopDiscoveryController();
    static bool isDiscoveryEnabled();

    const std::string& getDeviceName() const { return _deviceName; }
    int getDeviceId() const { return _deviceId; }
    // Status as last set by an event for that key.
    const KeyStatus& getKeyStatus(int keyCode) const;

    // Used by the hooks: set a key's status.
    void setKeyStatus(int keyCode, bool isPressed, float value, bool isAnalog);
    void setAxisValue(int keyCode, float value, bool isAnalog);

private:
    friend void win32_nativeControllerConnected(const std::string& name, int id);
    friend void win32_nativeControllerDisconnected(const std::string& name, int id);
    Controller(const std::string& name, int id) : _deviceName(name), _deviceId(id) {}

    std::string _deviceName;
    int _deviceId;
    std::unordered_map<int, KeyStatus> _keys;
};

// Native controller hooks (the game's joystick poll calls them). Events for an
// id that is not connected are ignored.
void win32_nativeControllerConnected(const std::string& name, int id);
void win32_nativeControllerDisconnected(const std::string& name, int id);
void win32_nativeControllerButtonEvent(const std::string& name, int id, int keyCode, bool isPressed, float value,
                                       bool isAnalog);
void win32_nativeControllerAxisEvent(const std::string& name, int id, int keyCode, float value, bool isAnalog);

}  // namespace cocos2d
