#include "platform/input/KeyMap.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>
#include <SDL_scancode.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::input::virtualKeyFor;
using platform::input::virtualKeyForMouseButton;

struct KeyCase {
    int scancode;
    SDL_Keycode keycode;
    int virtualKey;
};

TEST(KeyMapTest, MapsKeysToVirtualKeyCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 0x41},
        {SDL_SCANCODE_M, SDLK_m, 0x4D},
        {SDL_SCANCODE_Z, SDLK_z, 0x5A},
        // Letters follow the printed letter: the US Q position on a layout that prints A.
        {SDL_SCANCODE_Q, SDLK_a, 0x41},
        {SDL_SCANCODE_SEMICOLON, SDLK_m, 0x4D},
        // A letter position that prints no Latin letter falls back to its position.
        {SDL_SCANCODE_F, 0x430, 0x46},
        {SDL_SCANCODE_0, SDLK_0, 0x30},
        {SDL_SCANCODE_1, SDLK_1, 0x31},
        {SDL_SCANCODE_9, SDLK_9, 0x39},
        // Digits follow the position even where the layout prints something else.
        {SDL_SCANCODE_2, 0xE9, 0x32},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0x25},
        {SDL_SCANCODE_UP, SDLK_UP, 0x26},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0x27},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x08},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E},
        {SDL_SCANCODE_F1, SDLK_F1, 0x70},
        {SDL_SCANCODE_F5, SDLK_F5, 0x74},
        {SDL_SCANCODE_F12, SDLK_F12, 0x7B},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0x6F},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0xA0},
        {SDL_SCANCODE_RALT, SDLK_RALT, 0xA5},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0xC0},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0xDE},
        {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0xE2},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0x90},
        // Keys without a code, and values outside the scan-code range.
        {SDL_SCANCODE_F13, SDLK_F13, 0},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
        {-5, SDLK_UNKNOWN, 0},
        {SDL_NUM_SCANCODES, SDLK_UNKNOWN, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.scancode, c.keycode), c.virtualKey)
            << "scancode " << c.scancode << " keycode " << c.keycode;
    }
}

// Every code the game lets the player bind comes from some key on a US
// keyboard, except 0xDF, which no key in that position produces.
TEST(KeyMapTest, EveryBindableCodeHasAKey) {
    std::set<int> produced;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        SDL_Keycode keycode = SDLK_UNKNOWN;
        if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
            keycode = SDLK_a + (scancode - SDL_SCANCODE_A);
        }
        produced.insert(virtualKeyFor(scancode, keycode));
    }
    std::set<int> bindable = {0x08, 0x0D, 0x1B, 0x20, 0x2E, 0xE2};
    const std::pair<int, int> ranges[] = {{0x25, 0x28}, {0x30, 0x39}, {0x41, 0x5A}, {0x60, 0x6F},
                                          {0xA0, 0xA5}, {0xBA, 0xC0}, {0xDB, 0xDE}};
    for (auto [first, last] : ranges) {
        for (int code = first; code <= last; ++code) {
            bindable.insert(code);
        }
    }
    for (int code : bindable) {
        EXPECT_TRUE(produced.count(code) == 1) << "no key gives 0x" << std::hex << code;
    }
    EXPECT_EQ(produced.count(0xDF), 0u);
}

TEST(KeyMapTest, MapsMouseButtons) {
    const std::pair<int, int> cases[] = {
        {SDL_BUTTON_LEFT, 0x01}, {SDL_BUTTON_RIGHT, 0x02}, {SDL_BUTTON_MIDDLE, 0x04},
        {SDL_BUTTON_X1, 0x05},   {SDL_BUTTON_X2, 0x06},    {0, 0},
        {6, 0},                  {-1, 0},
    };
    for (auto [button, code] : cases) {
        EXPECT_EQ(virtualKeyForMouseButton(button), code) << "button " << button;
    }
}

}  // namespace
