// The one mapping from SDL keys to the virtual-key codes that the game
// stores in its key bindings and reads from the key state.
#pragma once

#include <cstdint>

namespace platform::input {

// Virtual-key code of a key, 0 when the key has none. Letters follow the
// key code (the letter printed on the key under the current layout); every
// other key follows the scan code (its position on a US keyboard).
uint8_t virtualKeyFor(int scancode, int keycode);

// Virtual-key code of an SDL mouse button (1 left, 2 middle, 3 right, 4 and
// 5 extra), 0 for other buttons.
uint8_t virtualKeyForMouseButton(int button);

}  // namespace platform::input
