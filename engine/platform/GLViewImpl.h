#pragma once

// The SDL2 window with an OpenGL 2.1 context. Size convention of
// createWithRect: w, h > 0 a window of w x h pixels centred on the primary
// display; w, h < 0 a borderless window of |w| x |h| (at the top-left corner
// when at least the display size, else centred); w = h = 0 full screen at the
// desktop resolution. Not resizable. The frame size is the drawable size.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace cocos2d {

class GLViewImpl : public GLView {
public:
    // Null when SDL video or the GL context cannot be created.
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f,
                                      bool resizable = false);
    ~GLViewImpl() override;

    void end() override;
    bool isOpenGLReady() override { return _context != nullptr; }
    void swapBuffers() override;
    // Polls SDL events: touches, mouse, keys, window and quit events.
    void pollEvents() override;
    // Handles one SDL event (also used by tests to inject events).
    void handleEvent(const SDL_Event& event);

    SDL_Window* getWindow() const { return _window; }
    bool isQuitRequested() const { return _quitRequested; }
    void clearQuitRequest() { _quitRequested = false; }
    bool hasFocus() const { return _focused; }
    bool isMinimized() const { return _minimized; }

private:
    GLViewImpl() = default;
    bool initWithRect(const std::string& viewName, const Rect& rect);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned int _backendSerial = 0;  // the GL back end this window installed
    bool _quitRequested = false;
    bool _focused = true;
    bool _minimized = false;
    bool _mouseDown = false;
    std::vector<std::pair<long long, int>> _fingers;  // SDL finger id -> touch id
};

}  // namespace cocos2d
