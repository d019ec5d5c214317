// The world keeps its colours (the world colour table, the map's live
// palette, the sprite palettes) as packed RGBA words: red in the low byte,
// then green, blue and alpha.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

constexpr uint32_t packWorldColour(const cocos2d::Color4B& c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}

constexpr cocos2d::Color4B unpackWorldColour(uint32_t rgba) {
    return cocos2d::Color4B(static_cast<GLubyte>(rgba), static_cast<GLubyte>(rgba >> 8),
                            static_cast<GLubyte>(rgba >> 16), static_cast<GLubyte>(rgba >> 24));
}
