// What the application object's launch, background, foreground and
// termination steps call outside themselves: the window, the store platform,
// the game-wide initialisation, the scene flow and the sound engine. The
// program uses the real services; tests put fakes in their place.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace cocos2d {
class GLView;
}

class LaunchServices {
public:
    virtual ~LaunchServices() = default;

    // Measured on the display the window then opens on; 0 x 0 when it
    // cannot be (no size is stored from it).
    virtual cocos2d::Size desktopSize();
    // GLViewImpl::createWithRect with the window title; null on failure.
    virtual cocos2d::GLView* createWindow(const cocos2d::Size& encodedSize);
    // Registers the per-pass pump of the store's callbacks.
    virtual void registerMainLoopCallback();
    virtual bool initStore();
    virtual bool initController();
    virtual void showMessageBox(const char* text, const char* title);
    // The game-wide initialisation: "" when done, else why the game data
    // cannot be used.
    virtual std::string startupInit();
    virtual void advanceSceneFlow(int result);
    virtual int languageIndex();

    virtual bool soundEngineReady();
    virtual void suspendSound();
    virtual void resumeSound();
    // Shuts the game-side sound down; only called while a game-work object exists.
    virtual void shutdownSound();

    // The process-wide real services.
    static LaunchServices& real();
};
