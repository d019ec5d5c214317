/*
 * Keeps the race course as tightly packed RGB rows and reads it with coordinates that wrap around
 * at the edges. The picture comes in through setFromImage() or setFromRgb(), and sampleLine() then
 * fetches a row of ground pixels along a slanted line. A strip of the course can be saved, painted
 * over with a pattern and restored. Changes to the pixels move generation_ on, so a copy made from
 * them can be recognised as stale.
 */
#include "event/scenes/race/RaceCourse.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/LogOnce.h"
#include "engine/renderer/Image.h"

namespace {
constexpr int kRcRgb = 3;
constexpr int kRcRgba = 4;
// Line registers count in 1/256 pixel.
constexpr int kRcSubPixel = 256;
// Far off the picture the wrap still holds; a sampled coordinate is kept
// inside this so that it stays an int.
constexpr int64_t kRcFarCoordinate = 2000000000;

// Gives n - 1 for a power of two, so 512 gives 511, and -1 for other sizes, which tells wrapSide()
// to divide instead.
int rcSideMask(int n) { return n > 0 && (n & (n - 1)) == 0 ? n - 1 : -1; }
}  // namespace

bool RaceCourse::setFromImage(const cocos2d::Image* image) {
    // The old course is dropped before the checks, so a failed load leaves an empty course and not
    // the previous one. A successful load raises generation_ twice, here and in setFromRgb(), so
    // compare it for a difference, not for a step of one.
    rgb_.clear();
    width_ = height_ = 0;
    ++generation_;
    if (image == nullptr || image->getData() == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0) {
        cocos2d::logOnce("race: no course picture; the ground is not drawn");
        return false;
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    const int stride = image->hasAlpha() ? kRcRgba : kRcRgb;
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The stride is judged from the alpha flag alone. This check also turns away formats with
    // fewer bytes per pixel, such as greyscale, which the copy below would read past the end of.
    if (image->getDataLen() < static_cast<ssize_t>(pixels * static_cast<size_t>(stride))) {
        cocos2d::logOnce("race: course picture data is shorter than " + std::to_string(w) + "x" + std::to_string(h) +
                         "; the ground is not drawn");
        return false;
    }
    std::vector<uint8_t> rgb(pixels * kRcRgb);
    const uint8_t* src = image->getData();
    for (size_t p = 0; p < pixels; ++p) {
        for (int c = 0; c < kRcRgb; ++c) rgb[p * kRcRgb + static_cast<size_t>(c)] = src[p * static_cast<size_t>(stride) + static_cast<size_t>(c)];
    }
    return setFromRgb(std::move(rgb), w, h);
}

// Takes over the buffer if it holds at least width * height * 3 bytes; spare bytes at the end are
// accepted and ignored. On failure the course becomes empty.
bool RaceCourse::setFromRgb(std::vector<uint8_t> rgb, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * kRcRgb) {
        rgb_.clear();
        width_ = height_ = 0;
        ++generation_;
        return false;
    }
    rgb_ = std::move(rgb);
    width_ = width;
    height_ = height;
    widthMask_ = rcSideMask(width);
    heightMask_ = rcSideMask(height);
    ++generation_;
    return true;
}

int RaceCourse::wrap(int i, int n) {
    if (n <= 0) return 0;
    if (i >= n) return i % n;
    if (i < 0) return n - ((-i) % n) - 1;
    return i;
}

// Gives the same result as wrap(), but replaces the division by a mask when the side is a power of
// two, because it runs twice per pixel: 1000 on a side of 512 is 1000 & 511 = 488.
int RaceCourse::wrapSide(int i, int n, int mask) {
    if (mask < 0) return wrap(i, n);
    return i >= 0 ? (i & mask) : n - ((-i) & mask) - 1;
}

void RaceCourse::sample(int u, int v, uint8_t rgb[3]) const {
    if (empty()) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    const size_t at = (static_cast<size_t>(wrap(v, height_)) * static_cast<size_t>(width_) +
                       static_cast<size_t>(wrap(u, width_))) * kRcRgb;
    rgb[0] = rgb_[at];
    rgb[1] = rgb_[at + 1];
    rgb[2] = rgb_[at + 2];
}

// Walks count pixels from (u, v) in steps of (du, dv), in 1/256 pixel. A start of 700 with a step
// of 128 reads columns 2, 3, 3 and 4. The caller provides count * 3 bytes in out.
void RaceCourse::sampleLine(int32_t u, int32_t v, int32_t du, int32_t dv, int count, uint8_t* out) const {
    if (empty()) {
        std::fill_n(out, static_cast<size_t>(std::max(count, 0)) * kRcRgb, uint8_t{0});
        return;
    }
    const uint8_t* rgb = rgb_.data();
    // 64-bit sums, since a large step added over a long line could overflow 32 bits.
    int64_t cu = u;
    int64_t cv = v;
    for (int x = 0; x < count; ++x, cu += du, cv += dv) {
        // Division truncates towards 0, as the cast of the exact quotient does.
        const int iu = static_cast<int>(std::clamp(cu / kRcSubPixel, -kRcFarCoordinate, kRcFarCoordinate));
        const int iv = static_cast<int>(std::clamp(cv / kRcSubPixel, -kRcFarCoordinate, kRcFarCoordinate));
        const size_t at = (static_cast<size_t>(wrapSide(iv, height_, heightMask_)) * static_cast<size_t>(width_) +
                           static_cast<size_t>(wrapSide(iu, width_, widthMask_))) * kRcRgb;
        uint8_t* p = out + static_cast<size_t>(x) * kRcRgb;
        p[0] = rgb[at];
        p[1] = rgb[at + 1];
        p[2] = rgb[at + 2];
    }
}

// The common condition of the three strip methods: the strip's columns and its fixed rows must lie
// inside the picture, as strips do not wrap.
bool RaceCourse::holdsStrip(int column) const {
    return !empty() && column >= 0 && column + kStripWidth <= width_ && kStripFirstRow + kStripRows <= height_;
}

// Packs the strip's rows without gaps, although they lie width_ pixels apart in the picture. If
// the strip does not fit, the result is empty, and restoreStrip() ignores it because of its size.
std::vector<uint8_t> RaceCourse::saveStrip(int column) const {
    std::vector<uint8_t> saved;
    if (!holdsStrip(column)) return saved;
    saved.reserve(static_cast<size_t>(kStripRows * kStripWidth * kRcRgb));
    for (int r = 0; r < kStripRows; ++r) {
        const size_t at = (static_cast<size_t>(kStripFirstRow + r) * static_cast<size_t>(width_) +
                           static_cast<size_t>(column)) * kRcRgb;
        saved.insert(saved.end(), rgb_.begin() + static_cast<long>(at),
                     rgb_.begin() + static_cast<long>(at + kStripWidth * kRcRgb));
    }
    return saved;
}

// Overwrites the pixels for good, so call saveStrip() first if they are needed again. Row r starts
// from pattern row r % kPatternSize, which repeats the pattern down the strip.
void RaceCourse::paintStrip(int column, const std::vector<uint8_t>& pattern) {
    if (!holdsStrip(column) || pattern.size() < static_cast<size_t>(kPatternSize * kPatternSize * kRcRgb)) return;
    ++generation_;
    for (int r = 0; r < kStripRows; ++r) {
        const size_t at = (static_cast<size_t>(kStripFirstRow + r) * static_cast<size_t>(width_) +
                           static_cast<size_t>(column)) * kRcRgb;
        const size_t from = static_cast<size_t>((r % kPatternSize) * kPatternSize * kRcRgb);
        for (size_t b = 0; b < static_cast<size_t>(kStripWidth * kRcRgb); ++b) rgb_[at + b] = pattern[from + b];
    }
}

// Expects the layout saveStrip() produces and the same column; another column that fits would be
// accepted and receive the pixels there.
void RaceCourse::restoreStrip(int column, const std::vector<uint8_t>& saved) {
    if (!holdsStrip(column) || saved.size() < static_cast<size_t>(kStripRows * kStripWidth * kRcRgb)) return;
    ++generation_;
    for (int r = 0; r < kStripRows; ++r) {
        const size_t at = (static_cast<size_t>(kStripFirstRow + r) * static_cast<size_t>(width_) +
                           static_cast<size_t>(column)) * kRcRgb;
        const size_t from = static_cast<size_t>(r * kStripWidth * kRcRgb);
        for (size_t b = 0; b < static_cast<size_t>(kStripWidth * kRcRgb); ++b) rgb_[at + b] = saved[from + b];
    }
}
