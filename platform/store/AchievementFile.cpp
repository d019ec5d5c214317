/*
 * Converts between the text of the achievement file and a list of names; parsing gives up on the
 * first bad line, while formatting writes names unchecked, so they must already be valid to be
 * read back.
 */
#include "platform/store/AchievementFile.h"

#include <algorithm>

namespace platform::store {

bool isValidAchievementName(std::string_view name) {
    if (name.empty() || name.size() > kMaxAchievementName) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and count as below 0x20;
        // the cast keeps it valid.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool parseAchievementFile(std::string_view text, std::vector<std::string>& names) {
    names.clear();
    if (text.size() > kMaxAchievementFile) {
        return false;
    }
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes the whole rest as the last line.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (!isValidAchievementName(line)) {
            names.clear();
            return false;
        }
        if (std::find(names.begin(), names.end(), line) == names.end()) {
            names.emplace_back(line);
        }
    }
    return true;
}

std::string formatAchievementFile(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return text;
}

}  // namespace platform::store
