/*
 * Opens fonts with FreeType and serves their metrics, advances, kerning and glyph bitmaps. Both
 * ways of opening end in open, which refuses an unusable face and prepares the kerning table. A
 * FreeType face has one current size, so whatever reads sized data goes through selectSize first.
 * Advances and kerning pairs are remembered per face and size, while the faces themselves sit in
 * two process-wide caches that keep failures as null too.
 */
#include "engine/label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/base/Data.h"

namespace cocos2d {

namespace {

// The lambda runs on the first call only, so a failed start is logged once and stays null; both
// factories test for that.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "FontFace: FreeType could not start\n");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Name -> face (null for names whose data could not be opened).
std::map<std::string, std::shared_ptr<FontFace>>& memoryCache() {
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    return cache;
}

// Path and index, as in "a.ttc#1", to face; null for files that could not be opened.
std::map<std::string, std::shared_ptr<FontFace>>& fileCache() {
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    return cache;
}

// FreeType's 26.6 fixed point has 64 units to the pixel: 96 becomes 1.5.
float fromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// Applied before a size goes into a key, so that 0 and 1, or 600 and 512, share their entries.
int clampPixelSize(int pixelSize) { return std::clamp(pixelSize, 1, FontFace::kMaxPixelSize); }

// A kerning pair's key: the pixel size above two glyph indices of this many bits.
constexpr unsigned kKerningKeyGlyphBits = 24;
constexpr unsigned kKerningKeyGlyphMask = (1u << kKerningKeyGlyphBits) - 1;
// Kerning pairs a face remembers (2^12 slots, 64 KiB): a page of text meets
// a few hundred pairs, which seldom share a slot.
constexpr unsigned kKerningSlotBits = 12;
// Spreads a key over the slots (Fibonacci hashing: 2^64 / the golden ratio).
constexpr unsigned long long kKerningHashFactor = 0x9E3779B97F4A7C15ull;

// Turns the pixel modes handled below into tightly packed rows of one byte per pixel, top row
// first.
void copyBitmap(const FT_Bitmap& bitmap, FontFace::Bitmap& out) {
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    if (bitmap.buffer == nullptr) {
        // The size goes back to 0 as well, so that a glyph without pixels is recognised as blank
        // by its width and height.
        out.width = out.height = 0;
        out.coverage.clear();
        return;
    }
    // The brightest grey level: with 16 levels it is 15, and a pixel of 5 becomes 5 * 255 / 15 =
    // 85.
    const int maxGray = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        // A negative pitch means the bottom row is stored first, so the top row is the last one in
        // the buffer.
        if (bitmap.pitch < 0) row = bitmap.buffer + static_cast<ptrdiff_t>(out.height - 1 - y) * -bitmap.pitch;
        unsigned char* dst = out.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
        for (int x = 0; x < out.width; ++x) {
            switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_GRAY:
                dst[x] = maxGray == 255 ? row[x] : static_cast<unsigned char>(row[x] * 255 / maxGray);
                break;
            case FT_PIXEL_MODE_MONO:
                // Eight pixels to a byte, the leftmost in the highest bit: x = 10 reads byte 1
                // with mask 0x20.
                dst[x] = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
                break;
            case FT_PIXEL_MODE_BGRA:
                // Only the alpha of a colour glyph is kept, as the result is coverage.
                dst[x] = row[x * 4 + 3];
                break;
            default:
                dst[x] = 0;
                break;
            }
        }
    }
}

}  // namespace

FontFace::~FontFace() {
    // Closed before _bytes is freed, since members are destroyed after this body; a memory face
    // needs them until then.
    if (_face != nullptr) FT_Done_Face(_face);
}

bool FontFace::open(const std::string& name) {
    _name = name;
    if (_face == nullptr) return false;
    // A face needs either outlines or at least one fixed strike, or selectSize would have nothing
    // to choose.
    if (!FT_IS_SCALABLE(_face) && _face->num_fixed_sizes <= 0) return false;
    FT_Select_Charmap(_face, FT_ENCODING_UNICODE);
    _hasKerning = FT_HAS_KERNING(_face);
    // kerning indexes this table only when _hasKerning is set, so other faces go without it.
    if (_hasKerning) _kernings.assign(size_t{1} << kKerningSlotBits, KerningSlot());
    return true;
}

std::shared_ptr<FontFace> FontFace::fromMemory(std::vector<unsigned char> bytes, const std::string& name) {
    FT_Library lib = library();
    if (lib == nullptr || bytes.empty()) return nullptr;
    // make_shared could not reach the private constructor.
    std::shared_ptr<FontFace> face(new FontFace());
    // Moved in before opening, so that the address given to FreeType is that of the bytes the face
    // owns.
    face->_bytes = std::move(bytes);
    if (FT_New_Memory_Face(lib, face->_bytes.data(), static_cast<FT_Long>(face->_bytes.size()), 0,
                           &face->_face) != 0) {
        // Keeps the destructor from closing a face that was never opened.
        face->_face = nullptr;
        return nullptr;
    }
    return face->open(name) ? face : nullptr;
}

std::shared_ptr<FontFace> FontFace::fromFile(const std::string& path, int index) {
    FT_Library lib = library();
    if (lib == nullptr || path.empty() || index < 0) return nullptr;
    std::shared_ptr<FontFace> face(new FontFace());
    if (FT_New_Face(lib, path.c_str(), index, &face->_face) != 0) {
        face->_face = nullptr;
        return nullptr;
    }
    return face->open(path) ? face : nullptr;
}

std::shared_ptr<FontFace> FontFace::loadCached(const std::string& name, const Loader& loader) {
    auto& cache = memoryCache();
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    std::shared_ptr<FontFace> face;
    if (loader) {
        Data data = loader(name);
        if (!data.isNull()) {
            const unsigned char* bytes = data.getBytes();
            // The Data ends with this block, so the face gets a copy of its own.
            face = fromMemory(std::vector<unsigned char>(bytes, bytes + data.getSize()), name);
        }
    }
    cache.emplace(name, face);  // a failure too: the caller says what stands in
    return face;
}

std::shared_ptr<FontFace> FontFace::fileCached(const std::string& path, int index) {
    auto& cache = fileCache();
    const std::string key = path + '#' + std::to_string(index);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    std::shared_ptr<FontFace> face = fromFile(path, index);
    cache.emplace(key, face);
    return face;
}

// Failures are forgotten too, so a name that could not be opened is tried again on its next
// request.
void FontFace::purgeCaches() {
    memoryCache().clear();
    fileCache().clear();
}

unsigned int FontFace::glyphIndex(char32_t ch) const {
    return static_cast<unsigned int>(FT_Get_Char_Index(_face, static_cast<FT_ULong>(ch)));
}

// Makes pixelSize the face's current size. _pixelSize starts at 0, which no clamped size equals,
// so the first call does reach FreeType.
bool FontFace::selectSize(int pixelSize) {
    pixelSize = clampPixelSize(pixelSize);
    if (pixelSize == _pixelSize) return true;
    if (FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // A bitmap-only face: take the strike nearest the size.
        if (_face->num_fixed_sizes <= 0) return false;
        int best = 0;
        // A tie keeps the earlier strike: of 16 and 32, a request for 24 takes 16.
        for (int i = 1; i < _face->num_fixed_sizes; ++i) {
            if (std::abs(_face->available_sizes[i].height - pixelSize) <
                std::abs(_face->available_sizes[best].height - pixelSize)) {
                best = i;
            }
        }
        if (FT_Select_Size(_face, best) != 0) return false;
    }
    // The size asked for, not the strike's own, so that the same request returns early next time.
    _pixelSize = pixelSize;
    return true;
}

FontFace::SizeMetrics FontFace::metrics(int pixelSize) {
    SizeMetrics m;
    const float px = static_cast<float>(clampPixelSize(pixelSize));
    if (selectSize(pixelSize) && _face->size != nullptr) {
        const FT_Size_Metrics& sm = _face->size->metrics;
        m.ascender = fromFixed(sm.ascender);
        m.descender = fromFixed(sm.descender);
        // What the line height has beyond ascender and descender: 20 - (15 + 4) leaves 1. A
        // smaller line height gives 0, not a negative gap.
        m.lineGap = std::max(0.0f, fromFixed(sm.height) - (m.ascender - m.descender));
    }
    // A face with nonsense vertical metrics still gets usable lines.
    if (!(m.ascender > 0.0f && m.ascender <= px * 4.0f) || !(m.descender <= 0.0f && m.descender >= -px * 4.0f) ||
        !(m.lineGap <= px * 4.0f)) {
        // Also reached when no size could be selected, as the ascender is then still 0. At 20
        // pixels this gives 16 above the baseline and 4 below.
        m.ascender = px * 0.8f;
        m.descender = -px * 0.2f;
        m.lineGap = 0.0f;
    }
    return m;
}

float FontFace::advance(unsigned int glyph, int pixelSize) {
    pixelSize = clampPixelSize(pixelSize);
    // Size in the upper 32 bits, glyph index in the lower.
    const unsigned long long key = (static_cast<unsigned long long>(pixelSize) << 32) | glyph;
    auto found = _advances.find(key);
    if (found != _advances.end()) return found->second;
    float value = 0.0f;
    if (selectSize(pixelSize) && FT_Load_Glyph(_face, glyph, FT_LOAD_DEFAULT) == 0) {
        value = fromFixed(_face->glyph->advance.x);
        if (!(value >= 0.0f && value <= static_cast<float>(pixelSize) * 4.0f)) value = 0.0f;
    }
    // A glyph that fails to load is remembered as 0 and not loaded again.
    _advances.emplace(key, value);
    return value;
}

float FontFace::kerning(unsigned int left, unsigned int right, int pixelSize) {
    // Glyph 0 is the missing-glyph box, which has no pairs. Without kerning data the table is
    // empty and must not be indexed below.
    if (!_hasKerning || left == 0 || right == 0) return 0.0f;
    pixelSize = clampPixelSize(pixelSize);
    // Glyph indices of any real face fit the key; larger ones are asked for each time.
    const bool keyed = left <= kKerningKeyGlyphMask && right <= kKerningKeyGlyphMask;
    // The size ends at 512, so shifted by 48 bits it still fits into 64.
    const unsigned long long key = (static_cast<unsigned long long>(pixelSize) << (2 * kKerningKeyGlyphBits)) |
                                   (static_cast<unsigned long long>(left) << kKerningKeyGlyphBits) | right;
    // The top 12 bits of the product choose one of 4096 slots. For a pair too large for the key
    // the slot is neither read nor written.
    KerningSlot& slot = _kernings[static_cast<size_t>((key * kKerningHashFactor) >> (64 - kKerningSlotBits))];
    // A real key is never 0, as the size in it is at least 1, so an empty slot cannot match.
    if (keyed && slot.key == key) return slot.value;
    if (!selectSize(pixelSize)) return 0.0f;
    FT_Vector delta{0, 0};
    float value = 0.0f;
    if (FT_Get_Kerning(_face, left, right, FT_KERNING_DEFAULT, &delta) == 0) {
        const float limit = static_cast<float>(pixelSize);
        // Limits what a malformed font can do to one pixel size in either direction.
        value = std::clamp(fromFixed(delta.x), -limit, limit);
    }
    if (keyed) slot = KerningSlot{key, value};
    return value;
}

bool FontFace::render(unsigned int glyph, int pixelSize, int outline, Bitmap& out) {
    // Emptied first, so that each early return leaves a blank bitmap rather than the last glyph's.
    out = Bitmap();
    pixelSize = clampPixelSize(pixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    if (!selectSize(pixelSize) || FT_Load_Glyph(_face, glyph, FT_LOAD_DEFAULT) != 0) return false;
    FT_Glyph image = nullptr;
    // The copy belongs to this method: every return below has to pass through FT_Done_Glyph.
    if (FT_Get_Glyph(_face->glyph, &image) != 0) return false;

    // Only outline glyphs can be stroked; one that comes as a bitmap is drawn without its outline.
    if (outline > 0 && image->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            // The radius is in 1/64 pixel: an outline of 3 is 192.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The outside border encloses the glyph and the stroke around it.
            FT_Glyph_StrokeBorder(&image, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }

    // A malformed font may describe a glyph far larger than its size: draw it blank.
    FT_BBox box;
    FT_Glyph_Get_CBox(image, FT_GLYPH_BBOX_PIXELS, &box);
    // Four times the size plus room for the outline and some slack: 32 pixels with an outline of 2
    // allow 148.
    const long limit = static_cast<long>(pixelSize) * 4 + outline * 2 + 16;
    const bool sane = box.xMax >= box.xMin && box.yMax >= box.yMin && box.xMax - box.xMin <= limit &&
                      box.yMax - box.yMin <= limit && std::abs(box.xMin) <= limit * 4 &&
                      std::abs(box.yMin) <= limit * 4;
    if (!sane) {
        FT_Done_Glyph(image);
        // True with an empty bitmap: the glyph counts as blank, not as failed.
        return true;
    }

    // Glyphs from a fixed strike are bitmaps already. Otherwise a successful conversion frees the
    // outline and puts the bitmap in its place; a failed one leaves the outline to be freed here.
    if (image->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(image);
        return false;
    }
    const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
    if (bitmapGlyph->bitmap.width <= static_cast<unsigned int>(limit) &&
        bitmapGlyph->bitmap.rows <= static_cast<unsigned int>(limit)) {
        copyBitmap(bitmapGlyph->bitmap, out);
        out.left = bitmapGlyph->left;
        out.top = bitmapGlyph->top;
    }
    FT_Done_Glyph(image);
    return true;
}

}  // namespace cocos2d
