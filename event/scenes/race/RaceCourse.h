// The race's course picture as the ground sampler and the strip painter
// use it: RGB888 pixels, converted at load whatever the picture's format,
// with the checks that keep both inside the picture.
#pragma once

#include <cstdint>
#include <vector>

namespace cocos2d {
class Image;
}

class RaceCourse {
public:
    static constexpr int kStripFirstRow = 176;  // the start and finish strip's rows
    static constexpr int kStripRows = 152;
    static constexpr int kStripWidth = 8;
    static constexpr int kPatternSize = 8;

    // Takes the decoded picture, converting RGBA to RGB; false (and no
    // ground) for a missing, empty or short picture.
    bool setFromImage(const cocos2d::Image* image);
    bool setFromRgb(std::vector<uint8_t> rgb, int width, int height);
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A coordinate brought into 0..n-1 as the console's sampler did: past
    // the end by the remainder, below 0 to n - ((-i) mod n) - 1 (so -1
    // lands on n - 2).
    static int wrap(int i, int n);
    // The colour at (u, v), both wrapped; black for an empty course.
    void sample(int u, int v, uint8_t rgb[3]) const;
    // One ground line of `count` pixels into `out` (3 bytes a pixel), with
    // start (u, v) and steps (du, dv) in 1/256 pixel as the console's line
    // registers hold them: pixel x samples ((u + x du) / 256, (v + x dv) /
    // 256), each truncated towards 0 and wrapped. Whole-number arithmetic,
    // so every pixel lands where the exact sum puts it; black for an empty
    // course.
    void sampleLine(int32_t u, int32_t v, int32_t du, int32_t dv, int count, uint8_t* out) const;

    // The strip at column `column`: false when the picture cannot hold it.
    bool holdsStrip(int column) const;
    // Its colours now (152 x 8 RGB) for restoring later; empty when not held.
    std::vector<uint8_t> saveStrip(int column) const;
    // Paints the 8 x 8 pattern (RGB) down the strip, or puts saved colours back.
    void paintStrip(int column, const std::vector<uint8_t>& pattern);
    void restoreStrip(int column, const std::vector<uint8_t>& saved);

    const std::vector<uint8_t>& pixels() const { return rgb_; }
    // Changes whenever the pixels do (a new picture, a strip painted or put
    // back), so that a drawn ground line can tell it is out of date.
    unsigned int generation() const { return generation_; }

private:
    // A sampled coordinate wrapped into the picture: a mask for a power-of-two
    // side, else the remainder.
    static int wrapSide(int i, int n, int mask);

    std::vector<uint8_t> rgb_;
    int width_ = 0;
    int height_ = 0;
    int widthMask_ = -1;  // width - 1 when the width is a power of two, else -1
    int heightMask_ = -1;
    unsigned int generation_ = 0;
};
