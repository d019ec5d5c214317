#include "engine/label/TextLayout.h"

#include <algorithm>

#include "engine/base/ReserveGrowing.h"
#include "engine/base/StringUtils.h"

namespace cocos2d {

namespace {

// Widths are sums of floats: allow for rounding when a line exactly fills the width.
constexpr float kFitSlack = 0.001f;

// Drawn for each byte of the text that is not part of a valid UTF-8 sequence.
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isSpace(char32_t ch) { return ch == U' '; }

}  // namespace

bool TextLayout::isCjk(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x11FF) ||    // Hangul Jamo
           (ch >= 0x2E80 && ch <= 0x303F) ||    // CJK radicals, Kangxi, CJK symbols and punctuation
           (ch >= 0x3040 && ch <= 0x31FF) ||    // kana, Bopomofo, Hangul compatibility Jamo
           (ch >= 0x3200 && ch <= 0x9FFF) ||    // enclosed CJK, compatibility, Ext A, unified ideographs
           (ch >= 0xA000 && ch <= 0xA4CF) ||    // Yi
           (ch >= 0xAC00 && ch <= 0xD7AF) ||    // Hangul syllables
           (ch >= 0xF900 && ch <= 0xFAFF) ||    // compatibility ideographs
           (ch >= 0xFE30 && ch <= 0xFE4F) ||    // compatibility forms
           (ch >= 0xFF00 && ch <= 0xFFEF) ||    // half-width and full-width forms
           (ch >= 0x20000 && ch <= 0x3FFFF);    // supplementary ideographic planes
}

std::u32string TextLayout::decodeUtf8(const std::string& utf8) {
    std::u32string out;
    decodeUtf8(utf8, out);
    return out;
}

void TextLayout::decodeUtf8(const std::string& utf8, std::u32string& out) {
    out.clear();
    reserveGrowing(out, utf8.size());  // at most a code point a byte
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t len = StringUtils::decodeUTF8At(utf8, i, cp);
        if (len == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
}

void TextLayout::startLine() {
    Line line;
    line.first = _letters.size();
    _lines.push_back(line);
}

void TextLayout::place(size_t index, float x) {
    Letter letter;
    letter.line = static_cast<int>(_lines.size()) - 1;
    letter.x = x;
    _letters.push_back(letter);
    _source.push_back(index);
    ++_lines.back().count;
}

void TextLayout::layoutParagraph(const std::u32string& text, size_t begin, size_t end,
                                 const Metrics& metrics, float maxWidth) {
    startLine();
    float pen = 0.0f;
    float contentEnd = 0.0f;  // pen after the last letter that is not a space
    bool hasContent = false;  // the line holds a letter that is not a space
    bool hasPrevious = false;
    size_t previous = 0;

    auto advanceFrom = [&](size_t index) {
        float x = pen;
        if (hasPrevious) x += metrics.kerning(previous, index);
        return x;
    };
    auto put = [&](size_t index) {
        const float x = advanceFrom(index);
        place(index, x);
        pen = x + metrics.advance(index);
        if (!isSpace(text[index])) {
            contentEnd = pen;
            hasContent = true;
        }
        previous = index;
        hasPrevious = true;
    };
    auto wrap = [&]() {
        _lines.back().width = contentEnd;
        startLine();
        pen = 0.0f;
        contentEnd = 0.0f;
        hasContent = false;
        hasPrevious = false;
    };

    size_t i = begin;
    while (i < end) {
        if (isSpace(text[i])) {
            put(i);  // spaces hang at the end of a line; they never wrap it
            ++i;
            continue;
        }
        // The next unit: one CJK letter, or a run of letters up to a space or CJK letter.
        size_t unitEnd = i + 1;
        if (!isCjk(text[i])) {
            while (unitEnd < end && !isSpace(text[unitEnd]) && !isCjk(text[unitEnd])) ++unitEnd;
        }
        if (maxWidth <= 0.0f) {
            for (size_t k = i; k < unitEnd; ++k) put(k);
            i = unitEnd;
            continue;
        }
        float unitWidth = metrics.advance(i);
        for (size_t k = i + 1; k < unitEnd; ++k) unitWidth += metrics.kerning(k - 1, k) + metrics.advance(k);
        if (hasContent && advanceFrom(i) + unitWidth > maxWidth + kFitSlack) wrap();
        if (advanceFrom(i) + unitWidth <= maxWidth + kFitSlack) {
            for (size_t k = i; k < unitEnd; ++k) put(k);
        } else {
            // Too long for a line of its own: break between letters, at least one per line.
            for (size_t k = i; k < unitEnd; ++k) {
                if (hasContent && advanceFrom(k) + metrics.advance(k) > maxWidth + kFitSlack) wrap();
                put(k);
            }
        }
        i = unitEnd;
    }
    _lines.back().width = pen;  // the last line keeps its trailing spaces
}

void TextLayout::layout(const std::u32string& text, const Metrics& metrics, const Options& options) {
    _letters.clear();
    _source.clear();
    _lines.clear();
    // At most a letter a code point.
    reserveGrowing(_letters, text.size());
    reserveGrowing(_source, text.size());
    _lineHeight = metrics.lineHeight();

    if (!text.empty()) {
        size_t begin = 0;
        while (true) {
            size_t end = text.find(U'\n', begin);
            if (end == std::u32string::npos) end = text.size();
            layoutParagraph(text, begin, end, metrics, options.maxLineWidth);
            if (end == text.size()) break;
            begin = end + 1;
        }
    }

    float widest = 0.0f;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    _width = options.fixedWidth > 0.0f ? options.fixedWidth : widest;
    const float textHeight = static_cast<float>(_lines.size()) * _lineHeight;
    _height = options.fixedHeight > 0.0f ? options.fixedHeight : textHeight;

    float top = 0.0f;
    if (options.vAlign == TextVAlignment::CENTER) top = (_height - textHeight) * 0.5f;
    if (options.vAlign == TextVAlignment::BOTTOM) top = _height - textHeight;
    const float ascender = metrics.ascender();

    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        float shift = 0.0f;
        if (options.hAlign == TextHAlignment::CENTER) shift = (_width - line.width) * 0.5f;
        if (options.hAlign == TextHAlignment::RIGHT) shift = _width - line.width;
        const float baseline = top + static_cast<float>(l) * _lineHeight + ascender;
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            _letters[k].x += shift;
            _letters[k].baseline = baseline;
            _letters[k].ch = text[_source[k]];
        }
    }
}

}  // namespace cocos2d
