// Whole frames of the running program on the demo data, without a window:
// each pass of the main loop runs the scene's logic, the scheduler and its
// actions, the visit of the scene graph and the draw submission to the
// recording back end, with the sound engine mixing on the software device.
// The time reported per iteration is the time of one frame.
//
// One row per scene: a function that brings the started program to the
// scene and leaves it in a state that lasts (waiting for input), and the id
// of the scene that must still run once the frames are measured.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "app/LaunchServices.h"
#include "app/title/TitleMenuMode.h"
#include "app/title/TitleScene.h"
#include "engine/base/Director.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "shell/SceneDirector.h"
#include "shell/SceneFlow.h"
#include "tests/app/gl/DemoLaunch.h"

namespace {

// Frames run after start-up before a scene is opened, and after a scene is
// opened or sent input before the next step (its transitions settle).
constexpr int kStartFrames = 5;
constexpr int kSettleFrames = 5;

// The real services, with a window that is only a frame size.
class HeadlessServices : public LaunchServices {
public:
    cocos2d::Size desktopSize() override { return cocos2d::Size(1920, 1080); }
    cocos2d::GLView* createWindow(const cocos2d::Size& encodedSize) override {
        return cocos2d::HeadlessGLView::create(cocos2d::Size(std::abs(encodedSize.width), std::abs(encodedSize.height)));
    }
    void showMessageBox(const char* text, const char* title) override { std::fprintf(stderr, "%s: %s\n", title, text); }
};

// The program started on freshly written demo data; shut down when destroyed.
class RunningProgram {
public:
    bool start(std::string* error) {
        if (!launch.prepare(error)) return false;
        if (!app.applicationDidFinishLaunching()) {
            *error = "the program did not start";
            return false;
        }
        return frames(kStartFrames);
    }
    ~RunningProgram() {
        app.applicationWillTerminate();
        shutdownGame();
        apptest::DemoLaunch::finish();
    }

    bool frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!app.runOnePassForTest()) return false;
        }
        return true;
    }
    bool frame() { return app.runOnePassForTest(); }

    // Replaces the running scene with the one of the id, as the scene flow does.
    bool openScene(int id, int argument) {
        cocos2d::Scene* scene = SceneFlow::createScene(id, argument);
        if (scene == nullptr) return false;
        sceneDirector().replaceScene(scene);
        return frames(kSettleFrames);
    }

private:
    apptest::DemoLaunch launch;
    HeadlessServices services;
    AppDelegate app{&services};
};

// Brings the program to a scene; false, with error set, when it cannot.
using SceneSetup = bool (*)(RunningProgram& program, std::string* error);

// The title with its opening skipped and its menu open, waiting for input.
bool openTitleMenu(RunningProgram& program, std::string* error) {
    if (!program.openScene(kSceneTitle, 0)) {
        *error = "the title scene was not built";
        return false;
    }
    TitleScene* title = apptest::runningLayer<TitleScene>();
    if (title == nullptr) {
        *error = "no title layer in the running scene";
        return false;
    }
    // The first touch skips the opening, the second opens the menu.
    title->onTouchEnded(nullptr, nullptr);
    if (!program.frame()) return false;
    title->onTouchEnded(nullptr, nullptr);
    if (!program.frames(kSettleFrames)) return false;
    if (title->getModeIndex() != TitleScene::kTitleMenuMode) {
        *error = "the title menu did not open";
        return false;
    }
    return true;
}

// The draw records of one frame.
int drawsPerFrame(RunningProgram& program) {
    auto* recorder = dynamic_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    if (recorder == nullptr) return 0;
    recorder->clearRecords();
    program.frame();
    return static_cast<int>(recorder->draws().size());
}

void BM_SceneFrame(benchmark::State& state, SceneSetup setup, int sceneId) {
    RunningProgram program;
    std::string error;
    if (!program.start(&error) || !setup(program, &error)) {
        state.SkipWithError(error.empty() ? "the program ended while the scene was being opened" : error.c_str());
        return;
    }
    bool running = true;
    for (auto _ : state) running = program.frame() && running;
    if (!running || currentSceneId != sceneId) {
        state.SkipWithError("the scene did not keep running while its frames were measured");
        return;
    }
    state.counters["draws"] = drawsPerFrame(program);
}
BENCHMARK_CAPTURE(BM_SceneFrame, title_menu, &openTitleMenu, kSceneTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
