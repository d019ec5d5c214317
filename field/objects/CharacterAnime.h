// A character with an animation table, for the special-event scenes: per
// animation a loop value and its frames, per frame a cel, the frames it is
// held and an offset.
#pragma once

#include <cstddef>
#include <vector>

#include "field/objects/Character.h"

class CharacterAnime : public Character {
public:
    struct Animation {
        int loop = 0;
        int frameCount = 0;
        std::vector<int> cel;
        std::vector<int> holdFrames;  // the player loads its frame timer from it
        std::vector<int> offsetX;
        std::vector<int> offsetY;
    };

    CharacterAnime() = default;
    void unload() override;

    // From a table of ints: the animation count, then per animation its loop
    // value, its frame count f and f groups of (cel, hold frames, offset x,
    // offset y). A table that ends early ends the animations it cuts short
    // there. Without a table (null): one animation per cell of the sheet,
    // each one frame of its cell held for one frame.
    void setAnimations(const int* table, size_t count);

    int animationCount = 0;
    std::vector<Animation> animations;
};
