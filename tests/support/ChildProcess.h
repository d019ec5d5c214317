// Runs a piece of a test in a child process that then exits the ordinary way
// (std::exit, so every exit handler and static destructor runs), and tells
// how the child ended. For tests of what happens at process exit.
#pragma once

#include <functional>

namespace testsupport {

struct ChildEnd {
    bool ended = false;   // false: still running at the bound, and killed
    bool exited = false;  // ended by exit, not by a signal
    int exitCode = -1;
};

// Forks, runs `body` in the child and calls std::exit(0) there. Waits at
// most `giveUpMs` milliseconds: a guard against a hung child, not a timing
// check.
ChildEnd runInChildProcess(const std::function<void()>& body, int giveUpMs = 10000);

}  // namespace testsupport
