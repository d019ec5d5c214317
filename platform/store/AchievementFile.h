// The unlocked-achievement file: one achievement name per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::store {

inline constexpr size_t kMaxAchievementName = 255;
inline constexpr size_t kMaxAchievementFile = 1 << 20;

// A name that fits on one line of the file: 1..255 bytes, no control
// characters.
bool isValidAchievementName(std::string_view name);

// The names of the file in file order, duplicates dropped. Blank lines and
// a "\r" before a line end are allowed. False, with names empty, for a
// damaged file (a line that is no valid name, or a file over 1 MiB).
bool parseAchievementFile(std::string_view text, std::vector<std::string>& names);

std::string formatAchievementFile(const std::vector<std::string>& names);

}  // namespace platform::store
