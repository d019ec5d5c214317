// Keyboard state, active-window, mouse-button and desktop queries as the
// game asks them, fed by the window's events on the main thread.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

union SDL_Event;

namespace cocos2d {
class DisplayLink;
}

namespace platform::input {

class KeyState;

// Fills out[256] with the key state by virtual-key code (bit 0x80 down,
// bit 0x01 toggled lock); all zero while the window has no focus. The state
// changes only while events are pumped, so it is stable within a frame.
bool getKeyboardState(uint8_t out[256]);
// The same for the one reader that makes the frame's button word: a key
// pressed and released again since its last call reads down once, so a tap
// shorter than a frame is not lost; a key that went down since the last
// call also has bit 0x40.
bool takeKeyboardState(uint8_t out[256]);
int16_t getKeyState(int virtualKey);

// True while the program's window has the keyboard focus.
bool isWindowActive();

// Whether the primary and secondary mouse buttons are swapped. Only a
// query: no system setting is read or changed; false unless a test sets it.
bool isMouseButtonSwapped();
void setMouseButtonSwapped(bool swapped);

// The primary display's desktop mode in pixels, measured on the display the
// window opens on (cocos2d::openDisplay): when video is not started yet, it
// starts here and stays up for the window. 0 x 0 when no display answers or
// video runs on a stand-in driver, whose screen is no desktop.
cocos2d::Size desktopSize();
cocos2d::Size desktopSize(cocos2d::DisplayLink& link);

// True when a display the player can see exists: the video layer starts
// with a driver that shows its windows (not an off-screen or dummy one). A
// display this check had to open is closed again.
bool hasDisplay();

// Shows a blocking native error box (SDL's own; on X11 it draws the box
// itself with the core X fonts) from a process of its own, which the
// program's SIGTERM and SIGINT end; false, trying nothing, when there is no
// display, and false when no box can be shown or a signal ended it. The
// engine's message box calls it once start() has handed it over.
bool showNativeMessageBox(const char* message, const char* title);

// Feeds one window event to the key state. startEventWatch() makes SDL do
// this for every event it queues; tests call it with events of their own.
void handleEvent(const SDL_Event& event);
bool startEventWatch();
void stopEventWatch();

// The process-wide key state behind the queries above.
KeyState& keyState();

}  // namespace platform::input
