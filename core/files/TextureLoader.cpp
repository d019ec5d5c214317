/*
 * Turns picture files into autoreleased textures by two routes. Ordinary pictures are decoded by a
 * cocos2d Image, paletted ones by decodePalettedBmp(), whose index texels are uploaded as
 * RGBA8888. On both routes the file bytes are freed as soon as decoding ends, whether or not it
 * worked.
 */
#include "core/files/TextureLoader.h"

#include <cstdlib>
#include <new>

#include "core/files/FileAccess.h"
#include "core/files/PalettedBmp.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

using cocos2d::Texture2D;

cocos2d::Texture2D* loadTextureWithImage(const std::string& path, cocos2d::Image& image) {
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return nullptr;
    const bool decoded = image.initWithImageData(bytes, static_cast<ssize_t>(size));
    std::free(bytes);
    if (!decoded) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    // The creating reference goes to the autorelease pool, so a caller that keeps the texture must
    // retain it.
    texture->autorelease();
    return texture;
}

cocos2d::Texture2D* loadTexture(const std::string& path) {
    auto* image = new (std::nothrow) cocos2d::Image();
    if (!image) return nullptr;
    Texture2D* texture = loadTextureWithImage(path, *image);
    // Gives up the creating reference, also when no texture was made.
    image->release();
    return texture;
}

cocos2d::Texture2D* loadPalettedBmpTexture(const std::string& path, std::vector<cocos2d::Color4B>& palette) {
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return nullptr;
    PalettedBmpPixels pixels;
    const bool decoded = decodePalettedBmp(bytes, size, palette, pixels);
    std::free(bytes);
    if (!decoded) return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (!texture->initWithData(pixels.texels.data(), static_cast<ssize_t>(pixels.texels.size()),
                               Texture2D::PixelFormat::RGBA8888, pixels.width, pixels.height,
                               cocos2d::Size(static_cast<float>(pixels.width), static_cast<float>(pixels.height)))) {
        texture->release();
        return nullptr;
    }
    // Blending would mix indices: halfway between entries 2 and 4 lies 3, an unrelated colour.
    texture->setAliasTexParameters();
    texture->autorelease();
    return texture;
}
