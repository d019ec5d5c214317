// The application object: the engine's life-cycle calls. Its launch is the
// start-up of the whole game: window at the stored screen mode, director
// set-up, design resolution, store platform and its controller interface,
// the game-wide initialisation, then the scene flow's first result.
#pragma once

#include "engine/platform/Application.h"

class LaunchServices;

class AppDelegate : public cocos2d::Application {
public:
    // Null: the real services.
    explicit AppDelegate(LaunchServices* services = nullptr);
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    // False, after an error box, when the window cannot be made, the
    // controller interface fails its init or the game data cannot be used.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillTerminate() override;
    void applicationWillEnterForeground() override;

private:
    LaunchServices& services_;
};

// The entry's teardown after the loop: the store shut down, then the
// game-work object destroyed (its sound control shuts down once). Safe to
// run twice and without a game-work object.
void shutdownGame();
