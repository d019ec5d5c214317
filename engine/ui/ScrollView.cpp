/*
 * Scrolls an inner container inside a clipping view, by touch or by timed motion. Touches reach
 * handlePress, handleMove and handleRelease either directly or through interceptTouchEvent when
 * they began on a child widget. A release may start an automatic motion, which tick advances frame
 * by frame and which may end in a second motion back into range. Position changes go through
 * moveContainer, which reports them to the one callback. The tick is scheduled only while a touch
 * is down or a motion runs, and it removes itself afterwards.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Scheduler.h"
#include "engine/events/Touch.h"

namespace cocos2d {
namespace ui {

namespace {
const char* const kTickKey = "ui.ScrollView.tick";
// Below this release speed (points per second) a drag stops where it is.
constexpr float kMinInertiaSpeed = 20.0f;
// Velocity is measured over the drag movement of the last frames within this time.
constexpr float kVelocityWindow = 0.1f;
// With bounce on, inertia may carry the container this fraction of the view
// past an end before it settles back.
constexpr float kInertiaOvershoot = 0.1f;

// Starts at twice the average speed and ends at rest: half the time covers 0.75 of the way. The
// inertia distance in handleRelease relies on this shape.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

ScrollView::ScrollView() { _clippingEnabled = true; }

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    if (view != nullptr && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = Layout::create();
    if (_innerContainer == nullptr) return false;
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    _innerContainer->setPosition(Vec2::ZERO);
    // Calls Node's version directly, because the view's own addChild would put the container into
    // itself.
    Node::addChild(_innerContainer, 1, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child) { _innerContainer->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child == _innerContainer) {
        Node::removeChild(child, cleanup);
        return;
    }
    _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { _innerContainer->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }
// Lists the container's children, so the container itself does not appear among the view's
// children.
Vector<Node*>& ScrollView::getChildren() { return _innerContainer->getChildren(); }
const Vector<Node*>& ScrollView::getChildren() const {
    return static_cast<const Layout*>(_innerContainer)->getChildren();
}
ssize_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }

// ---------------------------------------------------------------- geometry

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // Runs the container size through its minimum again, so a view that grew also enlarges a
    // container that is now too small. The null check covers calls made before init has created
    // the container.
    if (_innerContainer != nullptr) setInnerContainerSize(_innerContainer->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = _contentSize;
    const Size newSize(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size oldSize = _innerContainer->getContentSize();
    // y is the bottom edge, so growth is taken off it to hold the top still: in a view 100 high, a
    // container of 200 at y = -100 that grows to 300 moves to y = -200, which still shows the top.
    Vec2 position = _innerContainer->getPosition();
    _innerContainer->setContentSize(newSize);
    // The top edge stays where it was in the view.
    position.y -= newSize.height - oldSize.height;
    moveContainer(clampToRange(position), false);
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveContainer(position, true); }

Vec2 ScrollView::minPosition() const {
    const Size& inner = _innerContainer->getContentSize();
    // The min with 0 keeps the lower bound from passing the upper one, as std::clamp requires. A
    // view of 100 over a container of 300 gives the range -200 to 0.
    return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::maxPosition() const { return Vec2::ZERO; }

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 lo = minPosition();
    const Vec2 hi = maxPosition();
    return Vec2(std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y));
}

void ScrollView::moveContainer(const Vec2& position, bool force) {
    if (!force && position == _innerContainer->getPosition()) return;
    // The position is set before the event goes out, so the callback reads the new one.
    _innerContainer->setPosition(position);
    sendEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::addEventListener(const ccScrollViewCallback& callback) {
    // An empty function clears the listener, which lets sendEvent test the pointer alone.
    _eventCallback = callback ? std::make_shared<ccScrollViewCallback>(callback) : nullptr;
}

void ScrollView::sendEvent(EventType type) {
    if (!_eventCallback) return;
    // The callback may drop the last outside reference to the view or replace the listener; the
    // retain and the local shared pointer keep both alive until it returns.
    retain();
    const std::shared_ptr<ccScrollViewCallback> callback = _eventCallback;
    (*callback)(this, type);
    release();
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    Vec2 position = _innerContainer->getPosition();
    position.y = _contentSize.height - _innerContainer->getContentSize().height;
    // Forced, so CONTAINER_MOVED is sent even when the container is already at the top.
    moveContainer(position, true);
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    Vec2 position = _innerContainer->getPosition();
    position.y = 0.0f;
    moveContainer(position, true);
}

// ---------------------------------------------------------------- automatic motion

void ScrollView::scrollToPosition(const Vec2& position, float time) {
    const Vec2 target = clampToRange(position);
    if (time <= 0.0f) {
        stopAutoScroll();
        moveContainer(target, true);
        return;
    }
    startAutoScroll(target, time, false);
}

// Sends no AUTOSCROLL_ENDED. The scheduled tick stays and removes itself on its next run if no
// touch is down.
void ScrollView::stopAutoScroll() { _autoScrolling = false; }

void ScrollView::startAutoScroll(const Vec2& target, float time, bool bounceBack) {
    _autoScrolling = true;
    _autoIsBounce = bounceBack;
    // Starts from wherever the container is now, so a new motion can replace a running one without
    // a jump.
    _autoStart = _innerContainer->getPosition();
    _autoTarget = target;
    _autoTime = time;
    _autoElapsed = 0.0f;
    ensureTicking();
}

void ScrollView::startBounceBackIfNeeded() {
    const Vec2 position = _innerContainer->getPosition();
    const Vec2 inside = clampToRange(position);
    if (inside == position) return;
    // A y below the range means the container hangs too low and leaves a gap at the top: with the
    // range -200 to 0, y = -230 reports BOUNCE_TOP and settles at -200. Both axes can report in
    // one call.
    if (position.y < inside.y) sendEvent(EventType::BOUNCE_TOP);
    if (position.y > inside.y) sendEvent(EventType::BOUNCE_BOTTOM);
    if (position.x > inside.x) sendEvent(EventType::BOUNCE_LEFT);
    if (position.x < inside.x) sendEvent(EventType::BOUNCE_RIGHT);
    startAutoScroll(inside, kBounceTime, true);
}

void ScrollView::ensureTicking() {
    Scheduler* scheduler = getScheduler();
    // The key and this identify the tick, so repeated calls keep a single one.
    if (scheduler->isScheduled(kTickKey, this)) return;
    scheduler->schedule([this](float dt) { tick(dt); }, this, 0.0f, !_running, kTickKey);
}

void ScrollView::tick(float dt) {
    if (_pressed) {
        // Stores one entry per frame in a ring, also when the finger rests. Holding still before
        // letting go therefore fills it with zero movement and removes the inertia.
        _sampleMove[_sampleNext] = _frameMove;
        _sampleTime[_sampleNext] = dt;
        _sampleNext = (_sampleNext + 1) % kSamples;
        _sampleCount = std::min(_sampleCount + 1, kSamples);
        _frameMove = Vec2::ZERO;
    }
    if (_autoScrolling) {
        retain();
        _autoElapsed += dt;
        // Frame times add up with rounding: a hair short of the end is the end.
        const float t = _autoTime > 0.0f && _autoElapsed < _autoTime - 1e-4f ? _autoElapsed / _autoTime : 1.0f;
        const float e = easeOut(t);
        Vec2 position = _autoStart + (_autoTarget - _autoStart) * e;
        // Takes the target itself at the end, so rounding in the easing leaves no remainder.
        if (t >= 1.0f) position = _autoTarget;
        // Keeps an ordinary motion in range if bounce is switched off while it runs; a motion back
        // into range is exempt.
        if (!_bounceEnabled && !_autoIsBounce) position = clampToRange(position);
        moveContainer(position, false);
        // The flag is tested again because the callback run by moveContainer may have stopped the
        // motion.
        if (t >= 1.0f && _autoScrolling) {
            _autoScrolling = false;
            // Inertia may end past the range. The bounce started here sets _autoScrolling again,
            // which holds back AUTOSCROLL_ENDED until the bounce is over too.
            if (_bounceEnabled && !_autoIsBounce) startBounceBackIfNeeded();
            if (!_autoScrolling) sendEvent(EventType::AUTOSCROLL_ENDED);
        }
        release();
    }
    if (!_pressed && !_autoScrolling) getScheduler()->unschedule(kTickKey, this);
}

// ---------------------------------------------------------------- dragging

void ScrollView::handlePress() {
    // A touch catches a moving container at once. Clearing the samples below keeps the previous
    // drag out of the next release velocity.
    stopAutoScroll();
    _pressed = true;
    _dragging = false;
    _frameMove = Vec2::ZERO;
    _sampleCount = 0;
    _sampleNext = 0;
    ensureTicking();
}

void ScrollView::handleMove(Touch* touch) {
    Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    if (!scrollsX()) delta.x = 0.0f;
    if (!scrollsY()) delta.y = 0.0f;
    if (!_dragging) {
        _dragging = true;
        sendEvent(EventType::SCROLLING_BEGAN);
    }
    // Adds up the finger's movement, not the container's, so the damping past an end does not
    // lower the release velocity.
    _frameMove += delta;
    const Vec2 lo = minPosition();
    const Vec2 hi = maxPosition();
    const Vec2 from = _innerContainer->getPosition();
    auto axis = [this](float p, float d, float min, float max) {
        float q = p + d;
        // With max = 0, a step of 10 from -4 would reach 6 and is halved beyond the end to 3; the
        // same step from 3 starts outside and moves only 5, to 8.
        if (!_bounceEnabled) return std::clamp(q, min, max);
        // Past an end the container follows at half speed.
        if (q > max) q = p > max ? p + d * 0.5f : max + (q - max) * 0.5f;
        else if (q < min) q = p < min ? p + d * 0.5f : min + (q - min) * 0.5f;
        return q;
    };
    const Vec2 to(axis(from.x, delta.x, lo.x, hi.x), axis(from.y, delta.y, lo.y, hi.y));
    // CONTAINER_MOVED is sent only on a real change, while SCROLLING follows for each move, even
    // against a hard end.
    moveContainer(to, false);
    sendEvent(EventType::SCROLLING);
}

void ScrollView::handleRelease(bool withInertia) {
    // Ends without a matching press do nothing, such as those of a view whose direction was NONE
    // when the touch began.
    if (!_pressed) return;
    _pressed = false;
    const bool dragged = _dragging;
    _dragging = false;
    retain();
    if (dragged) sendEvent(EventType::SCROLLING_ENDED);
    // Release velocity over the last frames (the movement since the last
    // tick counts without extra time).
    Vec2 move = _frameMove;
    float time = 0.0f;
    for (int i = 0; i < _sampleCount; ++i) {
        // Walks from the newest sample back: with _sampleNext = 2 the slots are 1, 0, 5, 4 and so
        // on. Adding kSamples keeps the index from going negative.
        const int k = (_sampleNext - 1 - i + kSamples) % kSamples;
        if (time + _sampleTime[k] > kVelocityWindow + 1e-4f) break;
        move += _sampleMove[k];
        time += _sampleTime[k];
    }
    _frameMove = Vec2::ZERO;
    // The floor of one 60 Hz frame avoids dividing by zero when the touch ends before a tick. 30
    // points in 0.1 s give 300 points per second, which carry the container 300 x 0.5 / 2 = 75
    // points further.
    const Vec2 velocity = move / std::max(time, 1.0f / 60.0f);
    const Vec2 position = _innerContainer->getPosition();
    const bool outside = clampToRange(position) != position;
    // Outside the range, settling back goes before inertia and also happens after a cancelled
    // touch.
    if (outside && _bounceEnabled) {
        startBounceBackIfNeeded();
    } else if (dragged && withInertia && _inertiaEnabled && velocity.length() >= kMinInertiaSpeed) {
        // Velocity decaying linearly to 0 over the inertia time covers
        // velocity x time / 2.
        Vec2 target = position + velocity * (kInertiaTime * 0.5f);
        const Vec2 inside = clampToRange(target);
        if (_bounceEnabled) {
            const float mx = _contentSize.width * kInertiaOvershoot;
            const float my = _contentSize.height * kInertiaOvershoot;
            // A target within the range equals inside and is unchanged. In a view 400 high, a
            // target 75 points past the end is cut to 40, and tick then brings it back.
            target = Vec2(std::clamp(target.x, inside.x - mx, inside.x + mx),
                          std::clamp(target.y, inside.y - my, inside.y + my));
        } else {
            target = inside;
        }
        startAutoScroll(target, kInertiaTime, false);
    }
    release();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    // With no direction _pressed stays false, and the moves and the end of this touch are then
    // ignored.
    if (_direction != Direction::NONE) handlePress();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    if (_pressed) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease(false);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (_direction == Direction::NONE || !_touchEnabled || !_enabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    switch (event) {
        case TouchEventType::BEGAN:
            _interceptActive = false;
            // Registers the press although the child still owns the touch, so touching a child
            // also stops a running scroll.
            handlePress();
            break;
        case TouchEventType::MOVED: {
            if (!_pressed) break;
            if (!_interceptActive) {
                // Only movement along the scroll direction counts, and it must exceed the limit:
                // in a vertical view a sideways swipe stays with the child.
                const Vec2 offset = touch->getLocation() - sender->getTouchBeganPosition();
                bool far = false;
                if (_direction == Direction::VERTICAL) far = std::fabs(offset.y) > kInterceptDistance;
                else if (_direction == Direction::HORIZONTAL) far = std::fabs(offset.x) > kInterceptDistance;
                else far = offset.length() > kInterceptDistance;
                if (!far) break;
                _interceptActive = true;
                if (sender != this) sender->cancelTouchForIntercept();
            }
            // Applies only the latest touch step; the distance covered before the takeover is not
            // made up, so the container does not jump.
            handleMove(touch);
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // Without a takeover the container never followed this touch, so there is no inertia,
            // but a container caught out of range still settles back.
            handleRelease(event == TouchEventType::ENDED && _interceptActive);
            _interceptActive = false;
            break;
    }
}

}  // namespace ui
}  // namespace cocos2d
