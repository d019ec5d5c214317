// The whole program started as a player starts it, on set-ups that must stop
// it with a clear word instead of an unseen or black-screen run: no display,
// no folder for saves, unusable game data, a save folder another game runs
// on; and the error box that says so on a display, which ends with the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/save/SaveFolderLock.h"
#include "tests/app/gl/ProgramRun.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/DemoDataCopy.h"

// Last: its macros (None, Status, Bool) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// Long enough for a sanitizer build to start on a busy machine; a program
// that runs on past it has missed its stop.
constexpr auto kStopLimit = 60s;

// The environment of a player whose home folder is the scratch folder.
apptest::EnvChanges playerEnvironment(const testsupport::ScratchFolder& home) {
    return {{"HOME", home.path()}, {"XDG_DATA_HOME", std::nullopt}};
}

TEST(ProgramStartTest, WithoutADisplayItStopsAtOnce) {
    testsupport::ScratchFolder scratch;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(scratch.path() + "data", &error)) << error;
    apptest::EnvChanges env = playerEnvironment(scratch);
    env.push_back({"DISPLAY", std::nullopt});
    env.push_back({"WAYLAND_DISPLAY", std::nullopt});
    env.push_back({"SDL_VIDEODRIVER", std::nullopt});

    // No display named at all; and a DISPLAY left behind by a desktop that
    // is gone, which holds the display library to its driver: the word
    // names what stood in the way and the ways on.
    struct Case {
        std::optional<std::string> display;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {std::nullopt, {"no display found", "neither DISPLAY nor WAYLAND_DISPLAY names a display", "--headless"}},
        {":65000",
         {"no display found", "DISPLAY=\":65000\" names a display that did not answer", "SDL_VIDEODRIVER=wayland",
          "unset DISPLAY", "--headless"}},
    };
    for (const Case& c : cases) {
        apptest::EnvChanges withDisplay = env;
        withDisplay.push_back({"DISPLAY", c.display});
        const apptest::ProgramRun run = apptest::runProgram({"--data", "data", "--language", "english"},
                                                            withDisplay, scratch.path(), kStopLimit);
        const std::string what = "DISPLAY " + c.display.value_or("unset");
        ASSERT_TRUE(run.started) << what;
        EXPECT_FALSE(run.timedOut) << what << ": ran on without a display:\n" << run.output;
        EXPECT_NE(run.exitCode, 0) << what;
        for (const char* says : c.says) {
            EXPECT_NE(run.output.find(says), std::string::npos) << says << " in:\n" << run.output;
        }
    }

    // --headless is the way to run without one: it gets past the display
    // check (and stops here at the missing data).
    const apptest::ProgramRun headless =
        apptest::runProgram({"--headless", "--data", "missing"}, env, scratch.path(), kStopLimit);
    EXPECT_FALSE(headless.timedOut);
    EXPECT_EQ(headless.exitCode, 1) << headless.output;
    EXPECT_EQ(headless.output.find("no display found"), std::string::npos) << headless.output;
}

TEST(ProgramStartTest, WithoutAHomeFolderItRefusesToStart) {
    testsupport::ScratchFolder scratch;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(scratch.path() + "data", &error)) << error;
    const apptest::EnvChanges env = {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
    const apptest::ProgramRun run =
        apptest::runProgram({"--headless", "--data", "data"}, env, scratch.path(), kStopLimit);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no folder for saved games"), std::string::npos) << run.output;
}

// Data folders that the old start-up check let through to a black screen.
TEST(ProgramStartTest, UnusableGameDataIsNamedAndStopsTheStart) {
    const std::vector<uint8_t> archive = testsupport::buildTestArchive({{"Game/readme.txt", "x"}});
    std::vector<uint8_t> lengthened = archive;
    lengthened.push_back(0);
    struct Case {
        const char* what;
        bool demoData;                 // the demo data set under it
        const char* resources;         // "resources.bin" contents ("" none; "empty" an empty file)
        const char* expected;          // in the message
    };
    const Case cases[] = {
        {"empty resources.bin", true, "empty", "resources.bin is damaged"},
        {"lengthened resources.bin", true, "lengthened", "resources.bin is damaged"},
        {"garbage resources.bin", false, "garbage", "resources.bin is damaged"},
        {"empty Game folder", false, "", "Game/common/PaletteAnimeColor.bin and 8 more common tables are missing"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchFolder scratch;
        const std::string data = scratch.path() + "data/";
        std::string error;
        if (c.demoData) {
            ASSERT_TRUE(testsupport::copyDemoData(data, &error)) << error;
        } else {
            std::filesystem::create_directories(data + "Game");
        }
        const std::string kind = c.resources;
        if (kind == "empty") scratch.write("data/resources.bin", std::vector<uint8_t>{});
        if (kind == "lengthened") scratch.write("data/resources.bin", lengthened);
        if (kind == "garbage") scratch.write("data/resources.bin", std::string(4096, 'g'));

        const apptest::ProgramRun run = apptest::runProgram({"--headless", "--data", data, "--language", "english"},
                                                            playerEnvironment(scratch), scratch.path(), kStopLimit);
        EXPECT_FALSE(run.timedOut) << c.what << ": ran on\n" << run.output;
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_NE(run.output.find("The game data in '" + data + "' cannot be used"), std::string::npos)
            << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << "\n" << run.output;
    }
}

// The name of a window: its UTF-8 name (which SDL sets), else its plain one.
std::string windowName(Display* display, Window window) {
    std::string name;
    XTextProperty text{};
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetTextProperty(display, window, &text, utf8Name) != 0 && text.value != nullptr) {
        name.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    char* plain = nullptr;
    if (name.empty() && XFetchName(display, window, &plain) != 0 && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// Other test programs share the display: a window of theirs may be gone
// between the listing of the windows and the read of its name. The read
// then fails and the window is passed over, instead of Xlib's default
// handler ending this program.
int passOverGoneWindow(Display*, XErrorEvent*) { return 0; }

// The top-level window named title on the display, or 0.
Window findWindow(Display* display, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (windowName(display, children[i]) == title) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Runs the program on the display in the player's set-up of scratch and
// closes the error box it shows, as the player does; *boxSeen tells whether
// one appeared. A run that did not start (no display) has started false.
apptest::ProgramRun runClosingTheErrorBox(const std::vector<std::string>& args,
                                          const testsupport::ScratchFolder& scratch, bool* boxSeen) {
    *boxSeen = false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {};
    const XErrorHandler previousHandler = XSetErrorHandler(passOverGoneWindow);
    const apptest::ProgramRun run =
        apptest::runProgram(args, playerEnvironment(scratch), scratch.path(), kStopLimit, [&] {
            if (*boxSeen) return;
            if (const Window box = findWindow(display, "Error")) {
                *boxSeen = true;
                XKillClient(display, box);  // the player closes it
                XSync(display, False);
            }
        });
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return run;
}

// An error on a display shows a box the player can see (and close).
TEST(ProgramStartTest, TheErrorBoxAppearsOnTheDisplay) {
    testsupport::ScratchFolder scratch;
    bool boxSeen = false;
    const apptest::ProgramRun run = runClosingTheErrorBox({"--data", "no-such-data"}, scratch, &boxSeen);
    ASSERT_TRUE(run.started) << "no display: run under xvfb-run";
    EXPECT_TRUE(boxSeen) << run.output;
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no-such-data"), std::string::npos) << run.output;
}

// The box ends with the program: SIGTERM or SIGINT sent to the program
// while its error box shows (started without --data, it finds no game data
// beside itself) ends the program and takes the box away.
TEST(ProgramStartTest, TheErrorBoxEndsWithTheProgramOnItsEndSignals) {
    constexpr int kGoneChecks = 200;  // 10 s at most for the display to drop the box
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no display: run under xvfb-run";
    const XErrorHandler previousHandler = XSetErrorHandler(passOverGoneWindow);
    for (const int endSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(endSignal == SIGTERM ? "SIGTERM" : "SIGINT");
        testsupport::ScratchFolder scratch;
        bool signalled = false;
        const apptest::ProgramRun run =
            apptest::runProgram({}, playerEnvironment(scratch), scratch.path(), kStopLimit, [&](pid_t program) {
                if (!signalled && findWindow(display, "Error") != 0) {
                    signalled = true;
                    ::kill(program, endSignal);
                }
            });
        EXPECT_TRUE(signalled) << "no box showed\n" << run.output;
        EXPECT_FALSE(run.timedOut) << "the box kept the program running\n" << run.output;
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("No game data found"), std::string::npos) << run.output;
        bool gone = false;
        for (int check = 0; check < kGoneChecks && !gone; ++check) {
            XSync(display, False);
            gone = findWindow(display, "Error") == 0;
            if (!gone) std::this_thread::sleep_for(50ms);
        }
        EXPECT_TRUE(gone) << "the box stayed after the program ended";
    }
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
}

// A second game started on the save folder of a running one (this test
// process holds the folder, as the first game does) says so in an error box
// and stops before it touches the folder.
TEST(ProgramStartTest, ASecondGameOnTheSameSaveFolderSaysSoAndStops) {
    testsupport::ScratchFolder scratch;
    std::string error;
    ASSERT_TRUE(testsupport::copyDemoData(scratch.path() + "data", &error)) << error;
    const std::string saveFolder = scratch.path() + ".local/share/meridian/";
    std::filesystem::create_directories(saveFolder);
    SaveFolderLock firstGame;
    ASSERT_EQ(firstGame.acquire(saveFolder), SaveFolderLock::Result::Taken);

    bool boxSeen = false;
    const apptest::ProgramRun run =
        runClosingTheErrorBox({"--data", "data", "--language", "english"}, scratch, &boxSeen);
    ASSERT_TRUE(run.started) << "no display: run under xvfb-run";
    EXPECT_TRUE(boxSeen) << run.output;
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("already running with the saved games in " + saveFolder), std::string::npos)
        << run.output;
    // Nothing of the running game's folder was read into or written.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{SaveFolderLock::fileName()});

    // Once the first game has ended the next one starts (and stops here at
    // the missing data).
    firstGame.release();
    const apptest::ProgramRun next = apptest::runProgram({"--headless", "--data", "missing"}, playerEnvironment(scratch),
                                                         scratch.path(), kStopLimit);
    EXPECT_EQ(next.exitCode, 1) << next.output;
    EXPECT_EQ(next.output.find("already running"), std::string::npos) << next.output;
}

}  // namespace
