#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Options.h"

// What the player asked for on the command line: the platform's options
// (data folder, language, test switches) and the program's own --help and
// --version.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    platform::Options options;
    std::string language;  // "--language NAME": overrides the platform's language
    std::string error;     // one line, set when action is Error

    static CommandLine parse(const std::vector<std::string_view>& args);
    static std::string usage();
    static std::string version();
};
