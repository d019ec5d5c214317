#include "platform/input/Input.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/platform/DisplayLink.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/input/BoxProcess.h"
#include "platform/input/KeyState.h"

namespace platform::input {

namespace {

bool mouseButtonSwapped = false;
bool eventWatchRunning = false;

int eventWatch(void* /*userData*/, SDL_Event* event) {
    if (event != nullptr) {
        handleEvent(*event);
        // An output device that went away is replaced by its renderer; one
        // that appeared is tried by a renderer that found none.
        if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0) {
            audio::SdlAudioDevice::notifyDeviceRemoved(event->adevice.which);
        } else if (event->type == SDL_AUDIODEVICEADDED && event->adevice.iscapture == 0) {
            audio::SdlAudioDevice::notifyDeviceAdded();
        }
    }
    return 0;
}

}  // namespace

KeyState& keyState() {
    static KeyState state;
    return state;
}

bool getKeyboardState(uint8_t out[256]) {
    if (out == nullptr) {
        return false;
    }
    keyState().snapshot(out);
    return true;
}

bool takeKeyboardState(uint8_t out[256]) {
    if (out == nullptr) {
        return false;
    }
    keyState().takeSnapshot(out);
    return true;
}

int16_t getKeyState(int virtualKey) { return keyState().keyState(virtualKey); }

bool isWindowActive() { return keyState().focused(); }

bool isMouseButtonSwapped() { return mouseButtonSwapped; }

void setMouseButtonSwapped(bool swapped) { mouseButtonSwapped = swapped; }

cocos2d::Size desktopSize() { return desktopSize(cocos2d::DisplayLink::sdl()); }

cocos2d::Size desktopSize(cocos2d::DisplayLink& link) {
    // Measured on the display the window opens on: a display opened here
    // stays open, and the window's connection is this one.
    if (!link.isUp() && !cocos2d::openDisplay(link)) {
        std::fprintf(stderr, "platform: no display to measure\n");
        return {};
    }
    const std::string driver = link.driverName();
    if (cocos2d::isStandInVideoDriver(driver)) {
        std::fprintf(stderr, "platform: no desktop to measure on the video driver \"%s\"\n", driver.c_str());
        return {};
    }
    const cocos2d::Size size = link.desktopMode();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        std::fprintf(stderr, "platform: desktop mode unavailable: %s\n", link.lastError().c_str());
        return {};
    }
    return size;
}

bool hasDisplay() {
    cocos2d::DisplayLink& link = cocos2d::DisplayLink::sdl();
    if (!cocos2d::openDisplay(link)) return false;
    // Only the reference this check took: a display open before stays open.
    link.disconnect();
    return true;
}

bool showNativeMessageBox(const char* message, const char* title) {
    if (!hasDisplay()) {
        return false;
    }
    // SDL shows the box on its own when video is not started. It shows from
    // a process of its own, which the program's end signals end.
    const int shown = runInBoxProcess([message, title] {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title != nullptr ? title : "",
                                     message != nullptr ? message : "", nullptr) != 0) {
            std::fprintf(stderr, "platform: no message box: %s\n", SDL_GetError());
            return 1;
        }
        return 0;
    });
    return shown == 0;
}

void handleEvent(const SDL_Event& event) { keyState().handleEvent(event); }

bool startEventWatch() {
    if (eventWatchRunning) {
        return true;
    }
    // Holding the events subsystem keeps the watch alive when video is shut
    // down and started again.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "platform: no event loop: %s\n", SDL_GetError());
        return false;
    }
    SDL_AddEventWatch(eventWatch, nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetKeyboardFocus() != nullptr) {
        keyState().setFocused(true);
    }
    eventWatchRunning = true;
    return true;
}

void stopEventWatch() {
    if (!eventWatchRunning) {
        return;
    }
    SDL_DelEventWatch(eventWatch, nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventWatchRunning = false;
}

}  // namespace platform::input
