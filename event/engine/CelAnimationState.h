// One animated sprite of a special event: which animation of a character it
// plays, its frame and hold counters and its offset. The event owns the
// character; the record only points at it.
#pragma once

#include <cstdint>

class CharacterAnime;

struct CelAnimationState {
    static constexpr int kFixedCelMode = 2;  // show fixedCel instead of the animation
    static constexpr int kNoCompanion = 0xFFFF;

    int frame = 0;       // index in the animation
    int animation = 0;
    int delay = 0;       // frames left on the current cel
    CharacterAnime* character = nullptr;
    uint8_t visible = 0;
    int offsetX = 0;
    int offsetY = 0;
    int celMode = 0;     // 2: the fixed cel; any non-zero value forces the next selection
    int companion = 0;
    int currentId = -1;  // the selected animation id, -1 none
    int fixedCel = 0;
    int drawGroup = 0;   // the events order their records by it
    uint8_t hold = 0;    // the animation does not advance
};

// Selects animation n: a set cel mode is cleared (companion 0xFFFF) and
// forces the change; otherwise selecting the current id does nothing. An n
// below the character's animation count starts that animation at frame 0;
// the delay becomes the current frame's hold.
void selectCelAnimation(CelAnimationState& state, int n);

// Draws the record's cel into the render texture being filled (screen 192
// pixels high) with the given opacity and advances the animation one frame.
// A record without a character, or over a character that has no
// animations (its pictures failed to load), is skipped.
void drawCelAnimationStep(CelAnimationState& state, int opacity);
