#include "tests/support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

ChildEnd runInChildProcess(const std::function<void()>& body, int giveUpMs) {
    ChildEnd end;
    const pid_t child = fork();
    if (child < 0) {
        return end;
    }
    if (child == 0) {
        body();
        std::exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    end.ended = true;
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    return end;
}

}  // namespace testsupport
