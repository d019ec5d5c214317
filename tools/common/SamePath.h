// Path comparison shared by the command-line tools.
#pragma once

#include <filesystem>
#include <system_error>

namespace tools {

// Two paths naming the same file or folder, whether or not it exists yet
// (".", "..", symbolic links and relative forms resolved).
inline bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path left = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const std::filesystem::path right = std::filesystem::weakly_canonical(b, ec);
    return !ec && left == right;
}

}  // namespace tools
