#pragma once

// The window the game draws into: frame size in pixels, design resolution and
// its policy, visible rectangle and viewport, and the conversion of window
// pixels to design points. GLViewImpl is the SDL window; HeadlessGLView is
// the test view.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace cocos2d {

class Touch;

enum class ResolutionPolicy {
    EXACT_FIT = 0,
    NO_BORDER = 1,
    SHOW_ALL = 2,
    FIXED_HEIGHT = 3,
    FIXED_WIDTH = 4,
    UNKNOWN = 5,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    // Nothing draws with depth or stencil: without them a software
    // rasteriser can take its fast paths for the window.
    int depthBits = 0;
    int stencilBits = 0;
};

class GLView : public Ref {
public:
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Closes the window and ends the loop.
    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void pollEvents() {}
    virtual bool windowShouldClose() { return _closing; }

    virtual Size getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    Rect getSafeAreaRect() const { return getVisibleRect(); }
    // In frame pixels; the origin may be negative under NO_BORDER.
    const Rect& getViewPortRect() const { return _viewport; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Window pixels (y down) to design points.
    Vec2 convertToDesign(float px, float py) const;

    // Touch input in window pixels (the mouse is touch 0).
    void handleTouchBegan(int id, float px, float py);
    void handleTouchMoved(int id, float px, float py);
    void handleTouchEnded(int id, float px, float py);
    void handleTouchCancelled(int id, float px, float py);
    // Cancels every touch in progress (focus lost).
    void cancelAllTouches();
    bool isTouchActive(int id) const;

protected:
    GLView() = default;
    ~GLView() override;
    void updateDesignResolution();

    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::UNKNOWN;
    Rect _viewport;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _closing = false;

private:
    void dispatchTouch(int code, Touch* touch);
    void finishTouch(int id, float px, float py, int code);
    std::vector<Touch*> _touches;
};

}  // namespace cocos2d
