#include "ui/widgets/KeyNames.h"

#include "core/files/FileAccess.h"

namespace nsMenu {

namespace {

// Virtual-key codes the names file covers by arithmetic on the code.
constexpr int kKeyNameDigitFirst = 0x30;
constexpr int kKeyNameDigitLast = 0x39;
constexpr int kKeyNameDigitLineOffset = 39;  // '0' (0x30) is line 9
constexpr int kKeyNamePadDigitFirst = 0x60;
constexpr int kKeyNamePadDigitLast = 0x69;
constexpr int kKeyNamePadDigitLineOffset = 87;  // keypad 0 (0x60) is line 9
constexpr int kKeyNameArrowFirst = 0x25;
constexpr int kKeyNameArrowLast = 0x28;
constexpr int kKeyNameArrowLineOffset = 4;  // arrow left (0x25) is line 33
constexpr int kKeyNameLetterFirst = 0x41;
constexpr int kKeyNameLetterLast = 0x5A;
constexpr int kKeyNameLetterLineOffset = 28;  // 'A' (0x41) is line 37

// The two keys shown as a backslash rather than by a line of the file.
constexpr int kKeyNameBackslashKey = 0xDC;
constexpr int kKeyNameExtraIsoKey = 0xE2;

// Single codes and their line of the names file (pairs share a line).
constexpr struct {
    int code;
    int line;
} kKeyNameSingleLines[] = {
    {0x1B, 1},  {0x08, 2},  {0x0D, 3},  {0x2E, 4},  {0xA0, 5},  {0xA1, 5},  {0xA2, 6},  {0xA3, 6},
    {0xA4, 7},  {0xA5, 7},  {0x20, 8},  {0xBD, 19}, {0x6D, 19}, {0xDE, 20}, {0xC0, 22}, {0xDB, 23},
    {0xBB, 24}, {0xBA, 25}, {0xDD, 26}, {0xBC, 27}, {0xBE, 28}, {0x6E, 28}, {0xBF, 29}, {0x6F, 29},
    {0x6A, 30}, {0x6B, 31},
};

}  // namespace

std::vector<std::string> splitKeyNameLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

int keyNameLine(int code) {
    if (code >= kKeyNameDigitFirst && code <= kKeyNameDigitLast) return code - kKeyNameDigitLineOffset;
    if (code >= kKeyNamePadDigitFirst && code <= kKeyNamePadDigitLast) return code - kKeyNamePadDigitLineOffset;
    if (code >= kKeyNameArrowFirst && code <= kKeyNameArrowLast) return code - kKeyNameArrowLineOffset;
    if (code >= kKeyNameLetterFirst && code <= kKeyNameLetterLast) return code - kKeyNameLetterLineOffset;
    for (const auto& entry : kKeyNameSingleLines) {
        if (entry.code == code) return entry.line;
    }
    return -1;
}

std::string keyNameFor(int code, const std::vector<std::string>& names) {
    if (code == kKeyNameBackslashKey || code == kKeyNameExtraIsoKey) return "\\";
    const int line = keyNameLine(code);
    if (line < 0 || static_cast<size_t>(line) >= names.size()) return {};
    return names[static_cast<size_t>(line)];
}

std::vector<std::string> loadKeyNames() {
    return splitKeyNameLines(readTextFile(kKeyNamesFile));
}

}  // namespace nsMenu
