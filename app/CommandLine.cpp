/*
 * Turns the arguments into one action for the program entry. The platform's parser goes first, and
 * what it leaves unparsed is matched against the program's own switches.
 */
#include "app/CommandLine.h"

#include "core/BuildVersion.h"
#include "engine/base/LogText.h"

CommandLine CommandLine::parse(const std::vector<std::string_view>& args) {
    CommandLine result;
    result.options = platform::Options::parse(args);
    result.language = result.options.language;
    // Each pass returns, so the first unparsed argument alone decides: "--help --foo" shows the
    // help, while "--foo --help" is an error about --foo.
    for (const std::string& arg : result.options.unparsed) {
        if (arg == "--help" || arg == "-h") {
            result.action = Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = Action::Version;
            return result;
        }
        result.action = Action::Error;
        result.error = "meridian: unknown option '" +
                       cocos2d::escapeLogText(arg, platform::Options::kQuotedArgumentBytes) + "' (try --help)";
        return result;
    }
    // Reached only when nothing was left unparsed, so a help or version request is answered even
    // if the platform's options also hold an error.
    if (!result.options.ok()) {
        result.action = Action::Error;
        result.error = "meridian: " + result.options.error + " (try --help)";
    }
    return result;
}

std::string CommandLine::usage() {
    return "usage: meridian [--data DIR] [--language NAME] [--help] [--version]\n"
           "  --data DIR       read the game data from DIR (default: the program's folder)\n"
           "  --language NAME  play in this language (english, japanese, german, italian,\n"
           "                   spanish, french, schinese, tchinese, koreana)\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "test switches: --fixed-dt (every frame 1/60 s), --headless (no window: the only\n"
           "               way to run without a display, for recording and tests),\n"
           "               --fail-controller-init\n";
}

std::string CommandLine::version() { return std::string("meridian ") + MERIDIAN_VERSION + "\n"; }
