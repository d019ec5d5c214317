// Reading a captured log for files the game data lacks: the phrasings with
// which the program names a file it looked for and did not find (or found
// and could not use), so that a walk through the demo can fail on any of
// them. Every loader's line is matched from here; a loader that words its
// line anew adds its words here.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// The words the program's lines use for a file it lacks, each with the
// lines it catches.
constexpr const char* kMissingFileWords[] = {
    "not found",           // pictures, characters, AI scripts, event data, sprite frames, the staff roll, a ref bank
    "no bank",             // a sound bank ("sound: no bank Sound/SE/SE_006.sab; it plays nothing")
    "does not load",       // a sound bank that is there but unusable
    "no sprite sheet",     // the battle's own sprite sheet
    "no staff font",       // the field's staff font
    "missing",             // a field character file, the field's chest and jump tables
    "no map files",        // a world's map files
    "no map description",  // a field map's description
    "no event script",     // a field map's or a world's event script
    "no event table",      // a world's event table
    "no picture",          // a field map's chip picture, a field character's picture page
    "no warp picture",     // the field's warp picture
    "no interface picture",  // the battle's interface picture
    "no course picture",   // the race's course
    "in the game data",    // the sound engine's configuration ("info: no Sound/vona.config in the game data")
    "cannot read",         // a shader file
    "could not be read",   // the world's perspective picture
    "cannot open",         // a file that cannot be opened
    "does not decode",     // a special event's picture, the race's course
};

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
