// SDL's video layer on the player's display: the one connection the
// desktop's measure and the window both use. Opening it differs from a bare
// SDL_InitSubSystem(SDL_INIT_VIDEO) in three ways:
// - a connection that fails for a moment (a busy display server refuses or
//   resets it) is tried again a few times, briefly, before giving up;
// - where the environment names a display (DISPLAY, WAYLAND_DISPLAY) and no
//   video driver was chosen, SDL tries only that display's drivers, so it
//   cannot fall through to one that draws nowhere;
// - a stand-in driver that draws nowhere (offscreen, dummy) is refused:
//   its screen is no desktop.
#pragma once

#include <chrono>
#include <string>

#include "engine/base/Types.h"

namespace cocos2d {

// What opening the display asks of SDL; tests put a fake in its place.
class DisplayLink {
public:
    virtual ~DisplayLink() = default;

    // True while video is started (by anyone).
    virtual bool isUp();
    // One try at starting video, taking one reference on it as
    // SDL_InitSubSystem does (the first reference connects); true when up.
    virtual bool connect();
    // Gives back one reference taken by connect.
    virtual void disconnect();
    // The started video driver's name; "" when none.
    virtual std::string driverName();
    // The primary display's desktop mode in pixels; 0 x 0 when SDL has none.
    virtual Size desktopMode();
    // Why the last call failed, for the log.
    virtual std::string lastError();
    virtual void wait(std::chrono::milliseconds time);
    // The environment variable `name` (as SDL reads it); "" when unset.
    virtual std::string environment(const char* name);

    // The process-wide link to SDL.
    static DisplayLink& sdl();
};

// Tries to connect to a display.
constexpr int kDisplayConnectAttempts = 6;
// Wait between two tries: a busy display server has a moment to take the
// next one, and a display that is truly absent is reported after about a
// second.
constexpr std::chrono::milliseconds kDisplayRetryWait{200};

// Starts video on the player's display, taking one reference on it (kept
// until the caller gives it back with disconnect, or for the process).
// False, with the reason written to stderr, when no display answers any try
// or only a stand-in driver starts (its reference is given back at once).
bool openDisplay(DisplayLink& link = DisplayLink::sdl());

// True for SDL's drivers that draw nowhere, and for no driver ("").
bool isStandInVideoDriver(const std::string& name);

// What the player can do when no display opens, read from the link's
// environment: the driver SDL_VIDEODRIVER chose found none, or the displays
// DISPLAY and WAYLAND_DISPLAY name do not answer, or neither names one;
// then how to choose another video driver (SDL_VIDEODRIVER=wayland, x11 or
// kmsdrm, the ones not yet tried) or to unset the variable in the way.
std::string noDisplayAdvice(DisplayLink& link = DisplayLink::sdl());

// The video drivers to pin SDL to for the displays the environment names:
// "x11" for DISPLAY, "wayland" for WAYLAND_DISPLAY, in SDL's own order of
// preference, comma-separated; "" when neither names one (SDL then picks).
// Null or empty values name no display.
std::string videoDriversForDisplays(const char* x11Display, const char* waylandDisplay);

}  // namespace cocos2d
