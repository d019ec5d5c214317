/*
 * Cycles a tint through the palette with one timer that serves both the hold and the fade. A new
 * object starts in the fade, mixing from the first colour to the second.
 */
#include "app/title/WarpTint.h"

#include <algorithm>

const cocos2d::Color3B warpTintPalette[7] = {
    {49, 24, 189}, {164, 82, 0}, {16, 115, 32}, {180, 8, 57}, {74, 74, 74}, {123, 0, 197}, {156, 139, 0},
};

namespace {

constexpr float kTintHoldSeconds = 8.0f;
constexpr float kTintFadeSeconds = 4.0f;

}  // namespace

void WarpTint::step(float dt) {
    if (tintFading == 0) {
        tintTimer += dt;
        if (tintTimer >= kTintHoldSeconds) {
            tintFading = 1;
            // Subtracting the limit keeps the overshoot: a hold ending at 8.01 s starts its fade
            // at 0.01 s.
            tintTimer -= kTintHoldSeconds;
        }
    } else {
        const float d = std::min(tintTimer / kTintFadeSeconds, 1.0f);
        const int next = tintIndex >= 6 ? 0 : tintIndex + 1;
        const cocos2d::Color3B& from = warpTintPalette[tintIndex];
        const cocos2d::Color3B& to = warpTintPalette[next];
        auto mix = [d](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * (1.0f - d) + b * d); };
        tint = cocos2d::Color3B(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
        tintTimer += dt;
        if (tintTimer >= kTintFadeSeconds) {
            tintIndex = next;
            tintFading = 0;
            tintTimer -= kTintFadeSeconds;
        }
    }
    if (tintFading == 0) return;
    const int e = std::min(static_cast<int>(4.5f * tintTimer), 16);
    // One second into the fade e is 4, so the offset is -4 and opacity() gives 223. From 2 s the
    // offset climbs back, reaching 0 at about 3.56 s.
    dimOffset = tintTimer < 2.0f ? -e : e - 16;
}
