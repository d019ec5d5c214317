/*
 * Runs the program's loop on one thread of control: launch, then passes spaced by a moving
 * deadline until the director or the window ends them. Quit requests arrive as a flag set by
 * signals or by the window, and each pass consumes them before its callbacks and frame. The first
 * request only notifies the program, which may still finish frames.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GLViewImpl.h"

namespace cocos2d {

namespace {

Application* gApplication = nullptr;
std::atomic<bool> gSignalQuit{false};

// Only stores an atomic flag, since little else may be done inside a signal handler; the next pass
// reads it.
void onTerminateSignal(int) { gSignalQuit = true; }

}  // namespace

Application::Application() {
    if (gApplication != nullptr) std::fprintf(stderr, "Application: a second instance replaces the first\n");
    gApplication = this;
}

Application::~Application() {
    // An older instance that dies after being replaced must not clear the newer one's pointer.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

void Application::setAnimationInterval(double interval) { Director::getInstance()->setAnimationInterval(interval); }

void Application::addMainLoopCallback(const std::string& name, std::function<void()> callback) {
    for (auto& entry : _callbacks) {
        if (entry.first == name) {
            // Replacing in place keeps the callback's position in the calling order.
            entry.second = std::move(callback);
            return;
        }
    }
    _callbacks.emplace_back(name, std::move(callback));
}

void Application::removeMainLoopCallback(const std::string& name) {
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it) {
        if (it->first == name) {
            _callbacks.erase(it);
            return;
        }
    }
}

bool Application::runOnePass() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // 1: events.
    if (view != nullptr) view->pollEvents();
    auto* window = dynamic_cast<GLViewImpl*>(view);
    // The exchange consumes the signal, so one signal counts as one request.
    const bool quit = gSignalQuit.exchange(false) || (window != nullptr && window->isQuitRequested());
    if (window != nullptr) window->clearQuitRequest();
    if (quit) {
        if (_terminateCalled) return false;  // a second request ends the loop
        _terminateCalled = true;
        applicationWillTerminate();
    }
    // 2: main-loop callbacks (a copy: a callback may change the list).
    _running.clear();
    for (const auto& entry : _callbacks) _running.push_back(entry.second);
    // A callback removed by an earlier one still runs in this pass; one added now first runs in
    // the next.
    for (const auto& callback : _running) {
        if (callback) callback();
    }
    if (director->isEndRequested() || (view != nullptr && view->windowShouldClose())) return false;
    // 3-10.
    director->mainLoop();
    return !(director->isEndRequested() || (view != nullptr && view->windowShouldClose()));
}

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) return 1;
    std::signal(SIGTERM, onTerminateSignal);
    std::signal(SIGINT, onTerminateSignal);
    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (runOnePass()) {
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        // Deadlines advance by whole intervals, so small delays are made up. At 16.7 ms, a 20 ms
        // pass leaves the deadline 3.3 ms behind and skips the sleep; a 50 ms pass leaves it 33.3
        // ms behind, so it is reset.
        next += interval;
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > interval) {
            next = now;  // far behind: do not try to catch up
        }
    }
    Director::destroyInstance();
    return 0;
}

}  // namespace cocos2d
