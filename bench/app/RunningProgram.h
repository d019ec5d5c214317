// The whole program started on freshly written demo data for a benchmark,
// drawing either to the recording back end (a frame-sized stand-in for the
// window) or, with a display, through the GL back end into a real window.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "engine/platform/HeadlessGLView.h"
#include "tests/app/gl/DemoLaunch.h"

namespace benchapp {

// Frames run after start-up before a scene is opened.
constexpr int kStartFrames = 5;

// The real services, with a window that is only a frame size.
class HeadlessServices : public LaunchServices {
public:
    cocos2d::Size desktopSize() override { return cocos2d::Size(1920, 1080); }
    cocos2d::GLView* createWindow(const cocos2d::Size& encodedSize) override {
        return cocos2d::HeadlessGLView::create(cocos2d::Size(std::abs(encodedSize.width), std::abs(encodedSize.height)));
    }
    void showMessageBox(const char* text, const char* title) override { std::fprintf(stderr, "%s: %s\n", title, text); }
};

enum class Drawing { Recorded, GL };

// Shut down when destroyed.
class RunningProgram {
public:
    explicit RunningProgram(Drawing drawing) : app_(drawing == Drawing::GL ? nullptr : &services_) {}
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Writes fresh demo data, launches the program on it and runs the
    // first frames.
    bool start(std::string* error) { return launch_.prepare(error) && launch(error) && frames(kStartFrames); }

    // The set-up for a launch on demo data already written to `dataFolder`
    // (kept until the program has shut down).
    void prepareOn(const std::string& dataFolder) { launch_.setUp(dataFolder); }

    // The application's launch, without a frame: false, with error set,
    // when it fails.
    bool launch(std::string* error) {
        if (!app_.applicationDidFinishLaunching()) {
            *error = "the program did not start (the GL rows need a display: run under xvfb-run)";
            return false;
        }
        started_ = true;
        return true;
    }
    ~RunningProgram() {
        if (started_) {
            app_.applicationWillTerminate();
            shutdownGame();
        }
        apptest::DemoLaunch::finish();
    }

    bool frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!app_.runOnePass()) return false;
        }
        return true;
    }
    bool frame() { return app_.runOnePass(); }
    AppDelegate& app() { return app_; }

private:
    apptest::DemoLaunch launch_;
    HeadlessServices services_;
    AppDelegate app_;
    bool started_ = false;
};

}  // namespace benchapp
