// Child processes for tests: a piece of a test run in a forked child that
// then exits the ordinary way (for tests of what happens at process exit),
// and a shell command whose output is kept (for tests of the command-line
// tools). Both wait a bounded time and kill a child that outlives it.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

struct ChildEnd {
    bool ended = false;   // false: still running at the bound, and killed
    bool exited = false;  // ended by exit, not by a signal
    int exitCode = -1;
};

// Forks, runs `body` in the child and calls std::exit(0) there (so every
// exit handler and static destructor runs). Waits at most `giveUpMs`
// milliseconds: a guard against a hung child, not a timing check.
ChildEnd runInChildProcess(const std::function<void()>& body, int giveUpMs = 120000);

struct CommandRun {
    int status = -1;  // the exit code; -1 when it did not exit normally
    std::string output;  // standard output and standard error, interleaved
};

// Runs the command with /bin/sh -c as it is (callers quote what needs
// quoting) and keeps what it wrote to both output streams. Gives it at most
// `giveUpMs` milliseconds in all; a command still running then is killed
// (status -1).
CommandRun runCommand(const std::string& command, int giveUpMs = 60000);

struct CommandStreams {
    int status = -1;  // as CommandRun's
    std::string out;  // standard output
    std::string err;  // standard error
};

// runCommand with the two output streams kept apart.
CommandStreams runCommandApart(const std::string& command, int giveUpMs = 60000);

// What a program wrote to one stream is what a test asked for: nothing at
// all when `expected` is empty, else text that contains it.
inline bool streamSays(const std::string& written, const std::string& expected) {
    return expected.empty() ? written.empty() : written.find(expected) != std::string::npos;
}

}  // namespace testsupport
