/*
 * Calls the program entry inside the test process with made-up command lines and checks the exit
 * code and output of paths that end before a game runs.
 */
#include "app/ProgramEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int run(std::vector<std::string> args) {
    args.insert(args.begin(), "meridian");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken after the insert, which may
    // move them.
    for (std::string& a : args) argv.push_back(a.data());
    return programEntry(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgramEntryTest, ExitCodesWithoutRunningTheGame) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--version"}), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("--data"), std::string::npos);
    EXPECT_NE(out.find("meridian "), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--frobnicate"}), 2);
    // Missing game data: a message naming the folder, no crash.
    EXPECT_EQ(run({"--headless", "--data", "/no/such/meridian/data"}), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--frobnicate"), std::string::npos);
    // The folder is passed without a closing slash; the message must show it with one.
    EXPECT_NE(err.find("/no/such/meridian/data/"), std::string::npos);
}

}  // namespace
