/*
 * Merges pad buttons, stick, shoulders, keyboard and virtual stick into one word of held buttons
 * per frame. Controller events arrive through the listener and are stored in padBits, padTaps and
 * the axis fields; update polls the joysticks first, so that changes reported during the poll
 * count in the same frame, and then calls mergeInput. That applies the face-button assignment and
 * the key bindings from the settings and hands the result to words_, which keeps the held state
 * and its edges.
 */
#include "ui/input/GameController.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/state/ConfigData.h"
#include "engine/events/Controller.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerController.h"
#include "platform/input/KeyState.h"
#include "ui/input/EngineControllerEvents.h"
#include "ui/input/GameWorkInputSettings.h"
#include "ui/input/PadButton.h"
#include "ui/input/PlatformInputPorts.h"
#include "ui/input/sticks/StickDirection.h"
#include "ui/input/sticks/VirtualStick.h"

// Held while the button and axis handlers change their fields and while mergeInput takes the pad
// bits.
std::mutex inputMutex;

namespace {

// A stick at this length or less counts as released.
constexpr float kStickDeadZone = 0.2f;
// An analogue shoulder at this value or more is down.
constexpr float kShoulderThreshold = 0.1f;
// The keyboard state's bits: the key is down (or was tapped since the last
// take), and it went down since the last take.
constexpr uint8_t kKeyDownBit = platform::input::KeyState::kDown;
constexpr uint8_t kKeyWentDownBit = platform::input::KeyState::kWentDown;

struct KeyBit {
    int keyCode;
    uint32_t bit;
    uint32_t clears;  // the opposite D-pad direction
};

// Controller key codes of the buttons and their bits.
constexpr KeyBit kButtonBits[] = {
    {JoystickPoller::kKeyA, PadButton::kDecide, 0},
    {JoystickPoller::kKeyB, PadButton::kCancel, 0},
    {JoystickPoller::kKeyX, PadButton::kX, 0},
    {JoystickPoller::kKeyY, PadButton::kY, 0},
    {JoystickPoller::kKeyDpadUp, PadButton::kUp, PadButton::kDown},
    {JoystickPoller::kKeyDpadDown, PadButton::kDown, PadButton::kUp},
    {JoystickPoller::kKeyDpadLeft, PadButton::kLeft, PadButton::kRight},
    {JoystickPoller::kKeyDpadRight, PadButton::kRight, PadButton::kLeft},
    {JoystickPoller::kKeyLeftShoulder, PadButton::kL, 0},
    {JoystickPoller::kKeyRightShoulder, PadButton::kR, 0},
    {JoystickPoller::kKeyStart, PadButton::kStart, 0},
};

// Null for a code without a row; both button handlers then ignore the event.
const KeyBit* findButton(int keyCode) {
    for (const KeyBit& row : kButtonBits) {
        if (row.keyCode == keyCode) {
            return &row;
        }
    }
    return nullptr;
}

// The raw bits of controller buttons A, B, Y and X, in the order of the
// settings record's face-button assignment.
constexpr uint32_t kFaceBits[4] = {PadButton::kDecide, PadButton::kCancel, PadButton::kY, PadButton::kX};

// Binding slots in the order keyBindingBits compares them, with their bits.
struct SlotBit {
    int slot;
    uint32_t bit;
};
// The order matters, since the first match wins: a key bound to both slot 8 and slot 0 gives only
// kLeft.
constexpr SlotBit kBindingOrder[] = {
    {8, PadButton::kLeft},   {9, PadButton::kRight}, {7, PadButton::kUp},
    {10, PadButton::kDown},  {1, PadButton::kCancel}, {0, PadButton::kDecide},
    {2, PadButton::kY},      {3, PadButton::kX},      {4, PadButton::kL},
    {5, PadButton::kR},      {6, PadButton::kStart},
};

}  // namespace

GameController* GameController::create() {
    return create(Ports{});
}

// Returns an autoreleased object, so the caller must add it to a parent or retain it to keep it.
// When init fails the object is deleted and null is returned.
GameController* GameController::create(const Ports& ports) {
    auto* controller = new (std::nothrow) GameController(ports);
    if (controller != nullptr && controller->init()) {
        controller->autorelease();
        return controller;
    }
    delete controller;
    return nullptr;
}

GameController::GameController() : GameController(Ports{}) {}

// Replaces each null port with the platform's own, so tests can set just the ones they need. Only
// pointers are kept, so ports passed in must outlive the controller.
GameController::GameController(const Ports& ports) : ports_(ports) {
    if (ports_.keyboard == nullptr) {
        ports_.keyboard = &platformKeyboardPort();
    }
    if (ports_.joysticks == nullptr) {
        ports_.joysticks = &platformJoystickPort();
    }
    if (ports_.events == nullptr) {
        ports_.events = &engineControllerEvents();
    }
    if (ports_.settings == nullptr) {
        ports_.settings = &gameWorkInputSettings();
    }
}

GameController::~GameController() {
    cocos2d::Controller::stopDiscoveryController();
}

bool GameController::init() {
    if (!Layer::init()) {
        return false;
    }
    controllerListener = cocos2d::EventListenerController::create();
    if (controllerListener == nullptr) {
        return false;
    }
    controllerListener->onConnected = [this](cocos2d::Controller* c, cocos2d::Event* e) { onConnected(c, e); };
    controllerListener->onDisconnected = [this](cocos2d::Controller* c, cocos2d::Event* e) {
        onDisconnected(c, e);
    };
    controllerListener->onKeyDown = [this](cocos2d::Controller* c, int key, cocos2d::Event* e) {
        onButtonDown(c, key, e);
    };
    controllerListener->onKeyUp = [this](cocos2d::Controller* c, int key, cocos2d::Event* e) {
        onButtonUp(c, key, e);
    };
    controllerListener->onAxisEvent = [this](cocos2d::Controller* c, int key, cocos2d::Event* e) {
        onAxis(c, key, e);
    };
    // Tying the listener to this node means that it receives events only while the node is running
    // and goes away with it.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(controllerListener, this);
    cocos2d::Controller::startDiscoveryController();
    scheduleUpdate();
    return true;
}

// No update runs after this, so a press from the last frame would otherwise stay visible as new.
void GameController::onExit() {
    Layer::onExit();
    clearEdges();
}

// The newest controller takes over from the one tracked before; a repeated report of the same one
// changes nothing.
void GameController::onConnected(cocos2d::Controller* controller, cocos2d::Event*) {
    if (controller == nullptr || controller == trackedController) {
        return;
    }
    trackedController = controller;
    deviceName = controller->getDeviceName();
    deviceId = controller->getDeviceId();
}

void GameController::onDisconnected(cocos2d::Controller* controller, cocos2d::Event*) {
    if (controller == nullptr || controller != trackedController) {
        return;
    }
    // Only the loss of the tracked controller gets here; -1 stands for no device.
    trackedController = nullptr;
    deviceId = -1;
    reset();
}

// The controller is not looked at, so buttons of every connected pad act together.
void GameController::onButtonDown(cocos2d::Controller*, int keyCode, cocos2d::Event*) {
    controllerButtonDown(keyCode);
}

void GameController::onButtonUp(cocos2d::Controller*, int keyCode, cocos2d::Event*) {
    controllerButtonUp(keyCode);
}

void GameController::onAxis(cocos2d::Controller* controller, int keyCode, cocos2d::Event*) {
    if (controller != nullptr) {
        // The event carries only the key code, so the value is fetched from the controller.
        controllerAxis(keyCode, controller->getKeyStatus(keyCode).value);
    }
}

void GameController::update(float dt) {
    if (ports_.settings != nullptr) {
        ports_.settings->addPlayTime(dt);
    }
    pollJoysticks();
    mergeInput(dt);
}

void GameController::pollJoysticks() {
    joystickPoller_.poll(ports_.joysticks, ports_.events);
}

// Returns the bit of the first slot in kBindingOrder that is bound to code, or 0. The second mouse
// binding counts as another cancel key and is tried at cancel's place, so a code that is also
// bound to Up gives Up.
uint32_t GameController::keyBindingBits(const ConfigData& config, int code) {
    for (const SlotBit& row : kBindingOrder) {
        if (config.keyBindings[row.slot] == code) {
            return row.bit;
        }
        if (row.bit == PadButton::kCancel && config.mouseBindings[1] == code) {
            return row.bit;
        }
    }
    return 0;
}

void GameController::mergeInput(float dt) {
    uint32_t stick = 0;
    if (stickActive) {
        // Measures the length over both axes: (0.1, 0.1) has length 0.14 and is released, (0.3, 0)
        // still counts. The stick then stays inactive until the next axis event.
        if (std::sqrt(stickX * stickX + stickY * stickY) <= kStickDeadZone) {
            stickActive = false;
            stickX = 0.0f;
            stickY = 0.0f;
        } else {
            stick = stickAngleToDirection(stickX, -stickY);
        }
    }

    uint32_t shoulders = 0;
    if (shoulderActive) {
        // Both shoulders must be below the threshold to end this state; with the left at 0.5 and
        // the right at 0.05 only kL2 is set.
        if (leftShoulder < kShoulderThreshold && rightShoulder < kShoulderThreshold) {
            shoulderActive = false;
            leftShoulder = 0.0f;
            rightShoulder = 0.0f;
        } else {
            if (leftShoulder >= kShoulderThreshold) {
                shoulders |= PadButton::kL2;
            }
            if (rightShoulder >= kShoulderThreshold) {
                shoulders |= PadButton::kR2;
            }
        }
    }

    // Without a record the face buttons keep their raw bits and the keyboard adds nothing.
    const ConfigData* config = ports_.settings != nullptr ? ports_.settings->configData() : nullptr;

    uint32_t pad = 0;
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        // A button pressed and released between two frames is gone from padBits but still in
        // padTaps, so it shows for one frame. Reading and clearing under one lock keeps a tap that
        // arrives meanwhile for the next frame.
        pad = padBits | padTaps;
        padTaps = 0;
    }

    // Face buttons A, B, Y, X produce the bits their assignment names.
    uint32_t raw = pad | shoulders | stick;
    uint32_t out = 0;
    if (config != nullptr) {
        for (int i = 0; i < 4; ++i) {
            if ((raw & kFaceBits[i]) != 0) {
                // A damaged settings record cannot bring in bits the word
                // never uses.
                out |= static_cast<uint32_t>(config->padAssignments[i]) & PadButton::kAll;
                // Assigned bits go to out and the raw bit is removed, so swapped buttons do not
                // chain: with A set to cancel and B to decide, pressing A gives cancel only.
                raw &= ~kFaceBits[i];
            }
        }
    }
    out |= raw;

    // The result of the next call is not checked; a port that fills in nothing then means that no
    // key is down.
    std::memset(keyState_, 0, sizeof(keyState_));
    ports_.keyboard->takeKeyboardState(keyState_);
    keyboardBits = 0;
    uint32_t keysWentDown = 0;
    if (config != nullptr) {
        for (int code = 0; code < 256; ++code) {
            if ((keyState_[code] & kKeyDownBit) != 0) {
                keyboardBits |= keyBindingBits(*config, code);
            }
            if ((keyState_[code] & kKeyWentDownBit) != 0) {
                keysWentDown |= keyBindingBits(*config, code);
            }
        }
    }
    // Without focus, keys and pad count as released, while the virtual stick still counts. The
    // taps have already been taken above, so they do not show up once focus returns.
    if (!ports_.keyboard->isWindowActive()) {
        keyboardBits = 0;
        keysWentDown = 0;
        out = 0;
    }

    const uint32_t held = out | keyboardBits | getActiveVirtualStick()->getButtons();
    // A key that went down makes the keyboard the player's; a pad button,
    // the stick or a shoulder that went down makes it the pad.
    const uint32_t fromKeys = keyboardBits & ~words_.held();
    // Compared with the last device bits alone, so a pad press counts even when a key holds the
    // same bit. If both are new in one frame, the pad wins.
    const uint32_t fromDevice = out & ~lastDeviceBits;
    if (fromDevice != 0) lastSource = InputSource::kPad;
    else if (fromKeys != 0) lastSource = InputSource::kKeyboard;
    lastDeviceBits = out;
    // A key let go and pressed again since the last frame presses again,
    // though its bit was held in both frames.
    words_.update(held, dt, keysWentDown);
}

void GameController::clearEdges() {
    words_.clearEdges();
}

void GameController::reset() {
    stickActive = false;
    stickX = 0.0f;
    stickY = 0.0f;
    padBits = 0;
    padTaps = 0;
    keyboardBits = 0;
    words_.reset();
}

// Takes over a device known only by name and id. There is no controller object for it, so the
// tracked one is forgotten.
void GameController::controllerConnected(const std::string& name, int id) {
    if (id == deviceId) {
        return;
    }
    trackedController = nullptr;
    deviceName = name;
    deviceId = id;
}

void GameController::controllerDisconnected(int id) {
    // The first test keeps a call with id -1 from matching the value that means no device.
    if (deviceId == -1 || id != deviceId) {
        return;
    }
    deviceId = -1;
    trackedController = nullptr;
    reset();
}

void GameController::controllerButtonDown(int keyCode) {
    std::lock_guard<std::mutex> lock(inputMutex);
    if (const KeyBit* row = findButton(keyCode)) {
        // Pressing one D-pad direction drops the opposite one: with kUp held, a press of Down
        // leaves only kDown, so the two are never held together here.
        padBits = (padBits | row->bit) & ~row->clears;
        padTaps = (padTaps | row->bit) & ~row->clears;
    }
}

void GameController::controllerButtonUp(int keyCode) {
    std::lock_guard<std::mutex> lock(inputMutex);
    if (const KeyBit* row = findButton(keyCode)) {
        // padTaps is left alone, so a press that mergeInput has not seen yet is not lost.
        padBits &= ~row->bit;
    }
}

void GameController::controllerAxis(int keyCode, float value) {
    std::lock_guard<std::mutex> lock(inputMutex);
    // Only stores the value and marks its group active; dead zone and threshold are applied in
    // mergeInput. Other axis codes are ignored.
    switch (keyCode) {
        case JoystickPoller::kKeyLeftX:
            stickX = value;
            stickActive = true;
            break;
        case JoystickPoller::kKeyLeftY:
            stickY = value;
            stickActive = true;
            break;
        case JoystickPoller::kKeyLeftTrigger:
            leftShoulder = value;
            shoulderActive = true;
            break;
        case JoystickPoller::kKeyRightTrigger:
            rightShoulder = value;
            shoulderActive = true;
            break;
        default:
            break;
    }
}
