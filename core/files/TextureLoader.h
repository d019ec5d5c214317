#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Image;
class Texture2D;
}  // namespace cocos2d

// Pictures read through the file layer (archive first, then disk).

// Decodes the picture at path into the caller's image and makes a texture of
// it (autoreleased); null when the file is found nowhere or does not decode.
cocos2d::Texture2D* loadTextureWithImage(const std::string& path, cocos2d::Image& image);
// The same with an image of its own.
cocos2d::Texture2D* loadTexture(const std::string& path);
// A 4- or 8-bit BMP as a texture of palette indices (see decodePalettedBmp),
// with nearest-neighbour filtering; fills the caller's palette. Null when the
// file is found nowhere or is not a sound paletted picture.
cocos2d::Texture2D* loadPalettedBmpTexture(const std::string& path, std::vector<cocos2d::Color4B>& palette);
