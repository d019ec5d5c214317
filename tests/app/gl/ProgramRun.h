// Runs the built program as a separate process, as a player starts it: with
// chosen arguments and environment changes, its output collected, and killed
// when it outlives a time limit (a program that should stop but does not).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace apptest {

struct ProgramRun {
    bool started = false;
    bool timedOut = false;  // killed at the time limit
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The build names its program; a compile of this header alone has no build.
#ifndef MERIDIAN_PROGRAM
#define MERIDIAN_PROGRAM "meridian"
#endif

// The program of the build tree.
inline std::string programPath() { return MERIDIAN_PROGRAM; }

// Environment changes: a value sets the variable, nullopt removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs the program with args in folder; watch (when given) is called with
// the program's process id about every 50 ms while it runs.
inline ProgramRun runProgram(const std::vector<std::string>& args, const EnvChanges& env, const std::string& folder,
                             std::chrono::seconds limit, const std::function<void(pid_t)>& watch) {
    ProgramRun run;
    const std::string program = programPath();
    const std::string outputPath = folder + "program-output.txt";
    std::vector<std::string> argvText = {program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        for (const auto& [name, value] : env) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        // The behaviour is under test here, not the leaks of the libraries.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    run.started = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        if (watch) watch(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(outputPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// The same with a watch that needs no process id (or none).
inline ProgramRun runProgram(const std::vector<std::string>& args, const EnvChanges& env, const std::string& folder,
                             std::chrono::seconds limit, const std::function<void()>& watch = {}) {
    return runProgram(args, env, folder, limit, [&watch](pid_t) {
        if (watch) watch();
    });
}

}  // namespace apptest
