#pragma once

// A text node: TrueType data from a loader or an installed font, laid out in
// points (wrapping, alignment, "\n" lines) and drawn as glyph quads from
// shared atlases rasterised at twice the font size. The content size is valid
// right after every change. Colour and opacity cascade to children. Under a
// clip (a scroll view, a clipping node) only the glyphs that reach into the
// clip's box are drawn: a long text in a small view costs what the view
// shows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/label/TextLayout.h"
#include "engine/renderer/RenderTypes.h"

namespace cocos2d {

class Data;
class FontFace;
class GlyphAtlas;
class Texture2D;

class Label : public Node {
public:
    // Glyph pixels per point: glyphs are rasterised at the font size x this.
    static constexpr int kGlyphScale = 2;

    // The font is the TrueType data loader(fontFile) returns, cached by
    // fontFile (the loader runs on first use only); without usable data the
    // label uses the default system font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                std::function<Data(const std::string&)> loader, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // fontName "" is the platform's default sans font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The height of each line of the text as laid out (all are one height).
    float getLineHeight() const { return _layout.lineHeight(); }

    // Wraps lines longer than width and makes width the content width.
    void setWidth(float width);
    // Wraps lines longer than width; the content is as wide as the widest line.
    void setMaxLineWidth(float width);
    // Wraps at width and fixes the content to width x height (0: from the text).
    void setDimensions(float width, float height);

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

    // Glyph colour = text colour x the displayed node colour.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    // A copy of the text in color, moved by offset points, under the text.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.0f, -2.0f),
                      int blurRadius = 0);
    // outlineSize > 0: an outline that many glyph pixels wide around every
    // glyph; otherwise no outline.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    // Removes the shadow and the outline.
    void disableEffect();

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Forgets the cached fonts and glyph atlases (labels alive keep theirs).
    // The director's end calls it: the next labels load their fonts afresh.
    static void purgeFontCaches();

protected:
    Label();
    ~Label() override;
    // Without a face (no font found at all) the label stays empty.
    static Label* createWithFace(std::shared_ptr<FontFace> face, const std::string& text, float fontSize,
                                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithFace(std::shared_ptr<FontFace> face, const std::string& text, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    // One glyph quad in node points, before the node transform.
    struct GlyphQuad {
        GlyphAtlas* atlas = nullptr;
        int page = 0;
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // bottom-left, top-right
        int left = 0, top = 0, right = 0, bottom = 0;       // page pixels (pages grow)
        // The lowest y0 of this quad and every quad before it, and the
        // highest y1 of this quad and every quad after it: both only fall
        // along the list, so the quads a clip's rows can reach are found by
        // halving, whatever order the lines come in.
        float lowestBottomSoFar = 0.0f;
        float highestTopFromHere = 0.0f;
    };
    struct Resolved {
        std::shared_ptr<FontFace> face;
        unsigned int glyph = 0;
    };
    class LayoutMetrics;

    void resolveGlyphs();
    void updateContent();
    void buildQuads(std::vector<GlyphQuad>& quads, int outline);
    // shown: the part of the node (points, before offset) a clip lets show,
    // or null when nothing clips; quads wholly outside it are left out.
    void emit(Renderer* renderer, const AffineTransform& transform, const std::vector<GlyphQuad>& quads,
              const Vec2& offset, const Color4B& color, const Rect* shown);

    std::shared_ptr<FontFace> _face;
    float _fontSize = 0.0f;
    int _pixelSize = 0;
    std::string _text;
    std::u32string _chars;
    std::vector<Resolved> _resolved;
    TextLayout _layout;

    float _maxLineWidth = 0.0f;
    float _fixedWidth = 0.0f;
    float _fixedHeight = 0.0f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;

    Color4B _textColor = Color4B::WHITE;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _outlineSize = 0;
    Color4B _outlineColor = Color4B::WHITE;

    std::vector<std::shared_ptr<GlyphAtlas>> _atlases;  // every atlas the quads use
    std::vector<GlyphQuad> _fillQuads;
    std::vector<GlyphQuad> _outlineQuads;
    std::vector<RenderVertex> _vertices;  // reused by every draw
};

}  // namespace cocos2d
