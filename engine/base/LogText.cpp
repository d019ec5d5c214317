#include "engine/base/LogText.h"

#include "engine/base/StringUtils.h"

namespace cocos2d {

namespace {

// Bytes below this one are control bytes; the one at it is the space.
constexpr unsigned char kFirstPrintable = 0x20;
// DEL, the last of the one-byte control codes.
constexpr unsigned char kDelete = 0x7F;
// The C1 control codes, which some terminals act on even in UTF-8.
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;
// Characters that are not drawn but change how a terminal lays out the
// line around them: a name holding one can hide or reverse what follows
// it. The Arabic letter mark, the zero-width space and joiners with the
// left-to-right and right-to-left marks, the line and paragraph
// separators, the bidi embeddings and overrides (the bidi isolates are in
// the invisible block below).
constexpr char32_t kArabicLetterMark = 0x061C;
constexpr char32_t kFirstZeroWidth = 0x200B;
constexpr char32_t kLastZeroWidth = 0x200F;
constexpr char32_t kLineSeparator = 0x2028;
constexpr char32_t kLastBidiEmbedding = 0x202E;
// Characters a terminal draws as nothing at all, so that bytes hide in a
// name unseen: the soft hyphen, the Mongolian vowel separator, the block
// from the word joiner through the invisible operators, the bidi isolates
// and the deprecated shaping and digit controls (U+2060-U+206F), the
// zero-width no-break space (a byte order mark), the interlinear
// annotation anchor, separator and terminator, and the tag characters.
constexpr char32_t kSoftHyphen = 0x00AD;
constexpr char32_t kMongolianVowelSeparator = 0x180E;
constexpr char32_t kFirstInvisibleFormat = 0x2060;
constexpr char32_t kLastInvisibleFormat = 0x206F;
constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;
constexpr char32_t kFirstAnnotationMark = 0xFFF9;
constexpr char32_t kLastAnnotationMark = 0xFFFB;
constexpr char32_t kFirstTag = 0xE0000;
constexpr char32_t kLastTag = 0xE007F;
// "\xHH": a backslash, an x and two hex digits.
constexpr size_t kEscapeLength = 4;

bool isControl(char32_t cp) {
    return cp < kFirstPrintable || cp == kDelete || (cp >= kFirstC1Control && cp <= kLastC1Control);
}

bool changesLayout(char32_t cp) {
    return cp == kArabicLetterMark || (cp >= kFirstZeroWidth && cp <= kLastZeroWidth) ||
           (cp >= kLineSeparator && cp <= kLastBidiEmbedding);
}

bool isInvisible(char32_t cp) {
    return cp == kSoftHyphen || cp == kMongolianVowelSeparator ||
           (cp >= kFirstInvisibleFormat && cp <= kLastInvisibleFormat) || cp == kZeroWidthNoBreakSpace ||
           (cp >= kFirstAnnotationMark && cp <= kLastAnnotationMark) || (cp >= kFirstTag && cp <= kLastTag);
}

void appendEscaped(unsigned char byte, std::string& out) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    out += '\\';
    out += 'x';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

}  // namespace

std::string escapeLogText(std::string_view text, size_t maxBytes) {
    // Every sink ends the line itself.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        const size_t length = StringUtils::decodeUTF8At(text, at, cp);
        const bool kept = length != 0 && ((!isControl(cp) && !changesLayout(cp) && !isInvisible(cp)) || cp == '\t');
        // A byte that starts no valid sequence is escaped alone; a control,
        // a layout or an invisible character written in UTF-8 is escaped
        // byte by byte.
        const size_t bytes = length == 0 ? 1 : length;
        const size_t needed = kept ? bytes : kEscapeLength * bytes;
        if (needed > maxBytes - out.size()) break;
        if (kept) {
            out.append(text, at, bytes);
        } else {
            for (size_t k = 0; k < bytes; ++k) appendEscaped(static_cast<unsigned char>(text[at + k]), out);
        }
        at += bytes;
    }
    return out;
}

}  // namespace cocos2d
