#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    std::string language;  // "--language NAME": overrides the platform's language
    std::string error;     // one line, set when action is Error

    static CommandLine parse(const std::vector<std::string_view>& args);
    static std::string usage();
    static std::string version();
};
