#pragma once

// Pure text layout in points: lines split at "\n", wrapping at spaces for a
// maximum width (a word longer than the width, and CJK text, break between
// characters), horizontal alignment inside the content width, and the pen
// position of every letter. Glyph metrics come from the caller.

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class TextLayout {
public:
    // Metrics of the text being laid out, by index into it, in points.
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float advance(size_t index) const = 0;
        // Extra advance between the letters at left and right (kerning).
        virtual float kerning([[maybe_unused]] size_t left, [[maybe_unused]] size_t right) const { return 0.0f; }
        virtual float lineHeight() const = 0;
        virtual float ascender() const = 0;
    };

    struct Letter {
        char32_t ch = 0;
        int line = 0;
        float x = 0.0f;         // pen position from the content's left edge, after alignment
        float baseline = 0.0f;  // distance of the baseline below the content's top edge
    };

    struct Line {
        size_t first = 0;  // index of the first letter
        size_t count = 0;
        float width = 0.0f;
    };

    struct Options {
        float maxLineWidth = 0.0f;  // > 0: wrap lines longer than this
        float fixedWidth = 0.0f;    // > 0: the content width, whatever the lines
        float fixedHeight = 0.0f;   // > 0: the content height, whatever the lines
        TextHAlignment hAlign = TextHAlignment::LEFT;
        TextVAlignment vAlign = TextVAlignment::TOP;
    };

    // Lays text out; every code point except "\n" becomes a letter (in text
    // order, so letter i is text[i] with the newlines taken out).
    void layout(const std::u32string& text, const Metrics& metrics, const Options& options);

    const std::vector<Letter>& letters() const { return _letters; }
    const std::vector<Line>& lines() const { return _lines; }
    // Index into the laid-out text of each letter.
    const std::vector<size_t>& sourceIndices() const { return _source; }
    float width() const { return _width; }
    float height() const { return _height; }
    float lineHeight() const { return _lineHeight; }

    // Decodes UTF-8; a malformed sequence becomes U+FFFD, one per bad byte.
    static std::u32string decodeUtf8(const std::string& utf8);
    // The same into out, whose storage is kept (no allocation when it is
    // large enough).
    static void decodeUtf8(const std::string& utf8, std::u32string& out);
    // Han, kana, Hangul, CJK punctuation and full-width forms: a line may
    // break before or after any of them.
    static bool isCjk(char32_t ch);

private:
    void layoutParagraph(const std::u32string& text, size_t begin, size_t end,
                         const Metrics& metrics, float maxWidth);
    void startLine();
    void place(size_t index, float x);

    std::vector<Letter> _letters;
    std::vector<size_t> _source;
    std::vector<Line> _lines;
    float _width = 0.0f;
    float _height = 0.0f;
    float _lineHeight = 0.0f;
};

}  // namespace cocos2d
