#pragma once

// One TrueType/OpenType face opened with FreeType, from memory or a file:
// metrics and advances at a pixel size, kerning, and glyph bitmaps (plain or
// with an outline drawn by FreeType's stroker). Faces are cached by name.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace cocos2d {

class Data;

class FontFace {
public:
    using Loader = std::function<Data(const std::string&)>;

    // Sizes a glyph bitmap may not exceed (pixels), whatever the font claims.
    static constexpr int kMaxPixelSize = 512;

    struct SizeMetrics {  // pixels; descender is negative below the baseline
        float ascender = 0.0f;
        float descender = 0.0f;
        float lineGap = 0.0f;
        float lineHeight() const { return ascender - descender + lineGap; }
    };

    struct Bitmap {  // 8-bit coverage, one byte per pixel, rows top to bottom
        int width = 0;
        int height = 0;
        int left = 0;  // pen to the bitmap's left edge
        int top = 0;   // baseline up to the bitmap's top edge
        std::vector<unsigned char> coverage;
    };

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Null when the bytes are empty or hold no face FreeType can open.
    static std::shared_ptr<FontFace> fromMemory(std::vector<unsigned char> bytes, const std::string& name);
    static std::shared_ptr<FontFace> fromFile(const std::string& path, int index = 0);

    // Cached by name: the loader runs on the first request for name only; a
    // name whose data could not be opened stays null (and is logged once).
    static std::shared_ptr<FontFace> loadCached(const std::string& name, const Loader& loader);
    // Cached by path and face index (a collection file holds several faces).
    static std::shared_ptr<FontFace> fileCached(const std::string& path, int index = 0);
    // Forgets both caches; faces in use stay alive (Label::purgeFontCaches).
    static void purgeCaches();

    const std::string& name() const { return _name; }
    // 0 when the face has no glyph for ch.
    unsigned int glyphIndex(char32_t ch) const;
    bool hasGlyph(char32_t ch) const { return glyphIndex(ch) != 0; }

    SizeMetrics metrics(int pixelSize);
    float advance(unsigned int glyph, int pixelSize);
    // Remembered per pair and size once asked for (most of the time).
    float kerning(unsigned int left, unsigned int right, int pixelSize);
    // false when the glyph cannot be loaded; an empty bitmap for blank glyphs.
    // outline > 0: the glyph widened by outline pixels on every side.
    bool render(unsigned int glyph, int pixelSize, int outline, Bitmap& out);

private:
    FontFace() = default;
    bool open(const std::string& name);
    bool selectSize(int pixelSize);

    FT_FaceRec_* _face = nullptr;
    std::vector<unsigned char> _bytes;  // FreeType reads memory faces in place
    std::string _name;
    int _pixelSize = 0;
    bool _hasKerning = false;
    std::unordered_map<unsigned long long, float> _advances;  // (pixel size, glyph)
    // Kerning pairs remembered, as a long text meets the same few hundred
    // pairs again and again: a fixed table made when the face opens, one
    // slot per key's hash, a newer pair taking an older one's slot, so that
    // laying out allocates nothing for it.
    struct KerningSlot {
        unsigned long long key = 0;  // pixel size, left and right glyph; 0: empty
        float value = 0.0f;
    };
    std::vector<KerningSlot> _kernings;
};

}  // namespace cocos2d
