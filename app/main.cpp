#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLine cmd = CommandLine::parse(args);
    switch (cmd.action) {
    case CommandLine::Action::Help:
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(CommandLine::version().c_str(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "%s\n", cmd.error.c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    // The game itself is not assembled yet: say what this build can do.
    std::fputs(CommandLine::usage().c_str(), stdout);
    std::fputs(CommandLine::version().c_str(), stdout);
    return 0;
}
