// The drawing conventions every special-event scene shares. The render
// target stands for the console screen, 192 points high, y counted upwards:
// console screen line n lies at y = 192 - n. Pictures hold two pixels per
// point, so a texture built from a pixel buffer is drawn at scale 2 to cover
// as many points as it has pixels. Sprites are made for the frame and drawn
// at once; only pictures, characters and animation records are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class CharacterAnime;
namespace cocos2d {
class Texture2D;
}

namespace eventdraw {

constexpr int kScreenHeight = 192;
constexpr float kBufferScale = 2.0f;  // pixel buffers cover one point per pixel
constexpr int kRgbBytes = 3;
constexpr int kRgbaBytes = 4;

// The console screen line n as a render-target y.
constexpr float consoleLineY(float line) { return static_cast<float>(kScreenHeight) - line; }

// True while the wide layouts apply (the frame is wider than 16:9).
bool wideLayout();
// The horizontal shift t of wide layouts: 0 when centerShiftX is negative,
// else the integer part of (156 - contentOffsetX) / 2.
int wideShift();

// A picture read for sampling on the CPU: rows from the top, tightly
// packed, in the format the sampler asked for (RGB 3 bytes or RGBA 4 bytes
// a pixel) whatever the file held.
struct EventPicture {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    const uint8_t* texel(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                                   static_cast<size_t>(bytesPerPixel);
    }
};

// Reads and decodes the PNG at path (archive first, then disk) and converts
// it to bytesPerPixel (3 or 4; alpha dropped or made opaque). An empty
// picture, with a log line, when the file is missing or does not decode.
EventPicture loadEventPicture(const std::string& path, int bytesPerPixel);
// The same conversion on a decoded image's pixels.
EventPicture convertPicture(const uint8_t* data, int width, int height, int sourceBytes, int bytesPerPixel);

// Loads an event character from its path base (mode 8 first) and gives it
// its animations: one per cel without a table, else the table's.
bool loadEventCharacter(CharacterAnime& character, const std::string& base, const int* table, size_t count);

// Uploads a pixel buffer into `texture` (made on first use, the same object
// every frame after); null when the upload fails.
cocos2d::Texture2D* uploadPixels(cocos2d::Texture2D*& texture, const uint8_t* data, int width, int height,
                                 int bytesPerPixel);
// Draws the texture as a sprite anchored bottom-left at (x, y), scaled by
// kBufferScale, into the target being filled.
void drawBuffer(cocos2d::Texture2D* texture, float x, float y);

// A solid rectangle of the given colour and opacity, anchored at its
// bottom-left corner, drawn into the target being filled.
void drawSolidRect(float x, float y, float width, float height, const cocos2d::Color3B& colour, uint8_t opacity);

}  // namespace eventdraw
