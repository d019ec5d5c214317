/*
 * Draws a picture through a bending warp in which each output row walks the source in a straight
 * line at its own start and step. The sine table must be set before initWarpLines, because the
 * line parameters are computed from it there. After that, scrollWarpLines advances the effect and
 * render samples the current lines without changing them.
 */
#include "app/title/WarpBackground.h"

#include <cmath>
#include <cstring>

#include "engine/renderer/Image.h"

namespace {

constexpr int kPhaseMask = 0x3FF;

// value wrapped into 0..size-1: a value past the end by its remainder, a
// negative one mirrored in from the far end.
int wrapIndex(int value, int size) {
    if (value >= size) return value % size;
    if (value < 0) {
        // Widened to 64 bits because negating the smallest int would overflow. The remainder is
        // 0..size-1, so the result stays in that range too.
        const int64_t back = -static_cast<int64_t>(value);
        return size - static_cast<int>(back % size) - 1;
    }
    return value;
}

}  // namespace

WarpSourcePicture toWarpPicture(const cocos2d::Image* image) {
    WarpSourcePicture picture;
    if (image == nullptr) return picture;
    const int width = image->getWidth();
    const int height = image->getHeight();
    if (width <= 0 || height <= 0 || image->getData() == nullptr) return picture;
    const int bytes = image->getRenderFormat() == cocos2d::Texture2D::PixelFormat::RGB888 ? 3 : 4;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Every format but RGB888 is first assumed to have four bytes, so this check turns away 16-bit
    // pictures, for instance.
    if (image->getBitPerPixel() != bytes * 8) return picture;
    if (static_cast<size_t>(image->getDataLen()) < pixels * static_cast<size_t>(bytes)) return picture;
    const uint8_t* data = image->getData();
    picture.rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) std::memcpy(&picture.rgb[i * 3], data + i * static_cast<size_t>(bytes), 3);
    picture.width = width;
    picture.height = height;
    return picture;
}

void WarpBackground::setSineTable(const uint8_t* table) {
    if (table != nullptr) std::memcpy(sineTable, table, sizeof sineTable);
}

int WarpBackground::sine(int p) const {
    const int value = sineTable[p & 0x1FF];
    // The table covers half the circle and the other half negates it: phase 600 reads entry 88 and
    // returns it negated.
    return (p & kPhaseMask) < 0x200 ? value : -value;
}

void WarpBackground::computeWarpLine(int line, int at) {
    WarpLine& l = lines[line];
    l.A = l.E = static_cast<int32_t>(0.75 * sine(at + 256));
    l.B = l.D = sine(at + 128);
    // Sines of 100 for A and 200 for B give A = 75, B = 200 and C = 4000 - 8400 - 112 = -4512.
    l.C = static_cast<int32_t>(20.0 * l.B - 112.0 * l.A - 112.0);
    l.F = line >> 4;
}

void WarpBackground::initWarpLines() {
    int at = 0;
    for (int i = 0; i < kHeight; ++i) {
        computeWarpLine(i, at);
        at = (at + kPhaseStep) & kPhaseMask;
    }
    phase = at;
}

void WarpBackground::scrollWarpLines() {
    // Runs upwards so that next still holds its old values. F depends on the row's own index and
    // is therefore recomputed, not copied.
    for (int i = 0; i < kHeight - 1; ++i) {
        WarpLine& l = lines[i];
        const WarpLine& next = lines[i + 1];
        l.A = next.A;
        l.B = next.B;
        l.D = next.D;
        l.E = next.E;
        l.C = static_cast<int32_t>(20.0 * l.B - 112.0 * l.A - 112.0);
        l.F = i >> 4;
    }
    phase = (phase + kPhaseStep) & kPhaseMask;
    computeWarpLine(kHeight - 1, phase);
}

void WarpBackground::render(const WarpSourcePicture& picture, uint8_t* out) const {
    std::memset(out, 0, kBufferSize);
    if (picture.empty()) return;
    const int width = picture.width;
    const int height = picture.height;
    for (int i = 0; i < kHeight; ++i) {
        const WarpLine& l = lines[i];
        // The parameters are in 1/256 pixel: C = -4512 contributes -17.625 to the starting column.
        double u = l.C / 256.0 + i * l.B / 256.0;
        double v = l.F / 256.0 + i * l.E / 256.0;
        const double du = l.A / 256.0;
        const double dv = l.D / 256.0;
        uint8_t* row = out + static_cast<size_t>(i) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x) {
            const int column = wrapIndex(static_cast<int>(u), width);
            const int source = wrapIndex(static_cast<int>(v), height);
            std::memcpy(row + x * 3, &picture.rgb[(static_cast<size_t>(source) * width + column) * 3], 3);
            u += du;
            v += dv;
        }
    }
}
