/*
 * Runs test code or shell commands in forked children and bounds each wait, so a hung child cannot
 * hang the test run. Every path ends in waitForChild, which reaps the child and kills it first if
 * the bound passes. RunningChild adds a pipe through which the child reports that it reached a
 * point, so the parent can kill it just there. The command runners collect output through pipes
 * until both streams close, and only then wait for the exit status.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>

namespace testsupport {
namespace {

// Waits for the child until the bound, polling; kills it there.
ChildEnd waitForChild(pid_t child, int giveUpMs) {
    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    int status = 0;
    for (;;) {
        // Asked before the clock is checked, so a child that has already ended is reported
        // properly even with a bound of 0.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Blocks only until the kill takes effect, and leaves no zombie behind.
            waitpid(child, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    end.ended = true;
    end.exited = WIFEXITED(status);
    // A child ended by a signal has ended but not exited, and its code is -1.
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    return end;
}

}  // namespace

ChildEnd runInChildProcess(const std::function<void()>& body, int giveUpMs) {
    const pid_t child = fork();
    if (child < 0) {
        return ChildEnd{};
    }
    if (child == 0) {
        body();
        // Runs exit handlers and flushes stdio, unlike the _exit used by RunningChild. The code is
        // 0 unless the body ends the process itself.
        std::exit(0);
    }
    return waitForChild(child, giveUpMs);
}

// If the pipe or the fork fails, the members keep their initial values, and the other methods
// check pid_ and readEnd_ before using them.
RunningChild::RunningChild(const Body& body) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const int writeEnd = ends[1];
        const std::function<void()> reached = [writeEnd] {
            const char mark = 'r';
            while (write(writeEnd, &mark, 1) < 0 && errno == EINTR) {
            }
        };
        // The body's return value becomes the exit code; exit handlers inherited from the parent
        // do not run.
        _exit(body(reached));
    }
    // The parent must drop its copy of the write end, or waitUntilReached would not see the pipe
    // close when the child dies.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return;
    }
    pid_ = child;
    readEnd_ = ends[0];
}

RunningChild::~RunningChild() {
    // A child nobody waited for is killed and reaped here, so it does not outlive its owner.
    if (pid_ > 0 && !reaped_) {
        kill();
    }
    if (readEnd_ >= 0) {
        close(readEnd_);
    }
}

// Each successful call consumes one mark, so a second call waits for another mark or for the
// child's end.
bool RunningChild::waitUntilReached(int giveUpMs) {
    if (readEnd_ < 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    pollfd end{readEnd_, POLLIN, 0};
    for (;;) {
        // Worked out again on every pass, so interrupted polls do not extend the bound.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int polled = poll(&end, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            return false;
        }
        char mark = 0;
        const ssize_t n = read(readEnd_, &mark, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1;  // 0: the child ended (its end of the pipe closed) without reaching
    }
}

ChildEnd RunningChild::kill() {
    if (pid_ <= 0 || reaped_) {
        return ChildEnd{};
    }
    ::kill(pid_, SIGKILL);
    // A child that had already ended stays a zombie until this wait, so its id cannot have passed
    // to another process, and its own exit code is still returned.
    return wait();
}

ChildEnd RunningChild::wait(int giveUpMs) {
    if (pid_ <= 0 || reaped_) {
        return ChildEnd{};
    }
    // Set first because waitForChild reaps even when it gives up; a later wait or kill must not
    // touch an id the system may have reused.
    reaped_ = true;
    return waitForChild(pid_, giveUpMs);
}

namespace {

// Runs the command with both output streams read from pipes: one pipe for
// both, or one each when `apart`.
CommandStreams runShell(const std::string& command, int giveUpMs, bool apart) {
    CommandStreams run;
    int outEnds[2];
    int errEnds[2] = {-1, -1};
    if (pipe2(outEnds, O_CLOEXEC) != 0) {
        return run;
    }
    if (apart && pipe2(errEnds, O_CLOEXEC) != 0) {
        close(outEnds[0]);
        close(outEnds[1]);
        return run;
    }
    // Taken before the fork so that the child has no string work to do.
    const char* line = command.c_str();
    const pid_t child = fork();
    if (child == 0) {
        // Only calls safe after fork in a threaded process until exec.
        dup2(outEnds[1], STDOUT_FILENO);
        // With one pipe both streams share it, so their text arrives in the order written. The
        // copies made by dup2 stay open across exec, while the original ends close.
        dup2(apart ? errEnds[1] : outEnds[1], STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", line, static_cast<char*>(nullptr));
        _exit(127);
    }
    // As long as the parent held a write end, the reads below would never report the end of the
    // output.
    close(outEnds[1]);
    if (apart) close(errEnds[1]);
    pollfd ends[2] = {{outEnds[0], POLLIN, 0}, {apart ? errEnds[0] : -1, POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    if (child < 0) {
        for (const pollfd& end : ends) {
            if (end.fd >= 0) close(end.fd);
        }
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    char buffer[256];
    // Ends when every writer has closed its end. A background process that inherited the streams
    // can therefore keep this going until the bound.
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int polled = left.count() > 0 ? poll(ends, 2, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;  // the bound passed: waitForChild kills it
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            // One read per ready pipe cannot block; anything beyond 256 bytes is picked up by the
            // next poll.
            const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(ends[i].fd);
                ends[i].fd = -1;  // poll passes over a negative descriptor
                continue;
            }
            into[i]->append(buffer, static_cast<size_t>(n));
        }
    }
    for (const pollfd& end : ends) {
        if (end.fd >= 0) close(end.fd);
    }
    // A command may close its output and run on, so it gets what is left of the same bound. At 0
    // it is checked once and killed if still running.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const ChildEnd end = waitForChild(child, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    // Output read before a kill is kept, with status -1.
    run.status = end.exited ? end.exitCode : -1;
    return run;
}

}  // namespace

CommandRun runCommand(const std::string& command, int giveUpMs) {
    CommandStreams run = runShell(command, giveUpMs, false);
    // The error stream went into the same pipe, so run.err is empty here.
    return CommandRun{run.status, std::move(run.out)};
}

CommandStreams runCommandApart(const std::string& command, int giveUpMs) {
    return runShell(command, giveUpMs, true);
}

}  // namespace testsupport
