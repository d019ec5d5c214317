/*
 * Owns the scene stack, the frame loop and the scheduler, action manager, event dispatcher and
 * renderer that the loop drives. Scene calls only edit the stack and set a pending flag;
 * setNextScene() performs the switch once per frame, after actions and timers have run. A scene
 * that leaves the stack waits in _leaving until then, so it can still be exited and cleaned up.
 * Teardown removes scenes first, while the parts they use still exist.
 */
#include "engine/base/Director.h"

#include <chrono>
#include <cstdio>

#include "engine/2d/Scene.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"

namespace cocos2d {

namespace {
Director* gDirector = nullptr;
}  // namespace

Director* Director::getInstance() {
    // The pointer is set only after the constructor returns, so nothing run by the constructor may
    // call getInstance(), or it would construct another director.
    if (gDirector == nullptr) gDirector = new Director();
    return gDirector;
}

// Returns null before creation and after teardown, and never creates a director.
Director* Director::getInstanceIfExists() { return gDirector; }

void Director::destroyInstance() {
    Director* director = gDirector;
    if (director == nullptr) return;
    director->purgeDirector();
    director->_actionManager->removeAllActions();
    director->_scheduler->unscheduleAll();
    director->_eventDispatcher->removeAllEventListeners();
    // Releases what the removals above may have autoreleased, while the director can still be
    // found.
    AutoreleasePool::getInstance()->clear();
    // The glyph pages' textures go while the view's back end can still
    // release what it holds for them.
    Label::purgeFontCaches();
    // The view goes while the renderer still holds its back end: a window
    // ends the back end it installed in its own context.
    CC_SAFE_RELEASE_NULL(director->_view);
    // Objects freed from here on find no director and leave its parts alone.
    gDirector = nullptr;
    delete director;
}

Director::~Director() {
    CC_SAFE_RELEASE_NULL(_actionManager);
    CC_SAFE_RELEASE_NULL(_scheduler);
    CC_SAFE_RELEASE_NULL(_eventDispatcher);
    delete _renderer;
    _renderer = nullptr;
}

Director::Director() {
    // The director and its parts live until destroyInstance().
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
    // Has to come last, because it hands the target to _renderer.
    updateFrameTarget();
}

void Director::setOpenGLView(GLView* view) {
    safeAssign(_view, view);
    updateFrameTarget();
}

void Director::setAnimationInterval(double interval) {
    if (interval > 0.0) _animationInterval = interval;
}

void Director::setContentScaleFactor(float scale) {
    // The factor affects the frame target only while there is no view; with one, the view's frame
    // size is used.
    if (scale > 0.0f) _contentScaleFactor = scale;
    updateFrameTarget();
}

Size Director::getWinSize() const {
    if (_view != nullptr) {
        const Size& design = _view->getDesignResolutionSize();
        // A view whose design size is not set yet falls through to the director's own size.
        if (design.width > 0.0f && design.height > 0.0f) return design;
    }
    return _designSize;
}

Size Director::getVisibleSize() const {
    if (_view != nullptr && _view->getDesignResolutionSize().width > 0.0f) return _view->getVisibleSize();
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (_view != nullptr && _view->getDesignResolutionSize().width > 0.0f) return _view->getVisibleOrigin();
    return Vec2::ZERO;
}

void Director::updateFrameTarget() {
    const Size win = getWinSize();
    RenderTarget frame;
    frame.id = 0;
    if (_view != nullptr) {
        const Size fs = _view->getFrameSize();
        frame.pixelsWide = static_cast<int>(fs.width);
        frame.pixelsHigh = static_cast<int>(fs.height);
        frame.viewport = _view->getViewPortRect();
    } else {
        // Without a view, pixels are points times the scale: 480 x 320 at factor 2 gives a 960 x
        // 640 target.
        const Size px = win * _contentScaleFactor;
        frame.pixelsWide = static_cast<int>(px.width);
        frame.pixelsHigh = static_cast<int>(px.height);
        frame.viewport = Rect(0, 0, px.width, px.height);
    }
    // The projection spans design units rather than pixels, so node coordinates stay the same
    // whatever the frame size.
    frame.projection = Mat4::orthographic(0.0f, win.width, 0.0f, win.height);
    _renderer->setFrameTarget(frame);
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) return;
    if (_runningScene != nullptr || !_scenes.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) return;
    if (_scenes.empty()) {
        _scenes.pushBack(scene);
    } else {
        // The replaced scene may still be running, or may never have been shown; setNextScene()
        // sorts out which.
        _leaving.pushBack(_scenes.back());
        _scenes.replace(_scenes.size() - 1, scene);
    }
    _nextScenePending = true;
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) return;
    _scenes.pushBack(scene);
    _nextScenePending = true;
}

void Director::popScene() {
    // The last scene cannot be popped, so popping never empties the stack.
    if (_scenes.size() <= 1) {
        std::fprintf(stderr, "Director: popScene on a stack of %zd scene(s) ignored\n", _scenes.size());
        return;
    }
    _leaving.pushBack(_scenes.back());
    _scenes.popBack();
    _nextScenePending = true;
}

// Compares the top of the stack with the running scene and switches if they differ. Pushing B over
// A exits A without cleanup, as A is still on the stack; popping B later exits and cleans up B and
// enters A again. If B is pushed and popped within one frame, A keeps running and B is only
// cleaned up.
void Director::setNextScene() {
    if (!_nextScenePending) return;
    _nextScenePending = false;
    Scene* target = _scenes.empty() ? nullptr : _scenes.back();
    Scene* handled = nullptr;
    if (target != _runningScene) {
        Scene* old = _runningScene;
        // Remembered so that the loop over leaving scenes does not clean this one up a second
        // time.
        handled = old;
        _runningScene = nullptr;
        if (old != nullptr) {
            if (old->isRunning()) old->onExit();
            if (!_scenes.contains(old)) old->cleanup();
        }
        _runningScene = target;
        if (target != nullptr) {
            // The running scene has a reference of its own, apart from the stack's, which is
            // released only after the next scene has entered.
            target->retain();
            if (!target->isRunning()) target->onEnter();
        }
        if (old != nullptr) old->release();
    }
    // Scenes that left the stack without being shown, or that were covered.
    Vector<Scene*> leaving;
    // Works on a copy because onExit() and cleanup() may change scenes again. Whatever they add to
    // _leaving sets the pending flag and is handled at the next switch.
    leaving.pushBack(_leaving);
    _leaving.clear();
    for (Scene* scene : leaving) {
        if (scene == _runningScene || scene == handled || _scenes.contains(scene)) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

void Director::purgeDirector() {
    if (_runningScene != nullptr && _runningScene->isRunning()) _runningScene->onExit();
    // Gathers each scene once, even if it is on the stack, leaving and running at the same time,
    // so that cleanup() runs once for each. The list also holds the scenes after _scenes and
    // _leaving are cleared.
    Vector<Scene*> all;
    for (const Vector<Scene*>* list : {&_scenes, &_leaving}) {
        for (Scene* scene : *list) {
            if (!all.contains(scene)) all.pushBack(scene);
        }
    }
    if (_runningScene != nullptr && !all.contains(_runningScene)) all.pushBack(_runningScene);
    _scenes.clear();
    _leaving.clear();
    for (Scene* scene : all) {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    CC_SAFE_RELEASE_NULL(_runningScene);
    _nextScenePending = false;
    all.clear();
    AutoreleasePool::getInstance()->clear();
}

// ---------------------------------------------------------------- loop

void Director::startAnimation() {
    _animating = true;
    // Makes the first step after a start 0, so time spent stopped does not reach actions and
    // timers as one large jump.
    _nextDeltaTimeZero = true;
}

void Director::stopAnimation() { _animating = false; }

float Director::calculateDeltaTime() {
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    float dt = 0.0f;
    // The fixed step takes precedence and leaves a pending zero step unused.
    if (_fixedFrameStep) {
        dt = 1.0f / 60.0f;
    } else if (_nextDeltaTimeZero) {
        _nextDeltaTimeZero = false;
    } else {
        // Subtracts whole nanoseconds before converting, as a float could not hold the full clock
        // value precisely. A gap of 16,666,667 ns gives about 0.0167 s.
        dt = static_cast<float>(static_cast<double>(now - _lastUpdateNs) * 1e-9);
        if (dt < 0.0f) dt = 0.0f;
    }
    // Updated in every mode, so a later measured step covers one frame only.
    _lastUpdateNs = now;
    return dt;
}

void Director::mainLoop() {
    if (!_animating) return;
    drawScene(calculateDeltaTime());
}

// Runs one frame in a fixed order. Actions and timers come before setNextScene(), so a scene they
// ask for is entered and drawn in the same frame. endFrame() is called even without a view, since
// it stands first in the condition. The pool is drained last, which keeps objects autoreleased
// during the frame alive until drawing has ended.
void Director::drawScene(float dt) {
    _deltaTime = dt;
    // Rebuilt each frame, so a changed view size takes effect without a separate call.
    updateFrameTarget();
    _renderer->beginFrame(_clearColor);  // 4
    _actionManager->update(dt);           // 5
    _scheduler->update(dt);               // 6
    setNextScene();                       // 7
    if (_runningScene != nullptr) {       // 8
        _runningScene->visit(_renderer, AffineTransform::IDENTITY);
    }
    // 9: a frame that shows nothing new is not swapped in.
    if (_renderer->endFrame() && _view != nullptr) _view->swapBuffers();
    AutoreleasePool::getInstance()->clear();  // 10
    ++_totalFrames;
}

}  // namespace cocos2d
