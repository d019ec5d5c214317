#pragma once

// Long wrapped texts that a screen shows again and again (the licence
// pages): each slot keeps the label its text was laid out in, so that
// showing the same text at the same width again only puts the label back
// into the tree instead of laying the whole text out anew. A slot whose
// text, width or language (which chooses the font) changed lays the new
// text out once. The labels are kept until the holder goes.

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {
class Label;
}

class WrappedTextLabels {
public:
    WrappedTextLabels(size_t slots, float fontSize);
    ~WrappedTextLabels();
    WrappedTextLabels(const WrappedTextLabels&) = delete;
    WrappedTextLabels& operator=(const WrappedTextLabels&) = delete;

    // The label of the slot showing text wrapped at width: a shadow label
    // (createShadowLabel) anchored bottom-left at (0, 0), out of any tree,
    // ready to be added. A slot out of range gets a new label that is not
    // kept. Null only when no label can be made.
    cocos2d::Label* take(size_t slot, const std::string& text, float width);

private:
    cocos2d::Label* makeLabel(const std::string& text, float width) const;

    struct Kept {
        cocos2d::Label* label = nullptr;  // retained; holds the text it was laid out for
        float width = 0.0f;
        int language = 0;  // the languageIndex its font was chosen for
    };
    std::vector<Kept> _slots;
    float _fontSize;
};
