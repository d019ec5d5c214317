#include "engine/base/LogText.h"

#include "engine/base/LogTextUnseen.h"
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
// "\xHH": a backslash, an x and two hex digits.
constexpr size_t kEscapeLength = 4;

bool isControl(char32_t cp) {
    return cp < kFirstPrintable || cp == kDelete || (cp >= kFirstC1Control && cp <= kLastC1Control);
}

// A variation selector is kept right after a character it can change: a
// drawn one kept as it is (not a space, not another selector), an
// ideograph for the ideographic selectors. Elsewhere it changes nothing
// and hides in the line.
bool varies(char32_t cp, char32_t before, bool beforeKept) {
    if (!beforeKept || before == ' ' || before == '\t' || isVariationSelector(before) ||
        isIdeographicVariationSelector(before)) {
        return false;
    }
    return isVariationSelector(cp) || (isIdeographicVariationSelector(cp) && isIdeograph(before));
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
    // The character before, and whether it was kept as it is.
    char32_t before = 0;
    bool beforeKept = false;
    while (at < text.size()) {
        char32_t cp = 0;
        const size_t length = StringUtils::decodeUTF8At(text, at, cp);
        const bool unseen = isControl(cp) || (isUnseenInLog(cp) && !varies(cp, before, beforeKept));
        const bool kept = length != 0 && (cp == '\t' || !unseen);
        // A byte that starts no valid sequence is escaped alone; a control
        // or an unseen character written in UTF-8 is escaped byte by byte.
        const size_t bytes = length == 0 ? 1 : length;
        const size_t needed = kept ? bytes : kEscapeLength * bytes;
        if (needed > maxBytes - out.size()) break;
        if (kept) {
            out.append(text, at, bytes);
        } else {
            for (size_t k = 0; k < bytes; ++k) appendEscaped(static_cast<unsigned char>(text[at + k]), out);
        }
        at += bytes;
        before = cp;
        beforeKept = kept;
    }
    return out;
}

}  // namespace cocos2d
