// Every file of a save folder with its bytes, for the display tests that
// check that something the player does leaves the folder as it was: the
// save slots, the settings, the save index, the achievements and whatever
// else the program keeps there.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace apptest {

// Path under the folder -> the file's bytes.
using FolderFiles = std::map<std::string, std::string>;

// The regular files under folder, at any depth.
inline FolderFiles folderFiles(const std::string& folder) {
    FolderFiles files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files[std::filesystem::relative(it->path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// One line for each file that is new, gone or changed (with its sizes)
// from before to after; "" when the two are the same, names and bytes.
inline std::string folderChanges(const FolderFiles& before, const FolderFiles& after) {
    std::string changes;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            changes += name + ": gone\n";
        } else if (now->second != bytes) {
            changes += name + ": changed, " + std::to_string(bytes.size()) + " bytes then " +
                       std::to_string(now->second.size()) + "\n";
        }
    }
    for (const auto& [name, bytes] : after) {
        if (before.count(name) == 0) changes += name + ": new, " + std::to_string(bytes.size()) + " bytes\n";
    }
    return changes;
}

}  // namespace apptest
