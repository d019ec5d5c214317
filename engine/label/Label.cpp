/*
 * Turns a string into textured quads and draws them. New text is first resolved, each character to
 * a face and glyph; then the layout places the letters, the content size follows, and quads are
 * built for the fill and, if there is one, the outline. Drawing picks the quads a clip lets show,
 * transforms them and sends them in runs of one texture. Colours and the shadow are applied only
 * while drawing, so changing them rebuilds nothing, while changes of size, alignment or outline
 * width repeat the layout but not the resolving.
 */
#include "engine/label/Label.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

#include "engine/base/Data.h"
#include "engine/base/LogOnce.h"
#include "engine/base/ReserveGrowing.h"
#include "engine/label/FontFace.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/label/SystemFont.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace cocos2d {

namespace {

constexpr float kPixelsToPoints = 1.0f / static_cast<float>(Label::kGlyphScale);

// Premultiplied colour of a glyph pixel of full coverage.
Color4B premultiplied(GLubyte r, GLubyte g, GLubyte b, int alpha) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 is 25727 / 255, which gives 100.
    const auto scale = [alpha](int channel) { return static_cast<GLubyte>((channel * alpha + 127) / 255); };
    return Color4B(scale(r), scale(g), scale(b), static_cast<GLubyte>(alpha));
}

// These, the line feed among them, get no glyph, have no advance and are not drawn.
bool isControl(char32_t ch) { return ch < 0x20 || ch == 0x7F; }

}  // namespace

// Advances and kerning of the resolved glyphs, in points.
class Label::LayoutMetrics : public TextLayout::Metrics {
public:
    LayoutMetrics(const Label& label) : _label(label) {
        // Line height and ascender come from the label's own face, even for lines with fallback
        // letters. Without a face they stay 0.
        if (label._face != nullptr) _size = label._face->metrics(label._pixelSize);
    }
    float advance(size_t index) const override {
        const Resolved& r = _label._resolved[index];
        if (r.face == nullptr || isControl(_label._chars[index])) return 0.0f;
        return r.face->advance(r.glyph, _label._pixelSize) * kPixelsToPoints;
    }
    float kerning(size_t left, size_t right) const override {
        const Resolved& a = _label._resolved[left];
        const Resolved& b = _label._resolved[right];
        // Glyph indices mean something only within their own face, so a pair across two faces has
        // no kerning.
        if (a.face == nullptr || a.face != b.face) return 0.0f;
        return a.face->kerning(a.glyph, b.glyph, _label._pixelSize) * kPixelsToPoints;
    }
    float lineHeight() const override { return _size.lineHeight() * kPixelsToPoints; }
    float ascender() const override { return _size.ascender * kPixelsToPoints; }

private:
    const Label& _label;
    FontFace::SizeMetrics _size;
};

Label::Label() {
    _cascadeColorEnabled = true;
    _cascadeOpacityEnabled = true;
}

Label::~Label() = default;

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile,
                            std::function<Data(const std::string&)> loader, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::shared_ptr<FontFace> face = FontFace::loadCached(fontFile, loader);
    if (face == nullptr) {
        logOnce("info: Label: no usable font data for \"" + fontFile + "\"; a system font stands in");
        face = SystemFont::faceForFamily("");
    }
    return createWithFace(std::move(face), text, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    std::shared_ptr<FontFace> face = SystemFont::faceForFamily(fontName);
    if (face == nullptr && !fontName.empty()) face = SystemFont::faceForFamily("");
    return createWithFace(std::move(face), text, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithFace(std::shared_ptr<FontFace> face, const std::string& text, float fontSize,
                             const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = new (std::nothrow) Label();
    if (label != nullptr && label->initWithFace(std::move(face), text, fontSize, dimensions, hAlignment, vAlignment)) {
        // The caller gets an autoreleased label and must retain it, or add it to a parent, to keep
        // it.
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initWithFace(std::shared_ptr<FontFace> face, const std::string& text, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _face = std::move(face);
    _fontSize = fontSize;
    // Glyphs are rasterised at kGlyphScale pixels to the point. The limits match those of FontFace
    // and GlyphAtlas, so a font size of 0 becomes 1 pixel.
    _pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * kGlyphScale)), 1, FontFace::kMaxPixelSize);
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // One width serves both as the box and as the limit for a line; negative sizes count as 0.
    _fixedWidth = _maxLineWidth = std::max(0.0f, dimensions.width);
    _fixedHeight = std::max(0.0f, dimensions.height);
    _text = text;
    resolveGlyphs();
    updateContent();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    // Has to come before updateContent, whose layout reads _chars and _resolved by the same index.
    resolveGlyphs();
    updateContent();
}

void Label::setWidth(float width) {
    _fixedWidth = _maxLineWidth = std::max(0.0f, width);
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    // Changes where lines may break but leaves the box width alone, unlike setWidth.
    _maxLineWidth = std::max(0.0f, width);
    updateContent();
}

void Label::setDimensions(float width, float height) {
    _fixedWidth = _maxLineWidth = std::max(0.0f, width);
    _fixedHeight = std::max(0.0f, height);
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == _hAlignment) return;
    _hAlignment = alignment;
    updateContent();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == _vAlignment) return;
    _vAlignment = alignment;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Both are set before a single rebuild; the separate setters could cause two.
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    updateContent();
}

void Label::setTextColor(const Color4B& color) { _textColor = color; }

void Label::enableShadow(const Color4B& color, const Size& offset, int /*blurRadius: sharp shadows only*/) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // Stored before the size is compared, so that a new colour takes effect even when the width
    // stays the same.
    _outlineColor = color;
    // In glyph pixels, not points, and at most the glyph size, as in GlyphAtlas::get.
    const int size = outlineSize > 0 ? std::min(outlineSize, _pixelSize) : 0;
    if (size == _outlineSize) return;
    _outlineSize = size;
    updateContent();
}

void Label::disableEffect() {
    _shadowEnabled = false;
    // The shadow has no quads of its own, so only an outline that goes away calls for a rebuild.
    if (_outlineSize == 0) return;
    _outlineSize = 0;
    updateContent();
}

// Existing labels keep drawing, as they share ownership of their faces and atlases; their next
// rebuild asks for new atlases.
void Label::purgeFontCaches() {
    GlyphAtlas::purgeCache();
    SystemFont::purgeCache();
    FontFace::purgeCaches();
}

void Label::resolveGlyphs() {
    TextLayout::decodeUtf8(_text, _chars);
    reserveGrowing(_resolved, _chars.size());
    // Every entry is reset, so no face or glyph of the old text remains at an index.
    _resolved.assign(_chars.size(), Resolved());
    for (size_t i = 0; i < _chars.size(); ++i) {
        const char32_t ch = _chars[i];
        Resolved& r = _resolved[i];
        r.face = _face;
        // The entry keeps glyph 0. Control characters must not go on to the fallback search below,
        // since fonts seldom have glyphs for them.
        if (_face == nullptr || isControl(ch)) continue;
        r.glyph = _face->glyphIndex(ch);
        if (r.glyph != 0) continue;
        // A character the font lacks comes from an installed font that has
        // it; without one the font's missing-glyph box stands in.
        if (std::shared_ptr<FontFace> fallback = SystemFont::faceForCharacter(ch)) {
            // Face and glyph change together, as the index is valid only in the face that gave it.
            r.face = std::move(fallback);
            r.glyph = r.face->glyphIndex(ch);
        }
    }
}

void Label::updateContent() {
    TextLayout::Options options;
    options.maxLineWidth = _maxLineWidth;
    options.fixedWidth = _fixedWidth;
    options.fixedHeight = _fixedHeight;
    options.hAlign = _hAlignment;
    options.vAlign = _vAlignment;
    _layout.layout(_chars, LayoutMetrics(*this), options);
    // Set before the quads are built, as buildQuads measures heights from _contentSize.
    setContentSize(Size(_layout.width(), _layout.height()));

    // Quads hold plain atlas pointers, and this list keeps those atlases alive. Clearing it may
    // free some, so both quad lists must be rebuilt or emptied before the next draw.
    _atlases.clear();
    buildQuads(_fillQuads, 0);
    // Emptied even without an outline, or old quads could point to an atlas just let go.
    _outlineQuads.clear();
    if (_outlineSize > 0) buildQuads(_outlineQuads, _outlineSize);
    // Room for the longest pass.
    reserveGrowing(_vertices, std::max(_fillQuads.size(), _outlineQuads.size()) * 4);
}

// Makes one quad for each letter with something to draw, from the atlas of the given outline
// width. Afterwards it adds the running bounds that emit searches.
void Label::buildQuads(std::vector<GlyphQuad>& quads, int outline) {
    quads.clear();
    const std::vector<TextLayout::Letter>& letters = _layout.letters();
    reserveGrowing(quads, letters.size());
    const float height = _contentSize.height;
    const std::vector<size_t>& sources = _layout.sourceIndices();
    // Letters come in runs of one face (the label's own, now and then a
    // fallback's): the atlas is looked up when the face changes, and kept
    // among the label's atlases when a glyph of it is first drawn.
    const FontFace* atlasFace = nullptr;
    std::shared_ptr<GlyphAtlas> atlas;
    bool atlasKept = false;
    for (size_t k = 0; k < letters.size(); ++k) {
        // Letters and source indices run side by side; the source index leads back to the
        // character and its resolved glyph.
        const Resolved& r = _resolved[sources[k]];
        if (r.face == nullptr || isControl(letters[k].ch) || letters[k].ch == U' ') continue;
        if (r.face.get() != atlasFace) {
            atlasFace = r.face.get();
            atlas = GlyphAtlas::get(r.face, _pixelSize, outline);
            atlasKept = false;
        }
        if (atlas == nullptr) continue;
        const GlyphAtlas::Glyph& g = atlas->glyph(r.glyph);
        // Glyphs that are blank or could not be loaded have no place in a page.
        if (g.page < 0) continue;
        if (!atlasKept && std::find(_atlases.begin(), _atlases.end(), atlas) == _atlases.end()) _atlases.push_back(atlas);
        atlasKept = true;

        // The layout counts baselines down from the top, the node's y goes up: in a box 40 high, a
        // baseline of 15 lies at y = 25.
        const float baselineY = height - letters[k].baseline;
        GlyphQuad q;
        q.atlas = atlas.get();
        q.page = g.page;
        q.x0 = letters[k].x + static_cast<float>(g.left) * kPixelsToPoints;
        q.x1 = q.x0 + static_cast<float>(g.width) * kPixelsToPoints;
        // Up from the baseline to the bitmap's top edge; the bottom edge then follows from the
        // height. With an outline, left and top already include the widening, so both passes share
        // one pen position.
        q.y1 = baselineY + static_cast<float>(g.top) * kPixelsToPoints;
        q.y0 = q.y1 - static_cast<float>(g.height) * kPixelsToPoints;
        // Kept in page pixels rather than texture coordinates, because the page may still grow and
        // change the divisor.
        q.left = g.x;
        q.right = g.x + g.width;
        q.top = g.y;
        q.bottom = g.y + g.height;
        quads.push_back(q);
    }
    float lowest = 0.0f;
    for (size_t k = 0; k < quads.size(); ++k) {
        // Never rises from one quad to the next: bottoms of 30, 10 and 12 give 30, 10 and 10.
        lowest = k == 0 ? quads[k].y0 : std::min(lowest, quads[k].y0);
        quads[k].lowestBottomSoFar = lowest;
    }
    float highest = 0.0f;
    // Runs from the last quad to the first; the decrement in the test lets the unsigned index stop
    // at 0.
    for (size_t k = quads.size(); k-- > 0;) {
        // Never rises along the list either: tops of 50, 30 and 32 give 50, 32 and 32.
        highest = k + 1 == quads.size() ? quads[k].y1 : std::max(highest, quads[k].y1);
        quads[k].highestTopFromHere = highest;
    }
}

// Draws one pass, such as the shadow or the fill, in one premultiplied colour. Each pass fills
// _vertices from the start again, so the renderer must be done with them when draw returns.
void Label::emit(Renderer* renderer, const AffineTransform& t, const std::vector<GlyphQuad>& quads,
                 const Vec2& offset, const Color4B& color, const Rect* shown) {
    if (quads.empty() || color.a == 0) return;
    // The clip's box where the quads are before the offset moves them. A
    // quad that only touches it is kept.
    size_t first = 0;
    size_t last = quads.size();
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    if (shown != nullptr) {
        left = shown->getMinX() - offset.x;
        right = shown->getMaxX() - offset.x;
        bottom = shown->getMinY() - offset.y;
        top = shown->getMaxY() - offset.y;
        // Before first every quad lies above the box, from last on below it.
        first = static_cast<size_t>(std::partition_point(quads.begin(), quads.end(), [top](const GlyphQuad& q) {
                                        // The running bottom never rises, so the quads that
                                        // satisfy this form a prefix, as partition_point requires.
                                        // With bottoms of 30, 10 and 12 and a box top of 20, the
                                        // search stops at the second quad.
                                        return q.lowestBottomSoFar > top;
                                    }) - quads.begin());
        last = static_cast<size_t>(std::partition_point(quads.begin() + static_cast<std::ptrdiff_t>(first), quads.end(),
                                                        [bottom](const GlyphQuad& q) {
                                                            // True up to the last quad whose top still reaches
                                                            // the box, since the running top never rises.
                                                            return q.highestTopFromHere >= bottom;
                                                        }) - quads.begin());
    }
    if (first >= last) return;
    // Room for every quad of the range; never shrunk, so it grows only once.
    if (_vertices.size() < (last - first) * 4) _vertices.resize((last - first) * 4);
    size_t count = 0;  // quads written
    size_t runStart = 0;
    Texture2D* runTexture = nullptr;
    // Sends the quads gathered since the last run as one command. Quads whose texture is null are
    // passed over, but runStart moves on so that the next run does not include them.
    auto flush = [&]() {
        if (count > runStart && runTexture != nullptr) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Quads;
            cmd.vertices = _vertices.data() + runStart * 4;
            cmd.vertexCount = static_cast<int>((count - runStart) * 4);
            cmd.texture = runTexture;
            cmd.blend = BlendFunc::ALPHA_PREMULTIPLIED;
            renderer->draw(cmd);
        }
        runStart = count;
    };
    for (size_t i = first; i < last; ++i) {
        const GlyphQuad& q = quads[i];
        // The range is only bounded vertically, and by running values, so each quad is still
        // tested on all four sides.
        if (shown != nullptr && (q.x1 < left || q.x0 > right || q.y1 < bottom || q.y0 > top)) continue;
        Texture2D* texture = q.atlas->texture(q.page);
        if (texture != runTexture) {
            // Comes before runTexture changes, as the waiting quads belong to the old one.
            flush();
            runTexture = texture;
        }
        // Read at draw time for its present height: row 64 is at v = 0.5 in a page 128 high, and
        // at 0.25 once it has grown to 256.
        const GlyphAtlas::Page& page = q.atlas->pages()[static_cast<size_t>(q.page)];
        const float u0 = static_cast<float>(q.left) / static_cast<float>(page.width);
        const float u1 = static_cast<float>(q.right) / static_cast<float>(page.width);
        const float v0 = static_cast<float>(q.top) / static_cast<float>(page.height);
        const float v1 = static_cast<float>(q.bottom) / static_cast<float>(page.height);
        // Corners in the order bottom left, bottom right, top left, top right; the four arrays
        // must agree on it.
        const float xs[4] = {q.x0, q.x1, q.x0, q.x1};
        const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
        const float us[4] = {u0, u1, u0, u1};
        // v runs down the page while y runs up, so the bottom corners take the larger v.
        const float vs[4] = {v1, v1, v0, v0};
        for (int c = 0; c < 4; ++c) {
            RenderVertex& v = _vertices[count * 4 + static_cast<size_t>(c)];
            // The offset is added before the transform, so a shadow turns and scales with the
            // label.
            const Vec2 p = t.applyX(xs[c] + offset.x, ys[c] + offset.y);
            v.x = p.x;
            v.y = p.y;
            v.color = color;
            v.u = us[c];
            v.v = vs[c];
        }
        ++count;
    }
    flush();
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    if (renderer == nullptr || _fillQuads.empty()) return;
    // What a clip lets show, in the node's points: the bounding box of the
    // clip's box mapped back, so that no glyph that reaches into it is left out.
    Rect clip;
    Rect shownBox;
    const Rect* shown = nullptr;
    // A scale of 0, for one, makes the transform impossible to invert; the quads are then drawn
    // without picking.
    const float determinant = transform.a * transform.d - transform.b * transform.c;
    if (determinant != 0.0f && renderer->getClipRect(clip)) {
        shownBox = transform.inverse().applyToRect(clip);
        shown = &shownBox;
    }
    const int opacity = _displayedOpacity;
    const auto faded = [opacity](const Color4B& c) {
        // The label's opacity fades the colour's own alpha, rounded to the nearest: 128 at opacity
        // 128 gives 64. Premultiplying afterwards dims the channels by the same amount.
        return premultiplied(c.r, c.g, c.b, (c.a * opacity + 127) / 255);
    };
    if (_shadowEnabled) {
        // Drawn first, to lie beneath the rest. With an outline the shadow takes the widened
        // shapes, so that it matches what is seen above it.
        emit(renderer, transform, _outlineSize > 0 ? _outlineQuads : _fillQuads,
             Vec2(_shadowOffset.width, _shadowOffset.height), faded(_shadowColor), shown);
    }
    // Between shadow and fill: the widened glyphs cover the inside too, and the fill is drawn over
    // them.
    if (_outlineSize > 0) emit(renderer, transform, _outlineQuads, Vec2::ZERO, faded(_outlineColor), shown);
    // The node's displayed colour tints the text only, not shadow or outline. Alpha is passed on
    // as it is, because faded applies the opacity.
    const Color4B text((_textColor.r * _displayedColor.r + 127) / 255, (_textColor.g * _displayedColor.g + 127) / 255,
                       (_textColor.b * _displayedColor.b + 127) / 255, _textColor.a);
    emit(renderer, transform, _fillQuads, Vec2::ZERO, faded(text), shown);
}

}  // namespace cocos2d
