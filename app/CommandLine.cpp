#include "app/CommandLine.h"

CommandLine CommandLine::parse(const std::vector<std::string_view>& args) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.action = Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = Action::Version;
            return result;
        }
        if (arg == "--language") {
            if (i + 1 >= args.size()) {
                result.action = Action::Error;
                result.error = "meridian: --language needs a language name";
                return result;
            }
            result.language = std::string(args[++i]);
            continue;
        }
        constexpr std::string_view kLanguageEq = "--language=";
        if (arg.substr(0, kLanguageEq.size()) == kLanguageEq) {
            result.language = std::string(arg.substr(kLanguageEq.size()));
            continue;
        }
        result.action = Action::Error;
        result.error = "meridian: unknown option '" + std::string(arg) + "' (try --help)";
        return result;
    }
    return result;
}

std::string CommandLine::usage() {
    return "usage: meridian [--language NAME] [--help] [--version]\n"
           "  --language NAME  play in this language (english, japanese, german, italian,\n"
           "                   spanish, french, schinese, tchinese, koreana)\n"
           "  --help           show this text\n"
           "  --version        show the version\n";
}

std::string CommandLine::version() {
    return std::string("meridian ") + MERIDIAN_VERSION + "\n";
}
