/*
 * Turns raw device states into the position records the game polls by slot number. getNumDevs
 * matches the slots to the attached devices and then has the triggers reported, while getPosEx
 * reads the device in one slot and converts its state with fillJoyInfo. The slot table is the
 * shared state: a device keeps its slot from one refresh to the next while it stays attached. The
 * free functions at the end pass calls to one process-wide Joysticks object.
 */
#include "platform/input/Joysticks.h"

#include <SDL_gamecontroller.h>
#include <SDL_joystick.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/input/ControllerDiscovery.h"
#include "platform/input/SdlJoystickSource.h"

namespace platform::joystick {

namespace {

// A raw axis of 0 maps to this value, so a missing axis reads like a stick at rest.
constexpr uint32_t kAxisCentre = 32768;
constexpr uint32_t kZCentre = 32767;

// Button bits of a mapped controller, by record bit (bit n = button n + 1).
constexpr SDL_GameControllerButton kMappedButtons[] = {
    SDL_CONTROLLER_BUTTON_A,             // 0x001
    SDL_CONTROLLER_BUTTON_B,             // 0x002
    SDL_CONTROLLER_BUTTON_X,             // 0x004
    SDL_CONTROLLER_BUTTON_Y,             // 0x008
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,  // 0x010
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, // 0x020
    SDL_CONTROLLER_BUTTON_BACK,          // 0x040
    SDL_CONTROLLER_BUTTON_START,         // 0x080
    SDL_CONTROLLER_BUTTON_LEFTSTICK,     // 0x100
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,    // 0x200
};

// Shifts the signed range up to 0..65535: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t axisPosition(const PadState& state, int axis) {
    if (axis < 0 || axis >= state.axisCount || axis >= PadState::kMaxAxes) {
        return kAxisCentre;
    }
    return static_cast<uint32_t>(static_cast<int32_t>(state.axes[axis]) + 32768);
}

bool buttonDown(const PadState& state, int button) {
    return button >= 0 && button < state.buttonCount && button < PadState::kMaxButtons &&
           state.buttons[button] != 0;
}

// Hat angle in hundredths of a degree clockwise from up; opposite directions
// cancel each other.
uint32_t povFromDirections(bool up, bool right, bool down, bool left) {
    // Up with right gives dx = 1 and dy = 1, so kAngles[2][2] = 4500. Adding left brings dx back
    // to 0 and the angle to kAngles[2][1] = 0, straight up.
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    const int dy = (up ? 1 : 0) - (down ? 1 : 0);
    // Indexed by [dy + 1][dx + 1].
    static constexpr uint32_t kAngles[3][3] = {
        {22500, 18000, 13500},
        {27000, kPovCentered, 9000},
        {31500, 0, 4500},
    };
    return kAngles[dy + 1][dx + 1];
}

}  // namespace

void fillJoyInfo(const PadState& state, JoyInfoEx& info) {
    // dwButtons must start at zero because the loops below only set bits in it.
    std::memset(&info, 0, sizeof info);
    info.dwSize = sizeof(JoyInfoEx);
    info.dwFlags = kReturnAll;
    info.dwZpos = kZCentre;
    if (state.mapped) {
        info.dwXpos = axisPosition(state, SDL_CONTROLLER_AXIS_LEFTX);
        info.dwYpos = axisPosition(state, SDL_CONTROLLER_AXIS_LEFTY);
        info.dwUpos = axisPosition(state, SDL_CONTROLLER_AXIS_RIGHTX);
        info.dwRpos = axisPosition(state, SDL_CONTROLLER_AXIS_RIGHTY);
        for (size_t bit = 0; bit < std::size(kMappedButtons); ++bit) {
            if (buttonDown(state, kMappedButtons[bit])) {
                info.dwButtons |= 1u << bit;
            }
        }
        // The D-pad reaches the record only as an angle: its buttons are not in kMappedButtons, so
        // dwButtonNumber does not count them.
        info.dwPOV = povFromDirections(buttonDown(state, SDL_CONTROLLER_BUTTON_DPAD_UP),
                                       buttonDown(state, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                                       buttonDown(state, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                       buttonDown(state, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    } else {
        info.dwXpos = axisPosition(state, 0);
        info.dwYpos = axisPosition(state, 1);
        info.dwUpos = axisPosition(state, 2);
        info.dwRpos = axisPosition(state, 3);
        // kMaxButtons equals the 32 bits of dwButtons; a larger limit would make the shift below
        // undefined.
        for (int button = 0; button < PadState::kMaxButtons; ++button) {
            if (buttonDown(state, button)) {
                info.dwButtons |= 1u << button;
            }
        }
        info.dwPOV = povFromDirections((state.hat & SDL_HAT_UP) != 0, (state.hat & SDL_HAT_RIGHT) != 0,
                                       (state.hat & SDL_HAT_DOWN) != 0, (state.hat & SDL_HAT_LEFT) != 0);
    }
    info.dwButtonNumber = static_cast<uint32_t>(std::popcount(info.dwButtons));
}

// Empties the slots, since ids belong to the source that gave them, and makes the next getPosEx
// refresh. The source is not owned and must outlive its use here.
void Joysticks::setSource(JoystickSource* source) {
    source_ = source;
    slots_.fill(kFree);
    refreshed_ = false;
}

void Joysticks::refresh() {
    refreshed_ = true;
    constexpr int kMaxAttached = 64;
    int32_t ids[kMaxAttached];
    int count = source_ != nullptr ? source_->attached(ids, kMaxAttached) : 0;
    if (count < 0) {
        count = 0;
    } else if (count > kMaxAttached) {
        count = kMaxAttached;
    }
    auto isAttached = [&](int32_t id) {
        for (int i = 0; i < count; ++i) {
            if (ids[i] == id) {
                return true;
            }
        }
        return false;
    };
    // Slots are freed before any are filled, so a new device can take one given up in the same
    // pass: if slot 0 held id 3, now gone, a new id 7 gets slot 0.
    for (int32_t& slot : slots_) {
        if (slot != kFree && !isAttached(slot)) {
            slot = kFree;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int32_t id = ids[i];
        if (id < 0) {
            continue;
        }
        // An id that already has a slot keeps it, and one listed twice gets no second slot.
        bool placed = false;
        for (int32_t slot : slots_) {
            placed = placed || slot == id;
        }
        // With no slot free the device is left out, and the next refresh tries it again.
        for (unsigned s = 0; s < kSlots && !placed; ++s) {
            if (slots_[s] == kFree) {
                slots_[s] = id;
                placed = true;
            }
        }
    }
}

// Returns the number of slots, not of devices; an empty slot shows as kErrorUnplugged from
// getPosEx.
unsigned Joysticks::getNumDevs() {
    refresh();
    return kSlots;
}

unsigned Joysticks::getPosEx(unsigned id, JoyInfoEx* info) {
    if (id >= kSlots || info == nullptr) {
        return kErrorParams;
    }
    // Only the first poll after a source is set refreshes here; later arrivals get a slot through
    // getNumDevs.
    if (!refreshed_) {
        refresh();
    }
    const int32_t device = slots_[id];
    if (device == kFree || source_ == nullptr) {
        return kErrorUnplugged;
    }
    PadState state;
    if (!source_->read(device, state)) {
        // The slot stays empty until the next refresh, and info is left untouched.
        slots_[id] = kFree;
        return kErrorUnplugged;
    }
    // Must follow the read, or a press shorter than a poll would be forgotten before it was seen.
    source_->takeTaps(device);
    fillJoyInfo(state, *info);
    return kNoError;
}

// Neither refreshes nor frees a slot, and leaves taps for getPosEx to take. On false, left and
// right are unchanged.
bool Joysticks::readTriggers(unsigned slot, float& left, float& right) {
    if (slot >= kSlots || slots_[slot] == kFree || source_ == nullptr) {
        return false;
    }
    PadState state;
    if (!source_->read(slots_[slot], state) || !state.mapped) {
        return false;
    }
    auto triggerValue = [&](int axis) {
        if (axis >= state.axisCount || axis >= PadState::kMaxAxes) {
            return 0.0f;
        }
        // 32767 gives 1, and negative values are clamped to 0.
        return std::clamp(static_cast<float>(state.axes[axis]) / 32767.0f, 0.0f, 1.0f);
    };
    left = triggerValue(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    right = triggerValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return true;
}

namespace {

SdlJoystickSource& sdlSource() {
    // Never destroyed: SDL may already be shut down when the process exits.
    static SdlJoystickSource* source = new SdlJoystickSource();
    return *source;
}

}  // namespace

Joysticks& processJoysticks() {
    static Joysticks joysticks(&sdlSource());
    return joysticks;
}

unsigned getNumDevs() {
    // Refreshing first lets the trigger report work on current slots.
    const unsigned count = processJoysticks().getNumDevs();
    reportDiscoveredTriggers();
    return count;
}

unsigned getPosEx(unsigned id, JoyInfoEx* info) { return processJoysticks().getPosEx(id, info); }

// Null brings back the SDL source.
void setSource(JoystickSource* source) {
    processJoysticks().setSource(source != nullptr ? source : &sdlSource());
}

}  // namespace platform::joystick
