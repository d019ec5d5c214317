#include "tools/demodata/DemoLicenceReflow.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// The first line of a Debian machine-readable copyright file begins so.
constexpr std::string_view kDebianFormatField = "Format:";
// Fields of that format whose continuation lines are running text: the
// licence's text (under its name, which stands alone), and notes whose text
// begins on the field line.
constexpr std::string_view kLicenceField = "License";
constexpr std::array<std::string_view, 2> kNoteFields = {"Comment", "Disclaimer"};
// Spaces between two words that line words up in columns (justified text
// puts up to three between its words).
constexpr size_t kAlignedGap = 4;
// The bullet "•" in UTF-8.
constexpr std::string_view kBulletDot = "\xE2\x80\xA2";
// Digits or letters of an item's number ("12.", "b)", "(iv)").
constexpr size_t kItemNumberChars = 4;

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

size_t indentOf(std::string_view line) {
    size_t n = 0;
    while (n < line.size() && isSpace(line[n])) ++n;
    return n;
}

std::string_view trimmedRight(std::string_view line) {
    while (!line.empty() && (isSpace(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// Letters on the screen: UTF-8 continuation bytes add none.
size_t columnsOf(std::string_view line) {
    size_t n = 0;
    for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return n;
}

// A letter or digit: ASCII ones, or any letter beyond ASCII.
bool holdsText(std::string_view line) {
    for (const char c : line) {
        if (isLetter(c) || isDigit(c) || static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

bool alignsColumns(std::string_view line) {
    line = trimmedRight(line.substr(indentOf(line)));
    size_t run = 0;
    for (const char c : line) {
        run = isSpace(c) ? run + 1 : 0;
        if (run >= kAlignedGap) return true;
    }
    return false;
}

// The field name a line begins with ("Copyright" of "Copyright: 2020 ..."),
// or empty.
std::string_view fieldName(std::string_view line) {
    size_t end = 0;
    if (line.empty() || !isLetter(line[0])) return {};
    while (end < line.size() && (isLetter(line[end]) || isDigit(line[end]) || line[end] == '-')) ++end;
    if (end >= line.size() || line[end] != ':') return {};
    if (end + 1 < line.size() && !isSpace(line[end + 1]) && line[end + 1] != '\r') return {};
    return line.substr(0, end);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return isCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A bullet ("-", "*", "+", "o", "•") or a quote (">").
bool startsBullet(std::string_view text) {
    if (text.starts_with('>')) return true;
    if (text.starts_with(kBulletDot)) return true;
    return text.size() >= 2 && std::string_view("-*+o").find(text[0]) != std::string_view::npos && isSpace(text[1]);
}

bool startsNumberedItem(std::string_view text) {
    size_t at = text.starts_with('(') ? 1 : 0;
    const size_t begin = at;
    if (at < text.size() && isDigit(text[at])) {
        while (at < text.size() && isDigit(text[at])) ++at;
    } else {
        while (at < text.size() && isLetter(text[at])) ++at;
    }
    if (at == begin || at - begin > kItemNumberChars) return false;
    // Letters: one ("b)") or a roman number ("iv.").
    if (!isDigit(text[begin]) && at - begin > 1) {
        for (size_t i = begin; i < at; ++i) {
            if (std::string_view("ivxlcIVXLC").find(text[i]) == std::string_view::npos) return false;
        }
    }
    return at + 1 < text.size() && (text[at] == '.' || text[at] == ')') && isSpace(text[at + 1]);
}

bool endsClause(std::string_view line) {
    line = trimmedRight(line);
    return !line.empty() && std::string_view(".:;!?").find(line.back()) != std::string_view::npos;
}

// How a line takes part in joining.
enum class Role {
    kStands,  // never joined, and nothing joins it
    kBegins,  // begins a line of its own, which the paragraph's later lines may join
    kRuns,    // joins the line before when the paragraph goes on
};

// The role of each line of a Debian machine-readable copyright file:
// formatted text runs, everything else stands.
std::vector<Role> debianRoles(const std::vector<std::string_view>& lines) {
    std::vector<Role> roles;
    bool runningText = false;  // the field under way holds running text
    for (const std::string_view line : lines) {
        if (trimmedRight(line).empty()) {
            runningText = false;
            roles.push_back(Role::kStands);
            continue;
        }
        if (!isSpace(line[0])) {
            const std::string_view name = fieldName(line);
            bool note = false;
            for (const std::string_view field : kNoteFields) note = note || sameName(name, field);
            runningText = note || sameName(name, kLicenceField);
            roles.push_back(note ? Role::kBegins : Role::kStands);
            continue;
        }
        roles.push_back(runningText ? Role::kRuns : Role::kStands);
    }
    return roles;
}

// Looks like the start of an item: a field ("Date:"), a bullet or quote, or
// a number or letter.
bool looksLikeItem(std::string_view line) {
    const std::string_view text = line.substr(indentOf(line));
    return !fieldName(text).empty() || startsBullet(text) || startsNumberedItem(text);
}

// The role of a line of running text, from its own look and the line
// before it: a number or letter that follows a line going on mid-sentence
// is part of that sentence ("(1) ..., and\n(2) ...").
Role textRole(std::string_view line, std::string_view before) {
    if (!holdsText(line) || alignsColumns(line)) return Role::kStands;
    const std::string_view text = line.substr(indentOf(line));
    if (!fieldName(text).empty() || startsBullet(text)) return Role::kBegins;
    if (startsNumberedItem(text) && endsClause(before)) return Role::kBegins;
    return Role::kRuns;
}

// The paragraph the last line written belongs to: none (not open) after a
// line that stands alone. Every field always holds a value, so that no
// reading of one depends on a paragraph having been begun before.
struct Paragraph {
    bool open = false;
    size_t firstIndent = 0;
    std::optional<size_t> bodyIndent;   // set by its second line
    bool hanging = false;               // its first line is an item or a field: the rest may sit right of it
    std::optional<size_t> blockIndent;  // an indented block under way
};

}  // namespace

std::string reflowLicenceText(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    const bool debian = text.starts_with(kDebianFormatField);
    const std::vector<Role> fileRoles = debian ? debianRoles(lines) : std::vector<Role>(lines.size(), Role::kRuns);

    std::string out;
    out.reserve(text.size());
    bool written = false;
    auto newLine = [&](std::string_view line) {
        if (written) out += '\n';
        out += line;
        written = true;
    };
    auto join = [&](std::string_view line) {
        out.resize(trimmedRight(out).size());
        out += ' ';
        out += line.substr(indentOf(line));
    };

    Paragraph paragraph;
    std::string_view before;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view previous = before;
        before = line;
        const Role role = fileRoles[i] == Role::kRuns ? textRole(line, previous) : fileRoles[i];
        if (role == Role::kStands) {
            newLine(line);
            paragraph = Paragraph{};
            continue;
        }
        const size_t indent = indentOf(line);
        if (paragraph.open && paragraph.blockIndent) {
            if (indent >= *paragraph.blockIndent) {
                newLine(line);
                continue;
            }
            paragraph = Paragraph{};
        }
        // After a line ending with ":", or a short line before a capital, a
        // line begins anew whatever its indentation.
        const std::string_view end = trimmedRight(previous);
        const bool endedOnPurpose =
            end.ends_with(':') || (columnsOf(end) < kLicenceShortLineColumns && isCapital(line[indent]));
        bool joins = false;
        if (paragraph.open && role == Role::kRuns && !endedOnPurpose) {
            const size_t from = paragraph.bodyIndent.value_or(paragraph.firstIndent);
            if (!paragraph.bodyIndent) {
                const size_t shift = indent > from ? indent - from : from - indent;
                joins = shift <= kLicenceFirstIndentColumns || (paragraph.hanging && indent > from);
            } else {
                joins = indent == from;
            }
            if (!joins && indent > from) {
                paragraph.blockIndent = indent;
                newLine(line);
                continue;
            }
        }
        if (joins) {
            join(line);
            if (!paragraph.bodyIndent) paragraph.bodyIndent = indent;
        } else {
            newLine(line);
            paragraph = Paragraph{true, indent, std::nullopt, looksLikeItem(line), std::nullopt};
        }
    }
    if (text.ends_with('\n')) out += '\n';
    return out;
}
