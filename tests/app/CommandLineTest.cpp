#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string_view> args;
    CommandLine::Action action;
    const char* language;
};

TEST(CommandLineTest, ParsesOptions) {
    const Case cases[] = {
        {{}, CommandLine::Action::Run, ""},
        {{"--help"}, CommandLine::Action::Help, ""},
        {{"-h"}, CommandLine::Action::Help, ""},
        {{"--version"}, CommandLine::Action::Version, ""},
        {{"--language", "german"}, CommandLine::Action::Run, "german"},
        {{"--language=koreana"}, CommandLine::Action::Run, "koreana"},
        {{"--language"}, CommandLine::Action::Error, ""},
        {{"--bogus"}, CommandLine::Action::Error, ""},
        {{"--language", "french", "--help"}, CommandLine::Action::Help, "french"},
        {{"--language", "klingon"}, CommandLine::Action::Error, "klingon"},
        {{"--data", "/tmp/d", "--fixed-dt", "--headless"}, CommandLine::Action::Run, ""},
        {{"--data"}, CommandLine::Action::Error, ""},
    };
    for (const Case& c : cases) {
        CommandLine cmd = CommandLine::parse(c.args);
        EXPECT_EQ(cmd.action, c.action) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(cmd.language, c.language);
    }
}

TEST(CommandLineTest, PlatformOptionsPassThrough) {
    CommandLine cmd = CommandLine::parse({"--data=/games/demo", "--fixed-dt", "--fail-controller-init"});
    ASSERT_EQ(cmd.action, CommandLine::Action::Run);
    EXPECT_EQ(cmd.options.dataFolder, "/games/demo");
    EXPECT_TRUE(cmd.options.fixedDt);
    EXPECT_TRUE(cmd.options.failControllerInit);
    EXPECT_FALSE(cmd.options.headless);
}

TEST(CommandLineTest, UnknownOptionIsOneLine) {
    CommandLine cmd = CommandLine::parse({"--frobnicate"});
    ASSERT_EQ(cmd.action, CommandLine::Action::Error);
    EXPECT_NE(cmd.error.find("--frobnicate"), std::string::npos);
    EXPECT_EQ(cmd.error.find('\n'), std::string::npos);
}

TEST(CommandLineTest, VersionNamesTheProgram) {
    EXPECT_EQ(CommandLine::version().rfind("meridian ", 0), 0u);
    EXPECT_NE(CommandLine::usage().find("--version"), std::string::npos);
}

}  // namespace
