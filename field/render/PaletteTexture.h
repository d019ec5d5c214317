#pragma once
// A palette texture kept for its owner's whole life: the colours of each
// frame go into the same texture, uploaded again only when they changed, so
// a steady frame makes no texture and no upload.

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

private:
    cocos2d::Texture2D* texture_ = nullptr;  // retained
    std::vector<cocos2d::Color4B> shown_;    // the colours it holds
};
