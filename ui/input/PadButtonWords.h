// The four views of the button word and the auto-repeat timing, updated
// once a frame from the bits held in that frame.
#pragma once

#include <cstdint>

class PadButtonWords {
public:
    // First repeat this long after the held word last changed, then one
    // every kRepeatInterval while it stays the same and non-zero.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.2f;

    // Takes the bits held this frame and the frame time in seconds. A long
    // frame gives one repeat tick, not several; the next tick stays on the
    // kRepeatInterval grid. `pressedAgain` names bits held in both frames
    // that were let go and pressed again in between: they are released and
    // pressed in this frame, and the repeat starts over.
    void update(uint32_t heldNow, float dt, uint32_t pressedAgain = 0);

    uint32_t held() const { return held_; }
    uint32_t pressed() const { return pressed_; }
    uint32_t released() const { return released_; }
    uint32_t repeated() const { return repeated_; }
    float repeatTimer() const { return repeatTimer_; }

    // Clears the four words and the timer.
    void reset();
    void clearRepeat() { repeated_ = 0; }
    // Clears only pressed and released (a scene change).
    void clearEdges();

private:
    uint32_t held_ = 0;
    uint32_t pressed_ = 0;
    uint32_t released_ = 0;
    uint32_t repeated_ = 0;
    // Seconds the current non-zero held word has stayed unchanged, less the
    // repeat ticks already given.
    float repeatTimer_ = 0.0f;
};
