// Damage done to one file of a written data folder, as a player's copy of the
// game data may be damaged: a download cut short, bytes changed on a bad disk,
// a file an older build did not write. Every test of damaged game data uses
// these, so the damage is the same wherever a reader meets it.
#pragma once

#include <string>

namespace testsupport {

enum class Damage {
    kCutShort,   // the first half of the file is kept (a one-byte file becomes empty)
    kFlipBytes,  // about one byte in sixteen is inverted, at places fixed for each size
    kRemove,     // the file is gone
};

// "cut short", "bytes flipped" or "missing": for test names and messages.
const char* damageName(Damage damage);

// Damages the file folder + relative (folder ends in "/"). False, with error
// set, when the file is not there or cannot be written back.
bool damageFile(const std::string& folder, const std::string& relative, Damage damage, std::string* error);

}  // namespace testsupport
