/*
 * Checks how CommandLine::parse turns a list of arguments into an action, a language, platform
 * options and, on failure, an error text. Most tests run tables of argument lists and compare the
 * fields of the result. The error text is tested closely because it quotes what was typed: it must
 * stay on one line and carry no raw control bytes.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The views point at string literals, so they outlive the table.
struct Case {
    std::vector<std::string_view> args;
    CommandLine::Action action;
    const char* language;
};

TEST(CommandLineTest, ParsesOptions) {
    // A result keeps what was read before its action was settled: "--help" after a language still
    // reports "french", and the unknown "klingon" is kept beside the Error action. An option that
    // needs a value is an error when it comes last.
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
    // Here the folder is joined to its option by an equals sign; the table above passes it as a
    // separate argument.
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

// An argument quoted in the error goes through the log's escaping: a raw
// CSI byte, bytes that are not UTF-8 and a bidi override come out as
// "\xHH", valid UTF-8 as it is, and a long one is cut between escapes.
TEST(CommandLineTest, AQuotedArgumentIsEscapedForTheTerminal) {
    // Some literals are split, as in "\x9B" "2J", because a hex escape takes in all hex digits
    // that follow and would swallow the 2.
    const struct {
        std::vector<std::string_view> args;
        const char* quoted;
    } cases[] = {
        {{"--\x9B" "2J"}, "'--\\x9B2J'"},
        {{"--bad\xFF\xFE"}, "'--bad\\xFF\\xFE'"},
        {{"--\xC2\x9B" "2J"}, "'--\\xC2\\x9B2J'"},
        {{"--\x1B[31mred"}, "'--\\x1B[31mred'"},
        {{"--bank\xE2\x80\xAE" "kcab"}, "'--bank\\xE2\\x80\\xAEkcab'"},
        {{"--caf\xC3\xA9"}, "'--caf\xC3\xA9'"},
        {{"--language", "\x9B" "2J\xFF"}, "'\\x9B2J\\xFF'"},
        {{std::string_view("--\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF")},
         "'--\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF'"},
    };
    for (const auto& c : cases) {
        const CommandLine cmd = CommandLine::parse(c.args);
        ASSERT_EQ(cmd.action, CommandLine::Action::Error) << c.quoted;
        // The expected text includes both quotation marks, so a lost or extra character at either
        // end fails too. In the long case fewer escapes come out than bytes went in, and the last
        // one is still whole.
        EXPECT_NE(cmd.error.find(c.quoted), std::string::npos) << cmd.error;
    }
}

TEST(CommandLineTest, VersionNamesTheProgram) {
    // rfind from position 0 matches only at the start, which leaves the version after the name
    // open.
    EXPECT_EQ(CommandLine::version().rfind("meridian ", 0), 0u);
    EXPECT_NE(CommandLine::usage().find("--version"), std::string::npos);
}

}  // namespace
