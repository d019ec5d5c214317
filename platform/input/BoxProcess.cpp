#include "platform/input/BoxProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform::input {

namespace {

// The box's process group while the program waits for it (0: none), and
// whether an end was asked before the group was known.
volatile sig_atomic_t gBoxGroup = 0;
volatile sig_atomic_t gEndAsked = 0;

// The program's handler while the box shows: the box's group ends.
void endBoxGroup(int) {
    gEndAsked = 1;
    if (gBoxGroup > 0) ::kill(-static_cast<pid_t>(gBoxGroup), SIGTERM);
}

// The box processes' handler: the whole group ends, this process with it
// (SDL's box process inherits it from the one that forks it).
void endOwnGroup(int) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &plain, nullptr);
    ::kill(0, SIGTERM);
}

void setHandler(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: the wait below returns to look at the request.
    action.sa_flags = 0;
    ::sigaction(signal, &action, previous);
}

sigset_t endSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

[[noreturn]] void runInChild(const std::function<int()>& show, pid_t program) {
    ::setpgid(0, 0);
    setHandler(SIGTERM, endOwnGroup, nullptr);
    setHandler(SIGINT, endOwnGroup, nullptr);
    // The box goes with the program, even when the program is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const sigset_t ends = endSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
    if (::getppid() != program) ::_exit(1);
    // _exit: the exit handlers belong to the program, whose window and files
    // this copy shares.
    ::_exit(show() & 0xFF);
}

}  // namespace

int runInBoxProcess(const std::function<int()>& show) {
    // The end signals wait until the handlers and the group are in place:
    // in this thread here, and in the child until it has its own handlers.
    const sigset_t ends = endSignals();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &ends, &before);
    struct sigaction previousTerm {};
    struct sigaction previousInt {};
    gEndAsked = 0;
    gBoxGroup = 0;
    setHandler(SIGTERM, endBoxGroup, &previousTerm);
    setHandler(SIGINT, endBoxGroup, &previousInt);
    const pid_t program = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) runInChild(show, program);

    int result = kBoxProcessEnded;
    if (child > 0) {
        ::setpgid(child, child);
        gBoxGroup = child;
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (gEndAsked != 0) ::kill(-child, SIGTERM);
        int status = 0;
        pid_t done = -1;
        do {
            done = ::waitpid(child, &status, 0);
        } while (done < 0 && errno == EINTR);
        if (done == child && WIFEXITED(status)) result = WEXITSTATUS(status);
        gBoxGroup = 0;
    }
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    if (child < 0) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        result = show();
    }
    return result;
}

}  // namespace platform::input
