// The file list of the battle set-up image fuzz target, shared with the
// seed generator (tests/app/AppFuzzSeedsTest.cpp): an input's file numbers
// are positions in this list (tests/support/FuzzFileSet.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace appfuzz {

// The battle data image, the field's common file, two world id files and a
// world sound id file.
inline std::vector<std::string> setupImageFiles() {
    return {"Game/battle/TORVAK6.BIN", "Game/common/K_NEW3.BIN", "Game/world/Id/Id_0000.dat",
            "Game/world/Id/Id_0001.dat", "Game/world/SeId/SeId_0000.dat"};
}
// Bytes before the files: unit ids, monster ids, monster count, start flags.
constexpr size_t kFightBytes = 24;

}  // namespace appfuzz
