#include "core/NameShortForm.h"

#include <cstdint>
#include <vector>

#include "core/FileAccess.h"
#include "core/MsgData.h"

namespace {

constexpr int kPlayerSlot = 56;
constexpr int kNicknameSuffixLine = 17;

// A code point and the number of UTF-16 units it takes.
struct CodePoint {
    size_t begin;  // byte offset in the UTF-8 text
    int units;
};

// Splits UTF-8 text into code points; a malformed byte counts as one unit.
std::vector<CodePoint> splitCodePoints(const std::string& text) {
    std::vector<CodePoint> points;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<uint8_t>(text[at]);
        size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (at + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<uint8_t>(text[at + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        points.push_back({at, length == 4 ? 2 : 1});
        at += length;
    }
    return points;
}

// The longest prefix of at most units UTF-16 units that splits no pair.
std::string prefixUnits(const std::string& text, int units) {
    size_t end = 0;
    int taken = 0;
    const std::vector<CodePoint> points = splitCodePoints(text);
    for (size_t i = 0; i < points.size(); ++i) {
        if (taken + points[i].units > units) break;
        taken += points[i].units;
        end = i + 1 < points.size() ? points[i + 1].begin : text.size();
    }
    return text.substr(0, end);
}

int unitCount(const std::string& text) {
    int units = 0;
    for (const CodePoint& p : splitCodePoints(text)) units += p.units;
    return units;
}

}  // namespace

std::string makeNameShortForm(int kind, const std::string& name) {
    if (languageIndex != 0) return name;
    if (kind == 0) {
        // Two units unless that would split a pair (or the name is empty):
        // then three.
        const std::string two = prefixUnits(name, 2);
        const int wanted = unitCount(name) < 2 ? unitCount(name) : 2;
        if (unitCount(two) == wanted && !two.empty()) return two;
        return prefixUnits(name, 3);
    }
    if (kind == 1) {
        const std::string suffix = msgData ? msgData->getLineAt(kPlayerSlot, kNicknameSuffixLine) : std::string();
        return prefixUnits(name, 3) + suffix;
    }
    return name;
}
