#include "ui/input/sticks/StickDirection.h"

#include <cmath>

#include "ui/input/PadButton.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = 1.5707964f;

// Sector bounds in radians within a quadrant, from the x axis towards y.
constexpr float kSectorBounds[4] = {0.3626794f, 0.6288421f, 0.9419543f, 1.2081170f};

// Bits by quadrant (up-right, up-left, down-left, down-right) and sector
// (horizontal, diagonal, vertical).
constexpr uint32_t kQuadrantBits[4][3] = {
    {PadButton::kRight, PadButton::kUp | PadButton::kRight, PadButton::kUp},
    {PadButton::kLeft, PadButton::kUp | PadButton::kLeft, PadButton::kUp},
    {PadButton::kLeft, PadButton::kDown | PadButton::kLeft, PadButton::kDown},
    {PadButton::kRight, PadButton::kDown | PadButton::kRight, PadButton::kDown},
};

}  // namespace

uint32_t stickAngleToDirection(float x, float y) {
    float a = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    int quadrant = 0;
    if (a >= kHalfPi) {
        quadrant = 1;
        a = kPi - a;
    } else if (a <= -kHalfPi) {
        quadrant = 2;
        a = a + kPi;
    } else if (a < 0.0f) {
        quadrant = 3;
        a = -a;
    }
    int sector = 0;
    while (sector < 4 && !(kSectorBounds[sector] > a)) {
        ++sector;
    }
    const int column = sector == 0 ? 0 : (sector == 4 ? 2 : 1);
    return kQuadrantBits[quadrant][column];
}
