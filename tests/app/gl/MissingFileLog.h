// Reading a captured log for files the game data lacks: the phrasings with
// which the program names a file it looked for and did not find (or found
// and could not use), so that a walk through the demo can fail on any of
// them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// The words the program's lines use for a file it lacks: a picture, a
// table or a script not found, a character file missing, a sound bank, a
// battle sprite sheet or the field's staff font absent, a world's map files
// absent, a file that cannot be read or does not load.
constexpr const char* kMissingFileWords[] = {"not found",    "no bank",     "no sprite sheet", "no staff font", "missing",
                                             "no map files", "cannot read", "cannot open",     "does not load"};

// The line names a file the data lacks.
inline bool namesAMissingFile(const std::string& line) {
    for (const char* words : kMissingFileWords) {
        if (line.find(words) != std::string::npos) return true;
    }
    return false;
}

// The lines that name a file the data lacks, one a line, for a failure
// message; empty when there are none.
inline std::string missingFileLines(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        if (namesAMissingFile(line)) out << "  " << line << "\n";
    }
    return out.str();
}

}  // namespace apptest
