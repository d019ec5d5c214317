// The staff font's layout: a picture of 16 columns of 8 x 8 glyphs; glyph 0
// is the space, 1-26 the capital letters, 27 the full stop.
#pragma once

namespace stafffont {

constexpr int kGlyphPixels = 8;
constexpr int kGlyphColumns = 16;
constexpr int kSpace = 0;
constexpr int kFullStop = 27;
constexpr int kLetterBase = 64;  // 'A' (65) is glyph 1

// The glyph of a character; negative for one the font does not hold.
constexpr int glyph(char c) {
    if (c == ' ') return kSpace;
    if (c == '.') return kFullStop;
    if (c >= 'A' && c <= 'Z') return c - kLetterBase;
    return -1;
}
// Left and top pixel of a glyph in the picture.
constexpr int glyphLeft(int g) { return kGlyphPixels * (g % kGlyphColumns); }
constexpr int glyphTop(int g) { return kGlyphPixels * (g / kGlyphColumns); }
// Left of character i of a line drawn from x.
constexpr int characterLeft(int x, int i) { return x + kGlyphPixels * i; }

}  // namespace stafffont
