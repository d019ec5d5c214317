/*
 * Keeps a table of opened SDL devices and reads their axes, buttons and hat into PadState records.
 * Calling attached() starts the SDL subsystem on first use, closes entries whose device is gone,
 * opens new ones and lists the ids; read() and takeTaps() work only on ids found in that table. An
 * event watch collects presses in each entry, and read() merges them into the polled state. They
 * stay there until takeTaps(), so a press shows in each read up to that call.
 */
#include "platform/input/SdlJoystickSource.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform::joystick {

namespace {

int watchJoystickEvents(void* source, SDL_Event* event) {
    if (source != nullptr && event != nullptr) {
        static_cast<SdlJoystickSource*>(source)->noteEvent(*event);
    }
    return 0;
}

// A button number outside PadState's range gives an empty mask, so it is never shifted and marks
// nothing when ORed in.
uint32_t buttonBit(int button) {
    return button >= 0 && button < PadState::kMaxButtons ? 1u << button : 0u;
}

}  // namespace

SdlJoystickSource::~SdlJoystickSource() {
    if (!started_) {
        return;
    }
    // The watch goes first, because it holds a pointer to this object and writes into the entries
    // closed below; the handles are closed before the subsystem they came from quits.
    SDL_DelEventWatch(watchJoystickEvents, this);
    for (Device& device : devices_) {
        close(device);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlJoystickSource::start() {
    // A failure is remembered, so later polls neither retry nor print the message again.
    if (started_ || failed_) {
        return started_;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "platform: joysticks unavailable: %s\n", SDL_GetError());
        failed_ = true;
        return false;
    }
    SDL_AddEventWatch(watchJoystickEvents, this);
    started_ = true;
    return true;
}

void SdlJoystickSource::noteEvent(const SDL_Event& event) {
    Device* device = nullptr;
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
        device = find(event.cbutton.which);
        // A device open as a controller also raises raw joystick events, whose button numbers can
        // differ from the mapped ones; testing the open handle lets only the matching kind count.
        if (device != nullptr && device->controller != nullptr) {
            device->tappedButtons |= buttonBit(event.cbutton.button);
        }
        break;
    case SDL_JOYBUTTONDOWN:
        device = find(event.jbutton.which);
        if (device != nullptr && device->joystick != nullptr) {
            device->tappedButtons |= buttonBit(event.jbutton.button);
        }
        break;
    case SDL_JOYHATMOTION:
        device = find(event.jhat.which);
        // Only hat 0 counts, since read() reports no other.
        if (device != nullptr && device->joystick != nullptr && event.jhat.hat == 0) {
            device->tappedHat |= event.jhat.value;
        }
        break;
    default:
        break;
    }
}

void SdlJoystickSource::takeTaps(int32_t id) {
    if (Device* device = find(id)) {
        device->tappedButtons = 0;
        device->tappedHat = 0;
    }
}

void SdlJoystickSource::close(Device& device) {
    if (device.controller != nullptr) {
        SDL_GameControllerClose(device.controller);
    }
    if (device.joystick != nullptr) {
        SDL_JoystickClose(device.joystick);
    }
    device = Device{};
}

SdlJoystickSource::Device* SdlJoystickSource::find(int32_t id) {
    for (Device& device : devices_) {
        // Free entries carry id -1, so without the second test a lookup of -1 would return one of
        // them.
        if (device.id == id && id >= 0) {
            return &device;
        }
    }
    return nullptr;
}

int SdlJoystickSource::attached(int32_t* ids, int max) {
    if (!start()) {
        return 0;
    }
    // Takes in hot-plugged devices even when nobody pumps events.
    SDL_JoystickUpdate();
    const int present = std::max(0, SDL_NumJoysticks());
    // Close the devices that went away.
    for (Device& device : devices_) {
        if (device.id < 0) {
            continue;
        }
        // Device indexes shift as devices come and go, so entries are matched by instance id,
        // which SDL keeps for as long as the device is connected.
        bool stillThere = false;
        for (int index = 0; index < present && !stillThere; ++index) {
            stillThere = SDL_JoystickGetDeviceInstanceID(index) == device.id;
        }
        if (!stillThere) {
            close(device);
        }
    }
    int count = 0;
    for (int index = 0; index < present; ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0) {
            continue;
        }
        if (find(id) == nullptr) {
            Device* freeEntry = nullptr;
            for (Device& device : devices_) {
                if (device.id < 0) {
                    freeEntry = &device;
                    break;
                }
            }
            if (freeEntry == nullptr) {
                continue;  // more devices than we track
            }
            // Opened in a local first, so a failed open leaves the table entry free.
            Device opened;
            if (SDL_IsGameController(index)) {
                opened.controller = SDL_GameControllerOpen(index);
            } else {
                opened.joystick = SDL_JoystickOpen(index);
            }
            if (opened.controller == nullptr && opened.joystick == nullptr) {
                continue;  // it may open on a later poll
            }
            opened.id = id;
            *freeEntry = opened;
        }
        // Devices beyond max stay open but are not listed.
        if (count < max) {
            ids[count++] = id;
        }
    }
    return count;
}

bool SdlJoystickSource::read(int32_t id, PadState& out) {
    Device* device = find(id);
    if (device == nullptr) {
        return false;
    }
    out = PadState{};
    if (device->controller != nullptr) {
        if (!SDL_GameControllerGetAttached(device->controller)) {
            return false;
        }
        out.mapped = true;
        out.axisCount = std::min<int>(SDL_CONTROLLER_AXIS_MAX, PadState::kMaxAxes);
        for (int axis = 0; axis < out.axisCount; ++axis) {
            out.axes[axis] =
                SDL_GameControllerGetAxis(device->controller, static_cast<SDL_GameControllerAxis>(axis));
        }
        out.buttonCount = std::min<int>(SDL_CONTROLLER_BUTTON_MAX, PadState::kMaxButtons);
        for (int button = 0; button < out.buttonCount; ++button) {
            out.buttons[button] = SDL_GameControllerGetButton(
                device->controller, static_cast<SDL_GameControllerButton>(button));
            // A button 3 pressed and released since the last take polls as 0, but bit 0x8 in
            // tappedButtons makes it read 1.
            out.buttons[button] |= (device->tappedButtons & buttonBit(button)) != 0 ? 1 : 0;
        }
        return true;
    }
    SDL_Joystick* joystick = device->joystick;
    if (joystick == nullptr || !SDL_JoystickGetAttached(joystick)) {
        return false;
    }
    out.axisCount = std::clamp(SDL_JoystickNumAxes(joystick), 0, PadState::kMaxAxes);
    for (int axis = 0; axis < out.axisCount; ++axis) {
        out.axes[axis] = SDL_JoystickGetAxis(joystick, axis);
    }
    out.buttonCount = std::clamp(SDL_JoystickNumButtons(joystick), 0, PadState::kMaxButtons);
    for (int button = 0; button < out.buttonCount; ++button) {
        out.buttons[button] = SDL_JoystickGetButton(joystick, button);
        out.buttons[button] |= (device->tappedButtons & buttonBit(button)) != 0 ? 1 : 0;
    }
    out.hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : SDL_HAT_CENTERED;
    // Tapping up (1) while right (2) is held gives 3, so a tap can combine with the current
    // direction.
    out.hat |= device->tappedHat;
    return true;
}

}  // namespace platform::joystick
