#include "app/GameDataFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string withSlash(const std::string& folder) {
    std::string out = folder.empty() ? std::string(".") : folder;
    if (out.back() != '/') out.push_back('/');
    return out;
}

}  // namespace

std::string resolveGameDataFolder(const std::string& option, const char* argv0) {
    if (!option.empty()) return withSlash(option);
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) exe = fs::path(argv0 != nullptr ? argv0 : "");
    return withSlash(exe.has_parent_path() ? exe.parent_path().string() : ".");
}

std::string describeMissingGameData(const std::string& folder) {
    std::error_code error;
    const fs::path root(folder);
    std::string message;
    if (!fs::is_directory(root, error)) {
        message.append("The game data folder '").append(folder).append("' does not exist");
    } else if (fs::is_regular_file(root / "resources.bin", error) || fs::is_directory(root / "Game", error)) {
        return message;
    } else {
        message.append("No game data found in '").append(folder).append("' (neither resources.bin nor a Game folder)");
    }
    message.append("; choose the data folder with --data DIR.");
    return message;
}
