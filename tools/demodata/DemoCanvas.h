// A picture the demo writer draws in code: RGBA rows top to bottom,
// transparent at first, with the few shapes the demo's pictures are made
// of (boxes, rounded panels, discs, lines and block letters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DemoColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// The opaque colour 0xRRGGBB.
constexpr DemoColour demoRgb(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// A box of a picture in pixels: where a scene cuts a frame from it.
struct DemoBox {
    int x, y, w, h;
};

// The colour step / steps of the way from `from` to `to` (alpha too).
DemoColour demoMix(DemoColour from, DemoColour to, int step, int steps);

struct DemoCanvas {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    DemoCanvas(int w, int h);

    // Pixels outside the canvas are left alone.
    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    void put(int x, int y, DemoColour c) { put(x, y, c.r, c.g, c.b, c.a); }
    DemoColour at(int x, int y) const;

    // A filled box with a lighter one-pixel border.
    void box(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b);
    // A filled box without a border.
    void fill(int x0, int y0, int w, int h, DemoColour c);
    // A filled box shading from top to bottom, in bands of bandRows rows
    // (a large picture in bands of a few rows looks as smooth and packs
    // into a much smaller file).
    void shade(int x0, int y0, int w, int h, DemoColour top, DemoColour bottom, int bandRows = 1);
    // A filled triangle with corners a, b and c.
    void triangle(int ax, int ay, int bx, int by, int cx, int cy, DemoColour c);
    // Copies the box (fromX, fromY, w, h) of another canvas to (x, y), for a
    // picture the game cuts in pieces: drawn whole, then laid out piece by
    // piece where the game cuts them.
    void paste(const DemoCanvas& from, int fromX, int fromY, int w, int h, int x, int y);
    // A ring (inner > 0) or a disc (inner 0) around (cx, cy).
    void disc(int cx, int cy, int radius, int inner, uint8_t r, uint8_t g, uint8_t b);
    void disc(int cx, int cy, int radius, DemoColour c) { disc(cx, cy, radius, 0, c.r, c.g, c.b); }
    // A line `thickness` pixels wide from (x0, y0) to (x1, y1).
    void line(int x0, int y0, int x1, int y1, int thickness, DemoColour c);
    // A panel with rounded corners: a fill shading from top to bottom, a
    // light rim and a dark outline `rim` pixels in, transparent outside
    // the corners.
    void panel(int x0, int y0, int w, int h, DemoColour top, DemoColour bottom, DemoColour rim, int radius);

    // Block letters of a 5 x 7 pixel font (upper case, digits and a few
    // signs; lower case is shown as upper case), each pixel `scale` wide,
    // with one column between letters. Returns the width drawn.
    int text(int x, int y, const std::string& s, int scale, DemoColour c);
    // The width text() would draw.
    static int textWidth(const std::string& s, int scale);
    // text() centred in the box.
    void centredText(int x0, int y0, int w, int h, const std::string& s, int scale, DemoColour c);

    std::vector<uint8_t> png() const;
};
