/*
 * Packs rasterised glyphs into pages and turns the pages into textures. The first request for a
 * glyph renders it, reserves a rectangle, writes its pixels and raises the page's version; later
 * requests read the stored entry. Textures are made lazily, by comparing the page's version with
 * the one last uploaded, so many glyphs added in a row cost one upload. Only the last page takes
 * new glyphs.
 */
#include "engine/label/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/label/FontFace.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

using Key = std::tuple<const FontFace*, int, int>;

// Left alive at exit: the atlases hold textures, which must not be released
// after the engine has gone.
std::map<Key, std::shared_ptr<GlyphAtlas>>& atlasCache() {
    static auto* cache = new std::map<Key, std::shared_ptr<GlyphAtlas>>();
    return *cache;
}

// Counts from 1 across all atlases, which leaves 0 to a page not yet numbered.
unsigned int nextPageId() {
    static unsigned int id = 0;
    return ++id;
}

}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::get(const std::shared_ptr<FontFace>& face, int pixelSize, int outline) {
    if (face == nullptr) return nullptr;
    // The same limits as in the constructor, applied before the key is made, so that outlines of
    // -1 and 0 find one atlas.
    pixelSize = std::clamp(pixelSize, 1, FontFace::kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    auto& cache = atlasCache();
    // The plain pointer is enough as a key: the cached atlas holds the face, so its address cannot
    // pass to another face while the entry exists.
    const Key key{face.get(), pixelSize, outline};
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto atlas = std::make_shared<GlyphAtlas>(face, pixelSize, outline);
    cache.emplace(key, atlas);
    return atlas;
}

void GlyphAtlas::purgeCache() { atlasCache().clear(); }

GlyphAtlas::GlyphAtlas(std::shared_ptr<FontFace> face, int pixelSize, int outline)
    : _face(std::move(face)),
      _pixelSize(std::clamp(pixelSize, 1, FontFace::kMaxPixelSize)),
      _outline(std::clamp(outline, 0, _pixelSize)) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& page : _pages) CC_SAFE_RELEASE_NULL(page.texture);
}

Texture2D* GlyphAtlas::texture(int page) {
    if (page < 0 || static_cast<size_t>(page) >= _pages.size()) return nullptr;
    Page& p = _pages[static_cast<size_t>(page)];
    if (p.texture == nullptr) {
        p.texture = new (std::nothrow) Texture2D();
        if (p.texture == nullptr) return nullptr;
        // For version 0 the unsigned value wraps around, which still differs.
        p.uploadedVersion = p.version - 1;  // force the first upload
    }
    if (p.uploadedVersion != p.version) {
        if (!p.texture->initWithData(p.rgba.data(), static_cast<ssize_t>(p.rgba.size()),
                                     Texture2D::PixelFormat::RGBA8888, p.width, p.height,
                                     Size(static_cast<float>(p.width), static_cast<float>(p.height)))) {
            // uploadedVersion is left behind, so the next call tries the upload again.
            return nullptr;
        }
        p.texture->setAntiAliasTexParameters();
        p.uploadedVersion = p.version;
    }
    return p.texture;
}

// Places rectangles left to right on shelves. In a new atlas a 10 by 20 glyph takes 12 by 22 with
// its padding and lands at (1, 1); the next one starts at x = 13. The outputs are written only on
// success.
bool GlyphAtlas::reserve(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (!_pages.empty() && _shelfX + w > kPageSize) {  // next shelf
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    // Tested after the shelf step, which may have moved _shelfY past the page's end.
    if (_pages.empty() || _shelfY + h > kPageSize) {  // next page
        Page p;
        p.id = nextPageId();
        _pages.push_back(std::move(p));
        _shelfX = _shelfY = _shelfHeight = 0;
    }
    Page& current = _pages.back();
    if (_shelfY + h > current.height) {  // add rows at the bottom
        // Doubles from the first height: rows up to 300 need 128, 256, then 512.
        int grown = std::max(current.height, kFirstPageHeight);
        while (grown < _shelfY + h) grown *= 2;
        current.height = std::min(grown, kPageSize);
        // The width is fixed, so longer storage only appends rows and earlier pixels keep their
        // offsets.
        current.rgba.resize(static_cast<size_t>(current.width) * static_cast<size_t>(current.height) * 4, 0);
        ++current.version;
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = _shelfX + kPadding;
    y = _shelfY + kPadding;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

// Blank and failed glyphs are stored too, with page -1, and not rendered again. The reference
// survives later insertions, as an unordered_map does not move its elements.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(unsigned int glyphIndex) {
    auto found = _glyphs.find(glyphIndex);
    if (found != _glyphs.end()) return found->second;
    Glyph g;
    FontFace::Bitmap bitmap;
    // Room is reserved last, so that a blank or failed glyph takes none.
    if (_face->render(glyphIndex, _pixelSize, _outline, bitmap) && bitmap.width > 0 && bitmap.height > 0 &&
        reserve(bitmap.width, bitmap.height, g.page, g.x, g.y)) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        g.left = bitmap.left;
        g.top = bitmap.top;
        Page& page = _pages[static_cast<size_t>(g.page)];
        for (int row = 0; row < g.height; ++row) {
            const unsigned char* src = bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(g.width);
            unsigned char* dst =
                page.rgba.data() + (static_cast<size_t>(g.y + row) * static_cast<size_t>(page.width) + static_cast<size_t>(g.x)) * 4;
            for (int col = 0; col < g.width; ++col) std::memset(dst + col * 4, src[col], 4);
        }
        ++page.version;
    } else {
        g.page = -1;
    }
    return _glyphs.emplace(glyphIndex, g).first->second;
}

}  // namespace cocos2d
