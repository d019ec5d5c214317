// Log lines that would repeat (a missing picture asked for on every visit of
// a screen, a folder that cannot be made asked for on every file access) are
// written once per run.
#pragma once

#include <string>

namespace cocos2d {

// Writes line and a newline to stderr the first time this exact line is
// given; true when it was written. Safe on any thread.
bool logOnce(const std::string& line);

// Test: forgets the lines written so far.
void resetLogOnceForTest();

}  // namespace cocos2d
