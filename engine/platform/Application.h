#pragma once

// The program's application object (one per process, on the entry's stack)
// and its main loop. One pass: 1 poll window and input events, 2 run the
// main-loop callbacks, then (while the animation runs) the director's frame,
// steps 3-10. Passes are paced by the animation interval (sleeping until the
// next deadline; vsync off).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {

class ApplicationProtocol {
public:
    virtual ~ApplicationProtocol() = default;
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    // Window minimised or hidden / restored.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Once, when the user or the system asks the program to quit while the
    // loop runs (window close, SIGTERM, SDL quit). Not for Director::end.
    virtual void applicationWillTerminate() {}
};

class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;

    static Application* getInstance();

    // initGLContextAttrs, applicationDidFinishLaunching (false: returns 1
    // without running the loop), the loop until it ends, then the director
    // ends (Director::destroyInstance: its scenes end, its view goes);
    // returns 0.
    int run();
    void setAnimationInterval(double interval);
    // Called once on every pass of the loop (also while the animation is
    // stopped). An existing name is replaced.
    void addMainLoopCallback(const std::string& name, std::function<void()> callback);
    void removeMainLoopCallback(const std::string& name);

    // One pass of the loop (events, callbacks, frame); false once the loop
    // would end. run() paces these; a caller with its own pacing (a
    // recording, a test) runs them one at a time.
    bool runOnePass();

private:

    std::vector<std::pair<std::string, std::function<void()>>> _callbacks;
    // The callbacks of the pass being run, copied from _callbacks at its start
    // (a callback may change the list); kept between passes so that a steady
    // pass copies into the room it already has.
    std::vector<std::function<void()>> _running;
    bool _terminateCalled = false;
};

}  // namespace cocos2d
