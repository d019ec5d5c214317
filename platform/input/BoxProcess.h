// A blocking box shown from a process of its own, so that the program's
// SIGTERM and SIGINT end it as they end the rest of the program. SDL's box
// on X11 runs in a process SDL forks and waits for, retrying the wait when a
// signal interrupts it, and both processes keep the signal handlers of the
// program (SDL's own turn SIGTERM into a quit event nobody reads while the
// box shows): a box left up could not be ended but by killing both.
#pragma once

#include <functional>

namespace platform::input {

// What runInBoxProcess returns when the box process could not finish: it
// was ended by a signal, or failed to start and show.
constexpr int kBoxProcessEnded = -1;

// Runs show in a child process in a process group of its own and waits for
// it. While it waits, SIGTERM and SIGINT sent to the program (to any of its
// threads) end that whole group and the wait; the child's group also ends
// when the program itself is gone. Returns show's result (0-255), or
// kBoxProcessEnded. When no process can be made, show runs here.
int runInBoxProcess(const std::function<int()>& show);

}  // namespace platform::input
