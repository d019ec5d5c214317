/*
 * Maps window pixels to design points and turns pointer input into touch events. Changes of frame
 * size or design resolution end in updateDesignResolution, which derives the scales and the
 * viewport that convertToDesign and the visible-area getters work from. A touch in progress is a
 * Touch held in _touches from its began event until it ends or is cancelled, and its events go out
 * through the Director's dispatcher.
 */
#include "engine/platform/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace cocos2d {

namespace {
GLContextAttrs gContextAttrs;
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { gContextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return gContextAttrs; }

GLView::~GLView() {
    for (Touch* t : _touches) t->release();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    // A view with no design size yet takes the frame size for it; later resizes leave it and
    // change the scales.
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) _designSize = _frameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Scales of 1 keep convertToDesign from dividing by zero while a size is still missing.
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || _designSize.width <= 0.0f ||
        _designSize.height <= 0.0f) {
        _scaleX = _scaleY = 1.0f;
        _viewport = Rect(0, 0, _frameSize.width, _frameSize.height);
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // With a 1920 x 1080 frame and a 960 x 640 design the scales are 2 and 1.6875. NO_BORDER takes
    // 2, giving a 1920 x 1280 viewport at y = -100; SHOW_ALL takes 1.6875, giving 1620 x 1080 at x
    // = 150.
    if (_policy == ResolutionPolicy::NO_BORDER) {
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    } else if (_policy == ResolutionPolicy::SHOW_ALL) {
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
    } else if (_policy == ResolutionPolicy::FIXED_HEIGHT) {
        _scaleX = _scaleY;
        // The design width passed in is overwritten: 1920 / 1.6875 is 1137.8, rounded up to 1138.
        _designSize.width = std::ceil(_frameSize.width / _scaleX);
    } else if (_policy == ResolutionPolicy::FIXED_WIDTH) {
        _scaleY = _scaleX;
        _designSize.height = std::ceil(_frameSize.height / _scaleY);
    }
    const float w = _designSize.width * _scaleX;
    const float h = _designSize.height * _scaleY;
    _viewport = Rect((_frameSize.width - w) / 2.0f, (_frameSize.height - h) / 2.0f, w, h);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _scaleX > 0.0f && _scaleY > 0.0f) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        // In the NO_BORDER example 960 x 540 points are visible, so the origin is (0, 50).
        return Vec2((_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

Vec2 GLView::convertToDesign(float px, float py) const {
    // The y axis is flipped before the viewport offset is taken off. In that example the bottom
    // pixel row edge, py = 1080, gives (0 + 100) / 2 = 50, the visible origin's y.
    return Vec2((px - _viewport.origin.x) / _scaleX, (_frameSize.height - py - _viewport.origin.y) / _scaleY);
}

bool GLView::isTouchActive(int id) const {
    return std::any_of(_touches.begin(), _touches.end(), [id](const Touch* t) { return t->getID() == id; });
}

void GLView::dispatchTouch(int code, Touch* touch) {
    EventTouch event;
    event.setEventCode(static_cast<EventTouch::EventCode>(code));
    event.setTouches({touch});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTouchBegan(int id, float px, float py) {
    if (isTouchActive(id)) return;
    auto* touch = new Touch();
    touch->setTouchInfo(id, convertToDesign(px, py));
    // The list keeps the reference from new until finishTouch, cancelAllTouches or the destructor
    // releases it.
    _touches.push_back(touch);
    dispatchTouch(static_cast<int>(EventTouch::EventCode::BEGAN), touch);
}

void GLView::handleTouchMoved(int id, float px, float py) {
    for (Touch* t : _touches) {
        if (t->getID() != id) continue;
        t->moveTo(convertToDesign(px, py));
        dispatchTouch(static_cast<int>(EventTouch::EventCode::MOVED), t);
        // Listeners may have changed _touches, so the loop must not go on after a dispatch.
        return;
    }
}

void GLView::finishTouch(int id, float px, float py, int code) {
    for (size_t i = 0; i < _touches.size(); ++i) {
        Touch* t = _touches[i];
        if (t->getID() != id) continue;
        // Taken out before the dispatch, so listeners already see the id as free; the release
        // waits until they are done.
        _touches.erase(_touches.begin() + static_cast<long>(i));
        t->moveTo(convertToDesign(px, py));
        dispatchTouch(code, t);
        t->release();
        return;
    }
}

void GLView::handleTouchEnded(int id, float px, float py) {
    finishTouch(id, px, py, static_cast<int>(EventTouch::EventCode::ENDED));
}

void GLView::handleTouchCancelled(int id, float px, float py) {
    finishTouch(id, px, py, static_cast<int>(EventTouch::EventCode::CANCELLED));
}

void GLView::cancelAllTouches() {
    std::vector<Touch*> touches;
    // Listeners may begin new touches meanwhile: those go into the emptied member, not the list
    // being walked.
    touches.swap(_touches);
    for (Touch* t : touches) {
        dispatchTouch(static_cast<int>(EventTouch::EventCode::CANCELLED), t);
        t->release();
    }
}

}  // namespace cocos2d
