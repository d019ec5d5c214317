// What the display tests of damaged data look at in a written demo folder:
// the game files the field, the battle, the world, the special events and
// the music read, the save files the program left in its writable folder,
// and the names of the damages as test parameters.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/DamagedFile.h"

namespace apptest {

// Frames a damaged start may take to show each scene of the walk.
constexpr int kDamagedSceneLimit = 900;

// The folders (under the data folder) whose every file a scene of the game
// reads as it plays, and the single files beside them: the music banks, the
// common pictures and tables of the world and the field, the attract movie.
inline const std::vector<std::string>& gameDataFolders() {
    static const std::vector<std::string> folders = {"Game/field", "Game/battle", "Game/world", "Game/special",
                                                     "Game/chara", "Sound/BGM", "Sound/SE"};
    return folders;
}
inline const std::vector<std::string>& gameDataSingleFiles() {
    static const std::vector<std::string> files = {
        "Game/common/bankc2_half.bin", "Game/common/shapeSeqTbl.bin", "Game/common/worldChara.png",
        "Game/common/PalAnimaAdrs.dat", "Game/common/PalAnimaData.dat", "001.dat"};
    return files;
}

// Adds the files under folder + sub to files, as paths under folder.
inline void addFilesUnder(const std::string& folder, const std::string& sub, std::vector<std::string>& files) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder + sub, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder).string());
    }
}

// Those of the game files the demo folder holds (paths under it), sorted.
inline std::vector<std::string> gameDataFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const std::string& sub : gameDataFolders()) addFilesUnder(folder, sub, files);
    for (const std::string& file : gameDataSingleFiles()) {
        if (std::filesystem::is_regular_file(folder + file, ec)) files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The save files ("save_NN.bin") in the writable folder, sorted.
inline std::vector<std::string> saveFiles(const std::string& writable) {
    std::vector<std::string> saves;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(writable, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("save_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".bin") == 0) {
            saves.push_back(name);
        }
    }
    std::sort(saves.begin(), saves.end());
    return saves;
}

// The lines the game logged, without the sound engine's own trace (a bank
// let go or refused repeats its note at each load; the game says once what
// it refused) and the movie player's (the title says why its movie does not
// play each time it starts it).
inline std::vector<std::string> gameLogLines(const std::vector<std::string>& lines) {
    static const std::string notes[] = {"[vona]", "VideoPlayer: "};
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        bool note = false;
        for (const std::string& prefix : notes) note = note || line.rfind(prefix, 0) == 0;
        if (!note) kept.push_back(line);
    }
    return kept;
}

// The name of a damage as a test parameter.
inline std::string damageParamName(const ::testing::TestParamInfo<testsupport::Damage>& info) {
    switch (info.param) {
        case testsupport::Damage::kCutShort:
            return "CutShort";
        case testsupport::Damage::kFlipBytes:
            return "BytesFlipped";
        case testsupport::Damage::kRemove:
            return "Missing";
    }
    return "Damaged";
}

}  // namespace apptest
