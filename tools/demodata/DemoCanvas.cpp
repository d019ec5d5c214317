/*
 * Draws simple shapes and block text into one row-major buffer of four bytes per pixel, then hands
 * that buffer to the PNG encoder. Every shape ends in put() or fill(), which write only pixels on
 * the canvas, so shapes may hang over an edge. Both replace the old pixel, alpha included, and
 * nothing is blended: a later shape covers an earlier one, so callers draw from back to front.
 * Gradients take their colours from demoMix(), which works in whole numbers.
 */
#include "tools/demodata/DemoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/demodata/DemoData.h"

namespace {

constexpr int kCanvasGlyphWidth = 5;
constexpr int kCanvasGlyphHeight = 7;

// One letter of the block font: seven rows, bit 4 the leftmost pixel.
struct CanvasGlyph {
    char letter;
    uint8_t rows[kCanvasGlyphHeight];
};

// canvasGlyphOf() searches this table by letter, so entries may stand in any order. Lower case
// needs no entries of its own.
constexpr CanvasGlyph kCanvasGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Returns a pointer into the static table, or null for a character without an entry, which text()
// leaves as a gap.
const CanvasGlyph* canvasGlyphOf(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    for (const CanvasGlyph& glyph : kCanvasGlyphs) {
        if (glyph.letter == letter) return &glyph;
    }
    return nullptr;
}

// The difference is taken as int, so it may be negative, and the division drops the fraction
// towards zero: from 200 to 100 at step 1 of 3 gives 200 - 33 = 167. With step between 0 and steps
// the result stays between the two ends, so the cast loses nothing.
uint8_t canvasMix(uint8_t from, uint8_t to, int step, int steps) {
    if (steps <= 0) return from;
    return static_cast<uint8_t>(from + (static_cast<int>(to) - from) * step / steps);
}

// The largest whole number whose square is at most value (value >= 0).
int canvasFloorRoot(int value) {
    // The floating-point root is only a first guess; the two loops settle it in whole numbers, so
    // rounding cannot shift a disc's edge by a pixel.
    int root = static_cast<int>(std::sqrt(static_cast<double>(value)));
    while (root > 0 && root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

}  // namespace

DemoColour demoMix(DemoColour from, DemoColour to, int step, int steps) {
    return {canvasMix(from.r, to.r, step, steps), canvasMix(from.g, to.g, step, steps),
            canvasMix(from.b, to.b, step, steps), canvasMix(from.a, to.a, step, steps)};
}

// Neither size may be negative. The cast comes first so that the whole product is worked out in
// size_t rather than int.
DemoCanvas::DemoCanvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

void DemoCanvas::put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Outside the canvas this reads as transparent black, so paste() can take a box that runs past its
// source.
DemoColour DemoCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void DemoCanvas::box(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // The border is opaque white and lies inside the w by h box, so a box one or two
            // pixels wide is all border.
            const bool edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
            put(x, y, edge ? 255 : r, edge ? 255 : g, edge ? 255 : b);
        }
    }
}

void DemoCanvas::fill(int x0, int y0, int w, int h, DemoColour c) {
    // Only the part on the canvas, row by row.
    const int left = std::max(x0, 0);
    // The right end is counted from x0, not from the clipped left: x0 = -3 with w = 10 paints
    // columns 0 to 6.
    const int right = std::min(x0 + w, width);
    for (int y = std::max(y0, 0); y < std::min(y0 + h, height); ++y) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + left) * 4];
        for (int x = left; x < right; ++x, p += 4) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Each band takes the colour of its first row, and the last is cut to fit: 10 rows in bands of 4
// give heights 4, 4 and 2, mixed at 0, 4 and 8 tenths. The bottom colour itself is therefore never
// quite reached. A band of at least 1 keeps the loop moving.
void DemoCanvas::shade(int x0, int y0, int w, int h, DemoColour top, DemoColour bottom, int bandRows) {
    const int band = std::max(1, bandRows);
    for (int y = 0; y < h; y += band) fill(x0, y0 + y, w, std::min(band, h - y), demoMix(top, bottom, y, h));
}

// Transparent source pixels are copied too, so they clear what lay beneath them.
void DemoCanvas::paste(const DemoCanvas& from, int fromX, int fromY, int w, int h, int x, int y) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) put(x + col, y + row, from.at(fromX + col, fromY + row));
    }
}

void DemoCanvas::triangle(int ax, int ay, int bx, int by, int cx, int cy, DemoColour c) {
    // A pixel is inside when its centre lies on the same side of all three
    // edges (either winding).
    auto side = [](int px, int py, int qx, int qy, int x, int y) {
        // The sign of this cross product tells the side. For corners (0,0), (4,0), (0,4), pixel
        // (1,1) gives 4, 8 and 4 and is painted; (3,3) gives 12, -8 and 12 and is not. Zero counts
        // as inside, so the edges themselves are painted.
        return static_cast<long>(qx - px) * (y - py) - static_cast<long>(qy - py) * (x - px);
    };
    const int x0 = std::min({ax, bx, cx});
    const int x1 = std::max({ax, bx, cx});
    const int y0 = std::min({ay, by, cy});
    const int y1 = std::max({ay, by, cy});
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const long s0 = side(ax, ay, bx, by, x, y);
            const long s1 = side(bx, by, cx, cy, x, y);
            const long s2 = side(cx, cy, ax, ay, x, y);
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) put(x, y, c);
        }
    }
}

void DemoCanvas::disc(int cx, int cy, int radius, int inner, uint8_t r, uint8_t g, uint8_t b) {
    // Row by row, the spans of pixels whose centre lies within radius and
    // not within inner: |dx| from the first whose square reaches inner's
    // (less dy's) to the last whose square stays within radius's.
    const DemoColour c{r, g, b, 255};
    for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, height - 1); ++y) {
        const int dy2 = (y - cy) * (y - cy);
        const int outer = canvasFloorRoot(radius * radius - dy2);
        const int hollow = inner * inner - dy2;
        // The smallest whole number whose square is at least hollow. With radius 5 and inner 3,
        // the middle row has outer 5 and near 3, so columns 3 to 5 are painted on both sides.
        const int near = hollow <= 0 ? 0 : canvasFloorRoot(hollow - 1) + 1;
        // A thin ring can have no whole pixel in a row: with radius and inner both 5, one row off
        // the centre gives outer 4 but near 5.
        if (near > outer) continue;
        if (near == 0) {
            fill(cx - outer, y, 2 * outer + 1, 1, c);
        } else {
            fill(cx - outer, y, outer - near + 1, 1, c);
            fill(cx + near, y, outer - near + 1, 1, c);
        }
    }
}

// Steps one pixel at a time along the longer axis, which leaves no gaps, and stamps a square at
// each step. An even thickness reaches one pixel further left and up: 4 covers x - 2 to x + 1.
void DemoCanvas::line(int x0, int y0, int x1, int y1, int thickness, DemoColour c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int half = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        // When both ends are the same point, steps is 0; the test avoids dividing by it and still
        // stamps one square.
        const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
        const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
        fill(x - half, y - half, thickness, thickness, c);
    }
}

void DemoCanvas::panel(int x0, int y0, int w, int h, DemoColour top, DemoColour bottom, DemoColour rim, int radius) {
    const DemoColour outline{static_cast<uint8_t>(rim.r / 4), static_cast<uint8_t>(rim.g / 4),
                             static_cast<uint8_t>(rim.b / 4), rim.a};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance into the panel, measured from the nearest corner's
            // circle inside the corners and from the nearest edge elsewhere.
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            double inside;
            if (dx > 0 && dy > 0) {
                inside = radius - std::hypot(static_cast<double>(dx), static_cast<double>(dy));
            } else {
                inside = std::min({x, y, w - 1 - x, h - 1 - y});
            }
            if (inside < 0.0) continue;
            DemoColour c = demoMix(top, bottom, y, h);
            // Along a straight edge this gives one outline pixel, then two of rim, then the
            // shading.
            if (inside < 1.0) c = outline;
            else if (inside < 3.0) c = rim;
            put(x0 + x, y0 + y, c);
        }
    }
}

int DemoCanvas::text(int x, int y, const std::string& s, int scale, DemoColour c) {
    int pen = x;
    for (char letter : s) {
        const CanvasGlyph* glyph = canvasGlyphOf(letter);
        if (glyph != nullptr) {
            for (int row = 0; row < kCanvasGlyphHeight; ++row) {
                for (int col = 0; col < kCanvasGlyphWidth; ++col) {
                    if ((glyph->rows[row] & (0x10 >> col)) != 0) fill(pen + col * scale, y + row * scale, scale, scale, c);
                }
            }
        }
        // The pen moves on even when no glyph was found. The sum returned includes the gap after
        // the last letter, which textWidth() leaves out: "AB" at scale 2 returns 24 here and 22
        // there.
        pen += (kCanvasGlyphWidth + 1) * scale;
    }
    return pen - x;
}

int DemoCanvas::textWidth(const std::string& s, int scale) {
    if (s.empty()) return 0;
    return static_cast<int>(s.size()) * (kCanvasGlyphWidth + 1) * scale - scale;
}

void DemoCanvas::centredText(int x0, int y0, int w, int h, const std::string& s, int scale, DemoColour c) {
    // Text larger than the box gives a negative offset and spills over both sides.
    text(x0 + (w - textWidth(s, scale)) / 2, y0 + (h - kCanvasGlyphHeight * scale) / 2, s, scale, c);
}

std::vector<uint8_t> DemoCanvas::png() const { return encodeRgbaPng(width, height, rgba); }
