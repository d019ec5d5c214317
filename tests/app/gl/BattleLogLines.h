// Reading a captured log for what a fight said of its data: the battle's
// lines begin "battle:" and each tells of a fault it found (a table or a
// script that runs past its end, a file it lacks), except the one that
// times the logic's steps on the clock, which a busy machine may print on
// any data.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace apptest {

constexpr const char* kBattleLinePrefix = "battle:";
constexpr const char* kBattleSlowStepWords = "taking longer";

// The battle's lines about its data, one a line, for a failure message;
// empty when there are none.
inline std::string battleDataLines(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        if (line.rfind(kBattleLinePrefix, 0) == 0 && line.find(kBattleSlowStepWords) == std::string::npos) {
            out << "  " << line << "\n";
        }
    }
    return out.str();
}

}  // namespace apptest
