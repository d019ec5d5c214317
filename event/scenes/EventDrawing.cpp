/*
 * Turns picture files into CPU pixel buffers and pixel buffers into sprites drawn at once.
 * loadEventPicture decodes a file and passes its pixels through convertPicture, so a sampler meets
 * one known format. What a sampler then writes goes through uploadPixels into a texture the caller
 * keeps, and drawBuffer shows it in the target open at that moment. Failures come back as an empty
 * picture, false or null, and the file loaders log them once.
 */
#include "event/scenes/EventDrawing.h"


#include "core/files/FileBuffer.h"
#include "engine/2d/Sprite.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "field/objects/CharacterAnime.h"
#include "field/render/effects/DrawColorRect.h"
#include "shell/DesignResolution.h"

namespace eventdraw {

namespace {

// Characters of the special events are loaded with this layout mode.
constexpr int kEventCharacterMode = 8;
// The wide layouts' shift counts from this content offset.
constexpr float kWideShiftBase = 156.0f;
constexpr int kOpaque = 255;

}  // namespace

bool wideLayout() { return isWideScreen != 0; }

// The cast drops the fraction towards zero: an offset of 101 gives 27.5 and so 27. Only
// centerShiftX is tested, so an offset above 156 gives a negative shift, such as -1 for 159.
int wideShift() {
    if (centerShiftX < 0) return 0;
    return static_cast<int>((kWideShiftBase - contentOffsetX) / 2.0f);
}

EventPicture convertPicture(const uint8_t* data, int width, int height, int sourceBytes, int bytesPerPixel) {
    EventPicture picture;
    // A refused call returns before any size is set, so empty() is true for the result. The sizes
    // must be positive because they are cast to unsigned below.
    if (data == nullptr || width <= 0 || height <= 0 || (sourceBytes != kRgbBytes && sourceBytes != kRgbaBytes) ||
        (bytesPerPixel != kRgbBytes && bytesPerPixel != kRgbaBytes)) {
        return picture;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    picture.width = width;
    picture.height = height;
    picture.bytesPerPixel = bytesPerPixel;
    picture.pixels.resize(count * static_cast<size_t>(bytesPerPixel));
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* from = data + i * static_cast<size_t>(sourceBytes);
        uint8_t* to = picture.pixels.data() + i * static_cast<size_t>(bytesPerPixel);
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        if (bytesPerPixel == kRgbaBytes) to[3] = sourceBytes == kRgbaBytes ? from[3] : kOpaque;
    }
    return picture;
}

EventPicture loadEventPicture(const std::string& path, int bytesPerPixel) {
    FileBuffer file(path);
    if (!file.found()) {
        cocos2d::logOnce(cocos2d::StringUtils::format("special event: picture %s not found", path.c_str()));
        return {};
    }
    cocos2d::Image image;
    if (!image.initWithImageData(file.data, static_cast<ssize_t>(file.size()))) {
        cocos2d::logOnce(cocos2d::StringUtils::format("special event: picture %s does not decode", path.c_str()));
        return {};
    }
    const int sourceBytes = image.hasAlpha() ? kRgbaBytes : kRgbBytes;
    const ssize_t expected = static_cast<ssize_t>(image.getWidth()) * image.getHeight() * sourceBytes;
    // The copy loop reads width x height x sourceBytes without looking at the length, so this
    // check must come first. A 16 x 16 image decoded to one byte a pixel, for instance, holds 256
    // bytes where 768 are expected and is turned down.
    if (image.getDataLen() < expected) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "special event: picture %s holds fewer pixels than its size", path.c_str()));
        return {};
    }
    return convertPicture(image.getData(), image.getWidth(), image.getHeight(), sourceBytes, bytesPerPixel);
}

bool loadEventCharacter(CharacterAnime& character, const std::string& base, const int* table, size_t count) {
    character.mode = kEventCharacterMode;
    const bool loaded = character.loadWithBase(base, 0);
    if (!loaded) cocos2d::logOnce(cocos2d::StringUtils::format( "special event: character %s not found", base.c_str()));
    // The table is set even after a failed load; the return value speaks for the load alone.
    character.setAnimations(table, count);
    return loaded;
}

cocos2d::Texture2D* uploadPixels(cocos2d::Texture2D*& texture, const uint8_t* data, int width, int height,
                                 int bytesPerPixel) {
    if (texture == nullptr) {
        texture = new cocos2d::Texture2D();  // owned by the caller, released with release()
    }
    const auto format = bytesPerPixel == kRgbaBytes ? cocos2d::Texture2D::PixelFormat::RGBA8888
                                                    : cocos2d::Texture2D::PixelFormat::RGB888;
    const ssize_t length = static_cast<ssize_t>(width) * height * bytesPerPixel;
    // A failed upload leaves the texture object in the caller's pointer: it still has to be
    // released, and the next call tries again with the same object.
    if (!texture->initWithData(data, length, format, width, height,
                               cocos2d::Size(static_cast<float>(width), static_cast<float>(height)))) {
        return nullptr;
    }
    return texture;
}

void drawBuffer(cocos2d::Texture2D* texture, float x, float y) {
    if (texture == nullptr) return;
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithTexture(texture);
    if (sprite == nullptr) return;
    sprite->setAnchorPoint(cocos2d::Vec2(0.0f, 0.0f));
    sprite->setScale(kBufferScale);
    sprite->setPosition(x, y);
    sprite->visit();
}

void drawSolidRect(float x, float y, float width, float height, const cocos2d::Color3B& colour, uint8_t opacity) {
    if (opacity == 0) return;
    field::drawColorRect(x, y, width, height, colour, opacity);
}

}  // namespace eventdraw
