// The one real input device: merges the controller buttons, the analogue
// stick and shoulders, the keyboard and the active on-screen stick into the
// button word once a frame.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/2d/Layer.h"
#include "ui/input/ControllerPorts.h"
#include "ui/input/JoystickPoller.h"
#include "ui/input/PadButtonWords.h"
#include "ui/input/VirtualController.h"

// Held by the controller's button and axis callbacks around their update of
// the raw controller state. The per-frame merge takes it only to collect
// the buttons tapped since the last frame.
extern std::mutex inputMutex;

namespace cocos2d {
class Controller;
class EventListenerController;
}  // namespace cocos2d

// A layer kept alive across scenes by the persistent service node, which
// makes it the active virtual controller.
class GameController : public cocos2d::Layer, public VirtualController {
public:
    // Where input comes from and goes to. A null keyboard or joystick port
    // means the platform's, a null event sink the engine's controller hooks,
    // null settings the game-work object's. Without a settings record the
    // face buttons give their own bits and no key is bound.
    struct Ports {
        KeyboardPort* keyboard = nullptr;
        JoystickPort* joysticks = nullptr;
        ControllerEventSink* events = nullptr;
        InputSettings* settings = nullptr;
    };

    // On the platform's keyboard and joysticks, the engine's controller
    // events and the game-work object's settings and play time.
    static GameController* create();
    static GameController* create(const Ports& ports);

    GameController();
    explicit GameController(const Ports& ports);
    // Stops the engine's controller discovery.
    ~GameController() override;

    // Registers the controller listener, starts the engine's controller
    // discovery and schedules the per-frame update.
    bool init() override;

    // One frame: play time, the joystick poll, then the merge. A key or
    // button that went down since the last merge counts as held in it, even
    // when it is up again: a tap shorter than a frame is never lost.
    void update(float dt) override;
    void pollJoysticks();
    void mergeInput(float dt);

    // The service node moves from scene to scene: every scene change clears
    // pressed and released (held and repeated are kept).
    void onExit() override;
    void clearEdges();

    // The engine's controller callbacks. Only button and axis take
    // inputMutex; button callbacks do not check which controller sent them.
    void onConnected(cocos2d::Controller* controller, cocos2d::Event* event);
    void onDisconnected(cocos2d::Controller* controller, cocos2d::Event* event);
    void onButtonDown(cocos2d::Controller* controller, int keyCode, cocos2d::Event* event);
    void onButtonUp(cocos2d::Controller* controller, int keyCode, cocos2d::Event* event);
    void onAxis(cocos2d::Controller* controller, int keyCode, cocos2d::Event* event);

    // The same by name, id and value, for sources outside the engine.
    void controllerConnected(const std::string& name, int id);
    void controllerDisconnected(int id);
    void controllerButtonDown(int keyCode);
    void controllerButtonUp(int keyCode);
    void controllerAxis(int keyCode, float value);

    // The button-word bit of a virtual-key code under the bindings of the
    // settings record; the first match in the order left, right, up, down,
    // cancel (or the second mouse code), decide, Y, X, L, R, start wins.
    static uint32_t keyBindingBits(const ConfigData& config, int code);

    // VirtualController
    uint32_t getHeld() const override { return words_.held(); }
    uint32_t getPressed() const override { return words_.pressed(); }
    uint32_t getReleased() const override { return words_.released(); }
    uint32_t getRepeated() const override { return words_.repeated(); }
    // Clears the stick, the controller and keyboard bits, the four words and
    // the repeat timer; the shoulders are left as they are.
    void reset() override;
    void clearRepeat() override { words_.clearRepeat(); }
    bool isConnected() const override { return deviceId != -1; }
    // Before any button the keyboard while no controller is attached.
    bool keyboardLastUsed() const override {
        return lastSource == InputSource::kNone ? !isConnected() : lastSource == InputSource::kKeyboard;
    }
    void setMode(uint8_t value) override { mode = value; }

    const std::string& getDeviceName() const { return deviceName; }
    int getDeviceId() const { return deviceId; }
    uint32_t getKeyboardBits() const { return keyboardBits; }
    uint8_t getMode() const { return mode; }

private:
    Ports ports_;
    std::string deviceName;
    int deviceId = -1;
    cocos2d::Controller* trackedController = nullptr;  // not owned
    cocos2d::EventListenerController* controllerListener = nullptr;
    bool stickActive = false;
    float stickX = 0.0f;
    float stickY = 0.0f;  // grows downwards
    bool shoulderActive = false;
    float leftShoulder = 0.0f;
    float rightShoulder = 0.0f;
    uint32_t padBits = 0;  // controller buttons down, before the face remapping
    // Controller buttons that went down since the last merge, so that one
    // pressed and released between two frames still gives a pressed frame.
    uint32_t padTaps = 0;
    uint32_t keyboardBits = 0;
    // Where the latest bit that went down came from.
    enum class InputSource : uint8_t { kNone, kKeyboard, kPad };
    InputSource lastSource = InputSource::kNone;
    uint32_t lastDeviceBits = 0;  // the pad's, stick's and shoulders' bits of the last merge
    PadButtonWords words_;
    uint8_t mode = 1;  // stored by setMode; nothing reads it
    JoystickPoller joystickPoller_;
    uint8_t keyState_[256] = {};
};
