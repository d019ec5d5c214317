#pragma once

// Glyph bitmaps of one face at one pixel size and outline width, packed on
// demand into pages of premultiplied white RGBA (each pixel is the glyph's
// coverage in all four channels). A label tints them through its vertex
// colours. Atlases are shared per (face, pixel size, outline) and live until
// the cache is purged (at the director's end) and their last user is gone.
// Main thread only.

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class FontFace;
class Texture2D;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;         // pixels: page width and largest height
    static constexpr int kFirstPageHeight = 128;   // pages grow downwards as glyphs arrive
    static constexpr int kPadding = 1;      // empty pixels around each glyph

    struct Glyph {
        int page = -1;  // -1: nothing to draw (a blank or unloadable glyph)
        int x = 0;      // rectangle in the page, pixels, y down from the first row
        int y = 0;
        int width = 0;
        int height = 0;
        int left = 0;  // pen to the bitmap's left edge, pixels
        int top = 0;   // baseline up to the bitmap's top edge, pixels
    };

    struct Page {
        unsigned int id = 0;  // unique among all pages
        int width = kPageSize;
        int height = 0;  // grows (rows are added at the bottom; glyphs keep their pixels)
        std::vector<unsigned char> rgba;
        unsigned int version = 0;  // changes whenever a glyph is added
        Texture2D* texture = nullptr;      // retained; holds the data of uploadedVersion
        unsigned int uploadedVersion = 0;
    };

    // The shared atlas for the key; outline < 0 counts as 0.
    static std::shared_ptr<GlyphAtlas> get(const std::shared_ptr<FontFace>& face, int pixelSize, int outline);
    // Forgets the shared atlases; their users keep theirs (Label::purgeFontCaches).
    static void purgeCache();

    explicit GlyphAtlas(std::shared_ptr<FontFace> face, int pixelSize, int outline);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Rasterises the glyph on first use.
    const Glyph& glyph(unsigned int glyphIndex);
    const std::vector<Page>& pages() const { return _pages; }
    // The page's texture, uploaded again when glyphs were added since; null
    // when the page does not exist or the upload fails.
    Texture2D* texture(int page);
    FontFace* face() const { return _face.get(); }
    int pixelSize() const { return _pixelSize; }
    int outline() const { return _outline; }

private:
    bool reserve(int width, int height, int& page, int& x, int& y);

    std::shared_ptr<FontFace> _face;
    int _pixelSize;
    int _outline;
    std::unordered_map<unsigned int, Glyph> _glyphs;
    std::vector<Page> _pages;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
};

}  // namespace cocos2d
