#pragma once
// A palette texture kept for its owner's whole life: the colours of each
// frame go into the same texture, uploaded again only when they changed, so
// a steady frame makes no texture and no upload.

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Texture2D;
}  // namespace cocos2d

class PaletteTexture {
public:
    PaletteTexture() = default;
    ~PaletteTexture();
    PaletteTexture(const PaletteTexture&) = delete;
    PaletteTexture& operator=(const PaletteTexture&) = delete;

    // The count x 1 texture holding the colours (made on first use, made
    // anew when the count changes); null when it cannot be made.
    cocos2d::Texture2D* show(const cocos2d::Color4B* colours, int count);
    // Counts the times the colours it shows changed (a new texture counts).
    unsigned changes() const { return changes_; }
    // The count of the last change that touched one of the colours whose
    // bit is set in used (bit i of word i / 64: colour i): the same as
    // long as none of those colours changes.
    unsigned lastChangeOf(const uint64_t (&used)[4]) const;
    // Sets the bits of the colours that changed since the texture held the
    // contents of generation `from` (a colour changed and changed back
    // counts); false when texture is not the one it shows.
    bool changedSince(const cocos2d::Texture2D* texture, unsigned int from, uint64_t (&colours)[4]) const;

private:
    cocos2d::Texture2D* texture_ = nullptr;  // retained
    std::vector<cocos2d::Color4B> shown_;    // the colours it holds
    unsigned changes_ = 0;
    std::vector<unsigned> changedAt_;        // per colour: the count of its last change
    std::vector<unsigned> changedGeneration_;  // per colour: the texture's generation after its last change
};
