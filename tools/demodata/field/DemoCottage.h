#pragma once

// What Aunt Hesk, the demo cottage's keeper, says: the script group names the line,
// the field group writes it into the cottage's message file, and the
// display tests look for it in the message window.

#include <cstdint>

namespace demofield {

// Line 1 of the field's first message file (text kind 27, "cmes0_pad").
constexpr uint8_t kKeeperLine = 1;
constexpr const char* kKeeperSays = "Mind the lamps, traveller. They burn all night.";

}  // namespace demofield
