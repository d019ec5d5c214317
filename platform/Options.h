// The command-line options the platform layer reads before anything starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Options {
    // Bytes of an argument an error message quotes, escaped for the terminal
    // (escapes included): enough to recognise it, short enough that the
    // message stays one line.
    static constexpr size_t kQuotedArgumentBytes = 64;

    std::string dataFolder;          // --data DIR: the game-data folder
    std::string language;            // --language NAME: one of the store's language names
    bool fixedDt = false;            // --fixed-dt: every frame advances exactly 1/60 s
    bool headless = false;           // --headless: no window, no message boxes
    bool failControllerInit = false; // --fail-controller-init: the controller interface fails its init
    std::vector<std::string> unparsed;  // every other argument, in order, for the program
    std::string error;               // one line; empty when the options are valid

    bool ok() const { return error.empty(); }

    // Arguments without the program name. "--data" and "--language" take
    // their value from the next argument or after "=".
    static Options parse(const std::vector<std::string_view>& args);
    static Options parse(int argc, char** argv);
};

// Hands the options to the platform services (store language, controller
// failure switch, the engine's native message box unless headless) and
// starts watching the window's events.
void start(const Options& options);
// Stops watching events; the store is shut down by its own call.
void stop();

}  // namespace platform
