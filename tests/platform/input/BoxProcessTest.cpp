// A blocking box run in a process of its own: what it returns comes back,
// and an end signal sent to the program while it blocks ends the box's whole
// process group (the process that shows it and any it started) and the
// wait, after which the program's own handlers are back. Each case runs in
// a child of the test, so the signals and handlers stay out of the test
// program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/input/BoxProcess.h"
#include "tests/support/ChildProcess.h"

namespace {

using platform::input::kBoxProcessEnded;
using platform::input::runInBoxProcess;

// Exit codes of the test's child when a check there fails.
constexpr int kWrongResult = 10;
constexpr int kHandlerNotBack = 11;
constexpr int kStarterLeftRunning = 12;
constexpr int kNoPipe = 13;
constexpr int kBoxResult = 7;

void keepHandler(int) {}

// Whether process pid has ended: gone, or a zombie nobody has reaped yet.
bool hasEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return true;
    return state == "Z";
}

TEST(BoxProcessTest, TheBoxsResultComesBack) {
    const testsupport::ChildEnd end = testsupport::runInChildProcess([] {
        if (runInBoxProcess([] { return kBoxResult; }) != kBoxResult) std::exit(kWrongResult);
    });
    ASSERT_TRUE(end.ended);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exitCode, 0);
}

TEST(BoxProcessTest, AnEndSignalToTheProgramEndsTheBoxAndWhatItStarted) {
    for (const int endSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(endSignal == SIGTERM ? "SIGTERM" : "SIGINT");
        const testsupport::ChildEnd end = testsupport::runInChildProcess([endSignal] {
            struct sigaction own {};
            own.sa_handler = keepHandler;
            sigemptyset(&own.sa_mask);
            ::sigaction(endSignal, &own, nullptr);
            int pipeEnds[2];
            if (::pipe(pipeEnds) != 0) std::exit(kNoPipe);
            // The box starts a process of its own (as SDL's box does), says
            // its id, then asks the program to end and blocks.
            const int result = runInBoxProcess([&] {
                const pid_t starter = ::fork();
                if (starter == 0) {
                    for (;;) ::pause();
                }
                (void)!::write(pipeEnds[1], &starter, sizeof starter);
                ::kill(::getppid(), endSignal);
                for (;;) ::pause();
                return 0;
            });
            pid_t started = 0;
            (void)!::read(pipeEnds[0], &started, sizeof started);
            if (result != kBoxProcessEnded) std::exit(kWrongResult);
            struct sigaction now {};
            ::sigaction(endSignal, nullptr, &now);
            if (now.sa_handler != keepHandler) std::exit(kHandlerNotBack);
            // The process the box started went with the group; it may still
            // be on its way out for a moment.
            for (int check = 0; check < 1000 && !hasEnded(started); ++check) ::usleep(10000);
            if (!hasEnded(started)) std::exit(kStarterLeftRunning);
        });
        ASSERT_TRUE(end.ended);
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.exitCode, 0);
    }
}

}  // namespace
