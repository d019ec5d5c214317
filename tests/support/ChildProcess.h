// Child processes for tests: a piece of a test run in a forked child that
// then exits the ordinary way (for tests of what happens at process exit),
// a piece run in a child beside the test until it reaches a point the test
// waits for (for tests of a process killed there), and a shell command
// whose output is kept (for tests of the command-line tools). Each waits a
// bounded time and kills a child that outlives it.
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

// A forked child that runs beside the test. Its body gets `reached`, which
// tells the test that the child has come to the point the test waits for;
// the body's result is the child's exit code (it ends with _exit, running
// no exit handler of the test program). The destructor kills a child that
// still runs.
class RunningChild {
public:
    using Body = std::function<int(const std::function<void()>& reached)>;

    explicit RunningChild(const Body& body);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    // Waits until the child has called `reached`: false when it ended
    // first, or was still on its way at the bound (a guard against a hung
    // child, not a timing check).
    bool waitUntilReached(int giveUpMs = 120000);
    // Kills the child (SIGKILL) and reaps it.
    ChildEnd kill();
    // Waits for the child to end, killing it at the bound.
    ChildEnd wait(int giveUpMs = 120000);

private:
    int pid_ = -1;
    int readEnd_ = -1;
    bool reaped_ = false;
};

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
