// Plays the demo game for a display test: the program launched on the
// set-up DemoLaunch makes (a fresh demo data set, an empty writable folder,
// an 800 x 600 window), the test's steps run in it, the game quit as the
// player quits it, and (for a fresh start) the set-up undone, also when a
// step fails.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "tests/app/gl/DemoLaunch.h"
#include "tests/app/gl/DesktopOfSize.h"
#include "tests/app/gl/MissingFileWatch.h"
#include "tests/app/gl/PadWalk.h"

namespace apptest {

// How a test's game ends once its steps are done: quit as the player quits
// it (the sound shut down, the window closed, the game's state freed), or
// left for the program's own clean-up when it goes.
enum class DemoGameEnd { kQuit, kLeave };

// The desktop the program starts on unless a test gives its own: larger
// than any window the tests choose, as the desktop of a player who chose
// them. The start fits a window larger than its desktop to it; the virtual
// display the tests run on is smaller, and draws a larger window whole.
inline LaunchServices& roomyDesktop() {
    static DesktopOfSize desktop(cocos2d::Size(3840, 2160));
    return desktop;
}

// Quits the game when end asks for it and no step has failed fatally.
inline void quitDemoGame(AppDelegate& app, DemoGameEnd end) {
    if (end == DemoGameEnd::kQuit && !::testing::Test::HasFatalFailure()) {
        app.applicationWillTerminate();
        shutdownGame();
    }
}

// Starts the program on the set-up made before (DemoLaunch::prepare or
// setUp, and whatever the test changes then) and runs steps(app) in it, on
// roomyDesktop() or with services in place of its launch services when
// given; then fails the test on any line of the program's log that names a
// file the data lacks (MissingFileWatch.h). The caller undoes the set-up
// (DemoLaunch::finish) once it is done.
template <typename Steps>
void runDemoProgram(Steps&& steps, DemoGameEnd end = DemoGameEnd::kQuit, LaunchServices* services = nullptr) {
    MissingFileWatch watch;
    {
        AppDelegate app(services != nullptr ? services : &roomyDesktop());
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << "no display: run under xvfb-run";
        steps(app);
        quitDemoGame(app, end);
    }
    watch.expectNone();
}

// steps(app, walk) as the steps of a program: the pad taken, the steps run
// and the game quit as end asks while the pad is still held.
template <typename Steps>
auto withPad(Steps& steps, DemoGameEnd end) {
    return [&steps, end](AppDelegate& app) {
        PadWalk walk(app);
        steps(app, walk);
        quitDemoGame(app, end);
    };
}

// The same with the pad's walk through the game: steps(app, walk).
template <typename Steps>
void playDemoGame(Steps&& steps, DemoGameEnd end = DemoGameEnd::kQuit, LaunchServices* services = nullptr) {
    runDemoProgram(withPad(steps, end), DemoGameEnd::kLeave, services);
}

// Writes a fresh demo data set, makes the set-up on it, starts the program
// there and runs steps(app), then undoes the set-up, also when a step
// fails; a failure when the data cannot be written.
template <typename Steps>
void runFreshDemoProgram(Steps&& steps, DemoGameEnd end = DemoGameEnd::kQuit) {
    DemoLaunch launch;
    std::string error;
    ASSERT_TRUE(launch.prepare(&error)) << error;
    runDemoProgram(steps, end);
    DemoLaunch::finish();
}

// The same with the pad's walk through the game: steps(app, walk).
template <typename Steps>
void playFreshDemoGame(Steps&& steps, DemoGameEnd end = DemoGameEnd::kQuit) {
    runFreshDemoProgram(withPad(steps, end), DemoGameEnd::kLeave);
}

// A suite whose steps share one running program across the fixture's
// helpers: the set-up made before each test, the program started by
// startProgram() and the pad by startWalk(), and at the test's end the game
// quit (when it was started), its log read for files the data lacks and the
// set-up undone.
class DemoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(launch.prepare(&error)) << error;
    }
    void TearDown() override {
        walk.reset();
        if (app != nullptr) {
            app->applicationWillTerminate();
            shutdownGame();
            app.reset();
        }
        if (watch != nullptr) watch->expectNone();
        watch.reset();
        DemoLaunch::finish();
    }

    // Starts the program on the set-up; a failure when it does not start.
    void startProgram() {
        watch = std::make_unique<MissingFileWatch>();
        app = std::make_unique<AppDelegate>(&roomyDesktop());
        ASSERT_TRUE(app->applicationDidFinishLaunching()) << "no display: run under xvfb-run";
    }
    // Takes the pad of the started program.
    void startWalk() { walk = std::make_unique<PadWalk>(*app); }

    DemoLaunch launch;
    std::unique_ptr<MissingFileWatch> watch;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<PadWalk> walk;
};

}  // namespace apptest
