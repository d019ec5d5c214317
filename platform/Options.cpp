/*
 * Turns the command line into an Options value, then applies it to the store and the engine. The
 * argc/argv overload drops the program name and null entries and passes the rest to the main
 * parser. That parser stops at the first error, which it leaves in the error field, and collects
 * arguments it does not know in unparsed. Parsing changes no global state; only start and stop do.
 */
#include "platform/Options.h"

#include "engine/base/LogText.h"
#include "engine/platform/MessageBox.h"
#include "platform/input/Input.h"
#include "platform/store/Language.h"
#include "platform/store/Store.h"

namespace platform {

namespace {

// The value of "--name VALUE" or "--name=VALUE"; false when arg is another option.
bool takeValue(const std::vector<std::string_view>& args, size_t& i, std::string_view name,
               std::string& value, std::string& error) {
    const std::string_view arg = args[i];
    if (arg == name) {
        // Returning true with an error set marks the argument as recognised, so it does not land
        // in unparsed. The caller tests ok() before checking the value, which keeps this message
        // from being replaced.
        if (i + 1 >= args.size()) {
            error = std::string(name) + " needs a value";
            return true;
        }
        // Moves the caller's index past the value, so it is not parsed again. The next argument is
        // taken whatever it looks like: "--data --headless" makes "--headless" the folder.
        value = std::string(args[++i]);
        return true;
    }
    // For "--data=x" the character at index 6 is '=' and the value starts at index 7. "--database"
    // has 'b' there and falls through to the next option.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

}  // namespace

Options Options::parse(const std::vector<std::string_view>& args) {
    Options options;
    for (size_t i = 0; i < args.size() && options.ok(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--fixed-dt") {
            options.fixedDt = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fail-controller-init") {
            options.failControllerInit = true;
        } else if (takeValue(args, i, "--data", options.dataFolder, options.error)) {
            // "--data=" passes takeValue with an empty value and is caught here.
            if (options.ok() && options.dataFolder.empty()) {
                options.error = "--data needs a folder";
            }
        } else if (takeValue(args, i, "--language", options.language, options.error)) {
            if (options.ok() && !store::isLanguageName(options.language)) {
                options.error = "unknown language '" + cocos2d::escapeLogText(options.language, kQuotedArgumentBytes) +
                                "' (english, japanese, german, italian, spanish, french, schinese, "
                                "tchinese, koreana)";
            }
        } else {
            options.unparsed.emplace_back(arg);
        }
    }
    return options;
}

Options Options::parse(int argc, char** argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] != nullptr) {
            args.emplace_back(argv[i]);
        }
    }
    return parse(args);
}

void start(const Options& options) {
    store::Store& store = store::instance();
    store.setLanguageOption(options.language);
    store.setControllerInitFails(options.failControllerInit);
    // Without a display the engine's message box only writes to stderr.
    cocos2d::setNativeMessageBoxHandler(options.headless ? nullptr : &input::showNativeMessageBox);
    input::startEventWatch();
}

void stop() { input::stopEventWatch(); }

}  // namespace platform
