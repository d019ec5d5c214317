// Joystick states from SDL: game controllers where SDL knows a mapping,
// plain joysticks otherwise. Opens devices as they appear, closes them as
// they go. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/JoystickSource.h"

struct _SDL_GameController;
struct _SDL_Joystick;
union SDL_Event;

namespace platform::joystick {

class SdlJoystickSource : public JoystickSource {
public:
    SdlJoystickSource() = default;
    ~SdlJoystickSource() override;
    SdlJoystickSource(const SdlJoystickSource&) = delete;
    SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

    int attached(int32_t* ids, int max) override;
    bool read(int32_t id, PadState& out) override;
    void takeTaps(int32_t id) override;

    // Notes the button and hat presses of the devices it has open; SDL
    // calls it for every event it queues once the source has started.
    void noteEvent(const SDL_Event& event);

private:
    struct Device {
        int32_t id = -1;
        _SDL_GameController* controller = nullptr;
        _SDL_Joystick* joystick = nullptr;  // set for plain joysticks only
        uint32_t tappedButtons = 0;  // bit n: button n went down since the last take
        uint8_t tappedHat = 0;       // hat directions that went down since then
    };
    static constexpr int kMaxDevices = 32;

    bool start();
    void close(Device& device);
    Device* find(int32_t id);

    std::array<Device, kMaxDevices> devices_{};
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace platform::joystick
