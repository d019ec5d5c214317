// The swirling background of the era select, computed on the CPU: 224
// scanlines, each sampling a picture along a line whose start and step come
// from a 1,024-step sine, scrolled up one line per frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class Image;
}

// Per-scanline parameters of the warp.
struct WarpLine {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
    int32_t D = 0;
    int32_t E = 0;
    int32_t F = 0;
};

// The picture the title's warp samples, as tightly packed 3-byte RGB rows.
// (The field's warp effect holds pictures of its own: WarpPicture.)
struct WarpSourcePicture {
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

// The image as RGB: RGB pictures are taken as they are, RGBA ones lose their
// alpha. Empty for a null image, an unknown format or data shorter than the
// picture's size.
WarpSourcePicture toWarpPicture(const cocos2d::Image* image);

class WarpBackground {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 224;
    static constexpr size_t kBufferSize = static_cast<size_t>(kWidth) * kHeight * 3;
    static constexpr int kPhaseStep = 5;

    // Copies the 512-byte sine table (half a circle of magnitudes).
    void setSineTable(const uint8_t* table);
    // The signed sine of phase p on a 1,024-step circle.
    int sine(int p) const;

    void computeWarpLine(int line, int phase);
    // Lines 0-223 at phases 0, 5, 10, ... (mod 1024).
    void initWarpLines();
    // Every line takes the next one's values; the last is computed anew.
    void scrollWarpLines();
    // Samples picture into out (kBufferSize bytes of RGB). Columns wrap by
    // the picture's width and rows by its height; an empty picture leaves
    // out black.
    void render(const WarpSourcePicture& picture, uint8_t* out) const;

    const WarpLine& line(int i) const { return lines[i]; }
    int getPhase() const { return phase; }

private:
    WarpLine lines[kHeight];
    int phase = 0;
    uint8_t sineTable[512] = {};
};
