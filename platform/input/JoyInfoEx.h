// The joystick position record as the game reads it: thirteen 32-bit
// fields, 52 bytes.
#pragma once

#include <cstdint>

namespace platform::joystick {

inline constexpr unsigned kNoError = 0;
inline constexpr unsigned kErrorParams = 165;
inline constexpr unsigned kErrorUnplugged = 167;
inline constexpr uint32_t kReturnAll = 255;
inline constexpr uint32_t kPovCentered = 65535;

struct JoyInfoEx {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwXpos;          // left stick x, 0..65535
    uint32_t dwYpos;          // left stick y, 0..65535, grows downwards
    uint32_t dwZpos;
    uint32_t dwRpos;          // right stick y
    uint32_t dwUpos;          // right stick x
    uint32_t dwVpos;
    uint32_t dwButtons;       // bit n = button n + 1 down
    uint32_t dwButtonNumber;  // number of buttons down
    uint32_t dwPOV;           // hundredths of a degree clockwise from up, or kPovCentered
    uint32_t dwReserved1;
    uint32_t dwReserved2;
};
static_assert(sizeof(JoyInfoEx) == 52, "the game fills dwSize with 52");

}  // namespace platform::joystick
