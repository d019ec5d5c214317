/*
 * Derives the edge words by comparing the new held word with the last one, so update must run once
 * per frame.
 */
#include "ui/input/PadButtonWords.h"

#include <cmath>

void PadButtonWords::update(uint32_t heldNow, float dt, uint32_t pressedAgain) {
    const uint32_t previous = held_;
    const uint32_t again = pressedAgain & previous & heldNow;
    held_ = heldNow;
    pressed_ = (heldNow & ~previous) | again;
    repeated_ = pressed_;
    released_ = (previous & ~heldNow) | again;

    if (heldNow == previous && heldNow != 0 && again == 0) {
        repeatTimer_ += dt;
        const float over = repeatTimer_ - kRepeatDelay;
        if (over >= 0.0f) {
            const float ticks = std::floor(over / kRepeatInterval);
            repeated_ = heldNow;
            // Example: at 0.95 s, over is 0.55 and ticks 2, so 0.6 is taken off; the 0.35 left
            // reaches the next tick at 1.0 s.
            repeatTimer_ -= (ticks + 1.0f) * kRepeatInterval;
        }
    } else {
        repeatTimer_ = 0.0f;
    }
}

void PadButtonWords::reset() {
    held_ = 0;
    pressed_ = 0;
    released_ = 0;
    repeated_ = 0;
    repeatTimer_ = 0.0f;
}

void PadButtonWords::clearEdges() {
    pressed_ = 0;
    released_ = 0;
}
