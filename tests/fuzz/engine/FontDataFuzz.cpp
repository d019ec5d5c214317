// Feeds arbitrary bytes to the font loader as TrueType data, then measures,
// rasterises (plain and outlined), packs and lays out what it can.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/label/FontFace.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/label/TextLayout.h"

namespace {

// Gives the layout the font's measures at half their size at px, so a line height of 33 is
// reported as 16.5. It keeps references to the face and the text, so both must outlive it.
class FaceMetrics : public cocos2d::TextLayout::Metrics {
public:
    FaceMetrics(cocos2d::FontFace& face, const std::u32string& text, int px) : _face(face), _text(text), _px(px) {
        _size = face.metrics(px);
    }
    float advance(size_t i) const override { return _face.advance(_face.glyphIndex(_text[i]), _px) / 2.0f; }
    // l and r are positions in the text, not glyph indices; each goes through glyphIndex first.
    float kerning(size_t l, size_t r) const override {
        return _face.kerning(_face.glyphIndex(_text[l]), _face.glyphIndex(_text[r]), _px) / 2.0f;
    }
    float lineHeight() const override { return _size.lineHeight() / 2.0f; }
    float ascender() const override { return _size.ascender / 2.0f; }

private:
    cocos2d::FontFace& _face;
    const std::u32string& _text;
    int _px;
    cocos2d::FontFace::SizeMetrics _size;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cocos2d::FontFace;
    std::shared_ptr<FontFace> face = FontFace::fromMemory(std::vector<unsigned char>(data, data + size), "fuzz");
    if (face == nullptr) return 0;
    const std::u32string text = U"AB A\u4E00\nB\uFFFD";
    for (int px : {16, 33}) {
        const FontFace::SizeMetrics m = face->metrics(px);
        // Written as a negated comparison so that NaN aborts as well as zero and negative heights.
        if (!(m.lineHeight() > 0.0f)) std::abort();
        // These are raw glyph indices, not looked up from characters, so a font with few glyphs is
        // also asked for ones it lacks; kerning reaches index 6.
        for (unsigned glyph = 0; glyph < 6; ++glyph) {
            face->advance(glyph, px);
            face->kerning(glyph, glyph + 1, px);
            for (int outline : {0, 2}) {
                FontFace::Bitmap bitmap;
                // A glyph that does not render is accepted; one that does must have one coverage
                // element per pixel.
                if (face->render(glyph, px, outline, bitmap) &&
                    bitmap.coverage.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
                    std::abort();
                }
            }
        }
        cocos2d::TextLayout layout;
        cocos2d::TextLayout::Options options;
        options.maxLineWidth = 10.0f;
        layout.layout(text, FaceMetrics(*face, text, px), options);
    }
    cocos2d::GlyphAtlas atlas(face, 20, 1);
    for (char32_t ch : text) {
        const cocos2d::GlyphAtlas::Glyph& g = atlas.glyph(face->glyphIndex(ch));
        // A negative page means there is no place to check, and testing it first keeps it from
        // being cast to a huge index into pages(). Width is held to the fixed page size, height to
        // that page's own height.
        if (g.page >= 0 && (g.x + g.width > cocos2d::GlyphAtlas::kPageSize ||
                            g.y + g.height > atlas.pages()[static_cast<size_t>(g.page)].height)) {
            std::abort();
        }
    }
    return 0;
}
