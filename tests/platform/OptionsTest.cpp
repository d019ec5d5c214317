/*
 * Checks how command line options are parsed and how they take effect once handed to the platform.
 * Parsing gives a plain value with an error text, so the first tests need no set-up. The last test
 * runs the platform for real: start takes the options, the store is initialised after it, and both
 * are shut down in reverse order before a second start.
 */
#include "platform/Options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"
#include "platform/store/Store.h"

namespace {

using platform::Options;

TEST(OptionsTest, ParsesTheOptions) {
    struct Case {
        std::vector<std::string_view> args;
        bool ok;
        std::string data;
        std::string language;
        bool fixedDt;
        bool headless;
        bool failControllerInit;
        std::vector<std::string> unparsed;
    };
    // Values are accepted as a separate argument or after an equals sign, and a missing or empty
    // one is an error. Unknown arguments are no error: they are collected in order, and --database
    // is not mistaken for --data. A refused language is still stored, as the klingon row shows.
    const Case cases[] = {
        {{}, true, "", "", false, false, false, {}},
        {{"--data", "/games/x", "--language", "german"}, true, "/games/x", "german", false, false, false, {}},
        {{"--data=/d", "--language=koreana"}, true, "/d", "koreana", false, false, false, {}},
        {{"--fixed-dt", "--headless", "--fail-controller-init"}, true, "", "", true, true, true, {}},
        {{"--help", "--headless", "extra"}, true, "", "", false, true, false, {"--help", "extra"}},
        {{"--database"}, true, "", "", false, false, false, {"--database"}},
        {{"--data"}, false, "", "", false, false, false, {}},
        {{"--data="}, false, "", "", false, false, false, {}},
        {{"--language"}, false, "", "", false, false, false, {}},
        {{"--language", "klingon"}, false, "", "klingon", false, false, false, {}},
        {{"--language=Japanese"}, false, "", "Japanese", false, false, false, {}},
        {{"--language", "a\nb"}, false, "", "a\nb", false, false, false, {}},
    };
    for (const Case& c : cases) {
        const Options options = Options::parse(c.args);
        // The first argument names the case in a failure message; the empty list has none to read.
        const std::string label = c.args.empty() ? "(none)" : std::string(c.args[0]);
        EXPECT_EQ(options.ok(), c.ok) << label << ": " << options.error;
        EXPECT_EQ(options.dataFolder, c.data) << label;
        EXPECT_EQ(options.language, c.language) << label;
        EXPECT_EQ(options.fixedDt, c.fixedDt) << label;
        EXPECT_EQ(options.headless, c.headless) << label;
        EXPECT_EQ(options.failControllerInit, c.failControllerInit) << label;
        EXPECT_EQ(options.unparsed, c.unparsed) << label;
        // The error has to stay on one line even when the refused value contains a line break, as
        // in the last case.
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
    }
}

TEST(OptionsTest, ParsesArgvWithoutTheProgramName) {
    char program[] = "meridian";
    char data[] = "--data";
    char folder[] = "/srv/data";
    // The count of 3 leaves out the closing null pointer, and the program name at index 0 must not
    // turn up among the unparsed arguments.
    char* argv[] = {program, data, folder, nullptr};
    const Options options = Options::parse(3, argv);
    EXPECT_TRUE(options.ok());
    EXPECT_EQ(options.dataFolder, "/srv/data");
    EXPECT_TRUE(options.unparsed.empty());
}

TEST(OptionsTest, StartHandsTheOptionsOver) {
    std::string folder = (std::filesystem::temp_directory_path() / "meridian-options-XXXXXX").string();
    // Replaces the X characters in place, so the string itself holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const Options options = Options::parse({"--language", "french", "--headless", "--fail-controller-init"});
    ASSERT_TRUE(options.ok());
    platform::start(options);

    namespace store = platform::store;
    store::Store& instance = store::instance();
    // Set before init, so the store works in the temporary folder from its first use.
    instance.setWritableFolder(folder);
    ASSERT_TRUE(store::init());
    EXPECT_STREQ(instance.find<store::Apps>()->currentGameLanguage(), "french");
    // The failure switch reaches the controller interface: its init reports false although the
    // store itself started.
    EXPECT_FALSE(instance.find<store::ControllerInterface>()->init());

    // Headless: the engine's message box writes its line and returns at once.
    testing::internal::CaptureStderr();
    cocos2d::MessageBox("The controller could not start", "Error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: The controller could not start\n");

    store::shutdown();
    platform::stop();
    // The second start leaves out the switch, so a value kept from the first run would show up as
    // another failed init.
    platform::start(Options::parse(std::vector<std::string_view>{"--headless"}));
    ASSERT_TRUE(store::init());
    EXPECT_TRUE(instance.find<store::ControllerInterface>()->init()) << "the switch is off again";
    store::shutdown();
    platform::stop();
    SDL_Quit();
    // Removed last, after the store that was given this folder has shut down.
    std::filesystem::remove_all(folder);
}

}  // namespace
