// A table of command lines for a built command-line program, each with the
// exit code it must give and what it must write to each output stream.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testsupport {

struct ProgramCase {
    std::string args;      // appended to the program's command
    int status;            // the exit code it must give
    const char* onStdout;  // text standard output must hold ("" = nothing)
    const char* onStderr;  // ... and standard error
};

// Runs `program` (a shell command line, quoted by the caller) once per case
// with the case's arguments and checks its exit code and both streams.
inline void expectProgramCases(const std::string& program, const std::vector<ProgramCase>& cases) {
    for (const ProgramCase& c : cases) {
        const CommandStreams run = runCommandApart(program + " " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_TRUE(streamSays(run.out, c.onStdout)) << c.args << ": " << run.out;
        EXPECT_TRUE(streamSays(run.err, c.onStderr)) << c.args << ": " << run.err;
    }
}

}  // namespace testsupport
