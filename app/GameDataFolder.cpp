/*
 * Finds the game data folder and explains in one message why it cannot be used. The checks come in
 * two stages: describeMissingGameData looks only at the folder before launch, while
 * describeUnusableGameData judges the archive, tables and texts that the start-up has loaded by
 * then. An empty message means no problem was found.
 */
#include "app/GameDataFolder.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"

namespace fs = std::filesystem;

namespace {

// Gives "data/" for both "data" and "data/", and "./" for an empty name.
std::string withSlash(const std::string& folder) {
    std::string out = folder.empty() ? std::string(".") : folder;
    if (out.back() != '/') out.push_back('/');
    return out;
}

}  // namespace

std::string resolveGameDataFolder(const std::string& option, const char* argv0) {
    if (!option.empty()) return withSlash(option);
    std::error_code error;
    // On Linux this link names the running program wherever it was started from; argv[0] is the
    // fallback when it cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) exe = fs::path(argv0 != nullptr ? argv0 : "");
    // "/opt/game/run" gives "/opt/game/", and a bare "run" gives "./".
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

std::string describeUnusableGameData(const std::string& folder, const std::vector<std::string>& missingTables) {
    std::vector<std::string> problems;
    std::error_code error;
    // The archive is optional, so one that is not open counts as a problem only when the file is
    // there.
    if (fs::is_regular_file(fs::path(folder) / "resources.bin", error) &&
        (resourceArchive == nullptr || !resourceArchive->isOpen())) {
        problems.emplace_back("resources.bin is damaged (not a resource archive, cut short or lengthened)");
    }
    if (missingTables.size() == 1) {
        problems.push_back(missingTables.front() + " is missing");
    } else if (missingTables.size() > 1) {
        // Three missing tables are reported as the first one's name "and 2 more".
        problems.push_back(missingTables.front() + " and " + std::to_string(missingTables.size() - 1) +
                           " more common tables are missing");
    }
    int lines = 0;
    // Sums the lines of all slots, so the texts count as missing only when no slot has a line or
    // msgData is null.
    for (int slot = 0; msgData != nullptr && slot < MsgData::kSlotCount; ++slot) lines += msgData->lineCount(slot);
    if (lines == 0) problems.push_back("the message texts (" + getLocalizeFolder() + "msg/) are missing");
    if (problems.empty()) return {};

    std::string message = "The game data in '" + folder + "' cannot be used: ";
    for (size_t i = 0; i < problems.size(); ++i) message += (i == 0 ? "" : "; ") + problems[i];
    message += ". Choose the data folder with --data DIR.";
    return message;
}
