#pragma once

// Runs the frame: scene stack with a deferred switch, action and update
// steps, drawing, pool drain. One frame (steps 3-10 of the main loop):
//   3 measure dt, 4 bind and clear the frame, 5 actions, 6 updates,
//   7 pending scene switch, 8 visit the running scene, 9 swap, 10 drain.
// Steps 1-2 (events, main-loop callbacks) belong to the Application.

#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    enum class Projection { _2D, _3D, CUSTOM, DEFAULT = _2D };

    static Director* getInstance();
    // Null before the first getInstance() and after destroyInstance() (used
    // by destructors).
    static Director* getInstanceIfExists();
    // Ends the director: its scenes end as in purgeDirector, its updates,
    // actions and listeners go, the cached fonts are purged, its view is
    // released and its parts are freed. The next getInstance() makes a new director with the defaults.
    // The application's run ends with it once its loop is over.
    static void destroyInstance();

    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);

    void setProjection(Projection projection) { _projection = projection; }
    Projection getProjection() const { return _projection; }
    void setDepthTest(bool on) { _depthTest = on; }
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return _animationInterval; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    // Design size in points: the view's design resolution, or the size the
    // program set at start-up while no view has one (zero until then).
    Size getWinSize() const;
    void setDesignSize(const Size& size) { _designSize = size; }
    Size getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Scene stack. The stack changes at once; what is shown changes in step 7.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // On a one-scene stack: a warning, nothing else.
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    bool isNextScenePending() const { return _nextScenePending; }
    ssize_t getSceneStackSize() const { return _scenes.size(); }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _animating; }
    // Ends the main loop at the end of the current pass.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }

    // Steps 3-10 of one frame; nothing while the animation is stopped.
    void mainLoop();
    // Steps 4-10 with the given dt (mainLoop's frame; a caller with its own
    // clock draws one frame with it).
    void drawScene(float dt);
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    // Ends the running scene (onExit) and cleans up and releases every scene.
    void purgeDirector();

    // Every frame advances exactly 1/60 s, however long it really took: runs
    // that must repeat frame for frame (recordings, tests).
    void setFixedFrameStep(bool fixed) { _fixedFrameStep = fixed; }
    bool isFixedFrameStep() const { return _fixedFrameStep; }

private:
    Director();
    ~Director();
    float calculateDeltaTime();
    void setNextScene();
    void updateFrameTarget();

    GLView* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;

    Vector<Scene*> _scenes;
    Vector<Scene*> _leaving;
    Scene* _runningScene = nullptr;
    bool _nextScenePending = false;

    Projection _projection = Projection::_2D;
    bool _depthTest = false;
    double _animationInterval = 1.0 / 60.0;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _contentScaleFactor = 1.0f;
    Size _designSize;
    bool _displayStats = false;

    bool _animating = true;
    bool _endRequested = false;
    bool _nextDeltaTimeZero = true;
    bool _fixedFrameStep = false;
    float _deltaTime = 0.0f;
    unsigned int _totalFrames = 0;
    long long _lastUpdateNs = 0;  // steady clock, nanoseconds
};

}  // namespace cocos2d
