// How a thin dark line across a light ground shows in a window's picture:
// the ink across its profile (the sum of each pixel's darkness, a whole
// pixel of the line's colour counting one) and how many pixels on each
// side show a blend of the line and the ground. A line of pixel art
// magnified so that every pixel keeps its width shows the same ink
// wherever it lands, and blends over at most one window pixel a side.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstddef>

namespace testsupport {

struct LineInk {
    bool found = false;
    int first = 0;  // the profile's first and last pixels (along the scan)
    int last = 0;
    double ink = 0.0;
    int blendedBefore = 0;  // blended pixels before the first of the line's colour
    int blendedAfter = 0;   // and after the last
    int blendedWithin = 0;  // and between them
};

// The ground's and the line's value on one channel, and the rounding a
// pixel may show either.
struct InkColours {
    int channel;  // 0 red, 1 green, 2 blue
    int ground;
    int line;
    int slack;
};

// The line nearest pixel `near` along a row (acrossRow: the row `fixed`,
// for an upright line) or a column (the column `fixed`, for a lying one)
// of an RGBA picture of `bytes` bytes whose rows run from the top.
inline LineInk measureLine(const unsigned char* rgba, size_t bytes, int width, int height, bool acrossRow, int fixed,
                           int near, const InkColours& colours) {
    LineInk result;
    const int length = acrossRow ? width : height;
    if (rgba == nullptr || width <= 0 || height <= 0 || bytes < static_cast<size_t>(width) * height * 4 ||
        fixed < 0 || fixed >= (acrossRow ? height : width)) {
        return result;
    }
    const auto darkness = [&](int i) {
        const int x = acrossRow ? i : fixed;
        const int y = acrossRow ? fixed : i;
        const int value = rgba[(static_cast<size_t>(y) * width + x) * 4 + colours.channel];
        return std::clamp(static_cast<double>(colours.ground - value) / (colours.ground - colours.line), 0.0, 1.0);
    };
    const double tolerance = static_cast<double>(colours.slack) / std::abs(colours.ground - colours.line);
    int at = -1;
    for (int step = 0; step < length && at < 0; ++step) {
        for (int i : {near - step, near + step}) {
            if (at < 0 && i >= 0 && i < length && darkness(i) > tolerance) at = i;
        }
    }
    if (at < 0) return result;
    result.found = true;
    result.first = at;
    result.last = at;
    while (result.first > 0 && darkness(result.first - 1) > tolerance) --result.first;
    while (result.last + 1 < length && darkness(result.last + 1) > tolerance) ++result.last;
    int firstFull = -1;
    int lastFull = -1;
    for (int i = result.first; i <= result.last; ++i) {
        const double d = darkness(i);
        result.ink += d;
        if (d >= 1.0 - tolerance) {
            if (firstFull < 0) firstFull = i;
            lastFull = i;
        }
    }
    // A line narrower than two pixels may show none of its own colour
    // whole: its first pixel is its one edge, its last the other.
    if (firstFull < 0) {
        firstFull = result.first + 1;
        lastFull = result.last - 1;
    }
    for (int i = result.first; i <= result.last; ++i) {
        const bool edge = i < firstFull || i > lastFull;
        if (!edge && darkness(i) >= 1.0 - tolerance) continue;
        if (i < firstFull) {
            ++result.blendedBefore;
        } else if (i > lastFull) {
            ++result.blendedAfter;
        } else {
            ++result.blendedWithin;
        }
    }
    return result;
}

}  // namespace testsupport
