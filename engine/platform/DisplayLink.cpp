#include "engine/platform/DisplayLink.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

namespace cocos2d {

namespace {

// SDL's drivers that start without any display and draw nowhere.
constexpr const char* kStandInVideoDrivers[] = {"offscreen", "dummy"};

bool namesSomething(const char* value) { return value != nullptr && value[0] != '\0'; }

// Without a driver chosen by the player (SDL_VIDEODRIVER), SDL is held to
// the drivers of the displays the environment names: when their connection
// fails for a moment it would otherwise go on to the next driver, and at
// last to the offscreen one, whose made-up screen the game would take for
// the desktop.
void pinVideoDriverToNamedDisplays() {
    if (namesSomething(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
    const std::string drivers = videoDriversForDisplays(SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

bool DisplayLink::isUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool DisplayLink::connect() {
    pinVideoDriverToNamedDisplays();
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void DisplayLink::disconnect() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

std::string DisplayLink::driverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

Size DisplayLink::desktopMode() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return {};
    return Size(static_cast<float>(mode.w), static_cast<float>(mode.h));
}

std::string DisplayLink::lastError() { return SDL_GetError(); }

void DisplayLink::wait(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

DisplayLink& DisplayLink::sdl() {
    static DisplayLink link;
    return link;
}

bool openDisplay(DisplayLink& link) {
    for (int attempt = 0; attempt < kDisplayConnectAttempts; ++attempt) {
        if (attempt > 0) link.wait(kDisplayRetryWait);
        if (!link.connect()) {
            std::fprintf(stderr, "display: no connection (try %d of %d): %s\n", attempt + 1,
                         kDisplayConnectAttempts, link.lastError().c_str());
            continue;
        }
        const std::string driver = link.driverName();
        if (!isStandInVideoDriver(driver)) return true;
        link.disconnect();
        std::fprintf(stderr, "display: only the video driver \"%s\" started, which shows nothing\n", driver.c_str());
        return false;
    }
    return false;
}

bool isStandInVideoDriver(const std::string& name) {
    if (name.empty()) return true;
    for (const char* standIn : kStandInVideoDrivers) {
        if (SDL_strcasecmp(name.c_str(), standIn) == 0) return true;
    }
    return false;
}

std::string videoDriversForDisplays(const char* x11Display, const char* waylandDisplay) {
    // SDL prefers X11 where both are named.
    std::string drivers;
    if (namesSomething(x11Display)) drivers = "x11";
    if (namesSomething(waylandDisplay)) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace cocos2d
