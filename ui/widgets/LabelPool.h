#pragma once

// Labels for drawing at once. Code that makes a label, visits it into the
// target being filled and drops it, every frame, takes it from a pool
// instead, and the same labels serve the frames after: a steady frame makes
// no label, and a label whose text did not change keeps its glyph quads.
// take() hands out a label as createLabel(text, fontSize) would make it
// (anchor, position, scale, colour, opacity, no shadow or outline); once the
// director has begun a new frame the pool hands out its first label again.
// A label that somebody else still holds (added to a tree, retained) is
// left to them and a new one takes its place. Wrapping width and alignment
// are not put back: a caller that sets them sets them on every take.

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {
class Label;
}

class LabelPool {
public:
    LabelPool() = default;
    ~LabelPool();
    LabelPool(const LabelPool&) = delete;
    LabelPool& operator=(const LabelPool&) = delete;

    // As createLabel(text, fontSize); null only when a label cannot be made.
    cocos2d::Label* take(const std::string& text, float fontSize);

private:
    struct Kept {
        cocos2d::Label* label = nullptr;  // retained
        float fontSize = 0.0f;
        int language = 0;  // the languageIndex its font was chosen for
    };
    std::vector<Kept> _labels;
    size_t _next = 0;
    unsigned int _frame = 0;
};
