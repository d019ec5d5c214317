#include "engine/platform/DisplayLink.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace cocos2d {

namespace {

// SDL's drivers that start without any display and draw nowhere.
constexpr const char* kStandInVideoDrivers[] = {"offscreen", "dummy"};
// The drivers that show on a screen, offered to a player whose display did
// not open: the two desktop ones, and the console's own screen.
constexpr const char* kScreenVideoDrivers[] = {"wayland", "x11", "kmsdrm"};

// The environment variables that name the displays and the player's driver.
constexpr const char* kX11DisplayVariable = "DISPLAY";
constexpr const char* kWaylandDisplayVariable = "WAYLAND_DISPLAY";
constexpr const char* kVideoDriverVariable = "SDL_VIDEODRIVER";

bool namesSomething(const char* value) { return value != nullptr && value[0] != '\0'; }

// Without a driver chosen by the player (SDL_VIDEODRIVER), SDL is held to
// the drivers of the displays the environment names: when their connection
// fails for a moment it would otherwise go on to the next driver, and at
// last to the offscreen one, whose made-up screen the game would take for
// the desktop.
void pinVideoDriverToNamedDisplays(DisplayLink& link) {
    if (namesSomething(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
    const std::string drivers = videoDriversForDisplays(link.environment(kX11DisplayVariable).c_str(),
                                                        link.environment(kWaylandDisplayVariable).c_str());
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// How to choose a screen driver not among `tried` (a comma-separated
// list, compared without case): "SDL_VIDEODRIVER=a, SDL_VIDEODRIVER=b or
// SDL_VIDEODRIVER=c", each as the player would type it.
std::string otherDriverChoice(const std::string& tried) {
    std::vector<std::string> others;
    for (const char* driver : kScreenVideoDrivers) {
        bool wasTried = false;
        for (size_t start = 0; start <= tried.size() && !wasTried;) {
            const size_t end = std::min(tried.find(',', start), tried.size());
            wasTried = SDL_strcasecmp(tried.substr(start, end - start).c_str(), driver) == 0;
            start = end + 1;
        }
        if (!wasTried) others.emplace_back(driver);
    }
    if (others.empty()) return std::string("another ") + kVideoDriverVariable;
    std::string choice;
    for (size_t i = 0; i < others.size(); ++i) {
        if (i > 0) choice += i + 1 == others.size() ? " or " : ", ";
        choice += std::string(kVideoDriverVariable) + "=" + others[i];
    }
    return choice;
}

// NAME="value".
std::string quoted(const char* name, const std::string& value) { return std::string(name) + "=\"" + value + "\""; }

}  // namespace

bool DisplayLink::isUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool DisplayLink::connect() {
    pinVideoDriverToNamedDisplays(*this);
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

std::string DisplayLink::environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr ? value : "";
}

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

std::string noDisplayAdvice(DisplayLink& link) {
    const std::string chosen = link.environment(kVideoDriverVariable);
    if (!chosen.empty()) {
        return quoted(kVideoDriverVariable, chosen) + " chooses a video driver that found no display; choose " +
               "another with " + otherDriverChoice(chosen) + ", or unset " + kVideoDriverVariable +
               " to open the display " + kX11DisplayVariable + " or " + kWaylandDisplayVariable + " names";
    }
    const std::string x11 = link.environment(kX11DisplayVariable);
    const std::string wayland = link.environment(kWaylandDisplayVariable);
    if (x11.empty() && wayland.empty()) {
        return std::string("neither ") + kX11DisplayVariable + " nor " + kWaylandDisplayVariable +
               " names a display; start it on a desktop";
    }
    std::string named;      // the variables that name a display, with their values
    std::string variables;  // the same without
    const std::pair<const char*, std::string> displays[] = {{kX11DisplayVariable, x11},
                                                            {kWaylandDisplayVariable, wayland}};
    for (const auto& [variable, value] : displays) {
        if (value.empty()) continue;
        named += (named.empty() ? "" : " and ") + quoted(variable, value);
        variables += (variables.empty() ? "" : " and ") + std::string(variable);
    }
    const bool both = !x11.empty() && !wayland.empty();
    return named + (both ? " name displays" : " names a display") + " that did not answer; choose another video " +
           "driver with " + otherDriverChoice(videoDriversForDisplays(x11.c_str(), wayland.c_str())) + ", or unset " +
           variables;
}

std::string videoDriversForDisplays(const char* x11Display, const char* waylandDisplay) {
    // SDL prefers X11 where both are named.
    std::string drivers;
    if (namesSomething(x11Display)) drivers = "x11";
    if (namesSomething(waylandDisplay)) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace cocos2d
