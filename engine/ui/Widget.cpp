/*
 * Turns the dispatcher's one-by-one touches into highlight changes, touch events and clicks on the
 * content box. A touch accepted in onTouchBegan runs through moves to an end or a cancel, and at
 * each stage it is offered to the ancestor widgets before the widget's own callback runs. An
 * ancestor may answer with cancelTouchForIntercept, and _touchIntercepted then keeps the widget's
 * callbacks quiet for the moves and the end that follow. The enabled, bright and highlighted flags
 * meet in updatePressState, which runs one hook for subclasses.
 */
#include "engine/ui/Widget.h"

#include <new>

#include "engine/2d/ClippingRectangleNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"

namespace cocos2d {
namespace ui {

Widget::Widget() { _anchorPoint = Vec2(0.5f, 0.5f); }

Widget::~Widget() { CC_SAFE_RELEASE(_touchListener); }

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    if (widget != nullptr && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// ---------------------------------------------------------------- states

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (enabled) {
        // Enabling twice must not add the same listener a second time.
        if (_touchListener != nullptr && _touchListener->isRegistered()) return;
        // A listener kept from an earlier disable is added again as it is.
        if (_touchListener == nullptr) {
            _touchListener = EventListenerTouchOneByOne::create();
            // Balanced by the release in cleanup or in the destructor; cleanup also nulls the
            // pointer, so the destructor does not release it again.
            _touchListener->retain();
            _touchListener->setSwallowTouches(_swallowTouches);
            // The lambdas hold this without retaining it, so the listener does not keep its own
            // widget alive. They call virtual methods, so a subclass's overrides get the touches.
            _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
            _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
            _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
            _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        }
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener != nullptr) {
        // Kept for the next enable: a button switched on and off while frames
        // run makes no listener.
        getEventDispatcher()->removeEventListener(_touchListener);
    }
}

// _touchEnabled is left as it is: true with no listener is what tells onEnter to build a new one.
void Widget::cleanup() {
    Node::cleanup();  // removes the listener from the dispatcher
    CC_SAFE_RELEASE_NULL(_touchListener);
}

void Widget::onEnter() {
    // A widget cleaned up on removal and added again takes touches again.
    if (_touchEnabled && _touchListener == nullptr) setTouchEnabled(true);
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept even without a listener, since setTouchEnabled hands the flag to the one it creates.
    _swallowTouches = swallow;
    if (_touchListener != nullptr) _touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    updatePressState();
}

void Widget::setBright(bool bright) {
    if (_bright == bright) return;
    _bright = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    updatePressState();
}

// The disabled look wins over the highlight: a highlighted widget with bright off still gets the
// disabled hook. The retain keeps the widget alive should a hook drop the last other reference to
// it.
void Widget::updatePressState() {
    retain();
    if (!_enabled || !_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
    release();
}

// ---------------------------------------------------------------- hit tests

bool Widget::hitTest(const Vec2& worldPoint) const {
    // In node space the box starts at 0,0 whatever the anchor point is: for a 100 x 40 widget,
    // (50, 20) is a hit and (-1, 20) is not.
    const Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(p)) {
            if (!layout->isClippingEnabled()) continue;
            const Size& s = layout->getContentSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(layout->convertToNodeSpace(worldPoint))) return false;
        } else if (const auto* clip = dynamic_cast<const ClippingRectangleNode*>(p)) {
            if (!clip->isClippingEnabled()) continue;
            // This node clips to a region of its own, not to its content size as a Layout does.
            if (!clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(worldPoint))) return false;
        }
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- touches

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Cleared before the checks, so a takeover of an earlier touch cannot mute this one.
    _touchIntercepted = false;
    if (!_touchEnabled || !_enabled || !isVisibleInTree()) return false;
    const Vec2 p = touch->getLocation();
    if (!hitTest(p) || !isClippingParentContainsPoint(p)) return false;
    _touchBeganPosition = p;
    _touchMovePosition = p;
    // Callbacks may remove the widget from its parent; the reference held until the release keeps
    // this valid for the lines after them.
    retain();
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    _touchMovePosition = p;
    retain();
    // The highlight follows the finger: sliding off the widget turns it off, sliding back turns it
    // on again.
    if (!_touchIntercepted) setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    // Tested again because an ancestor may have taken the touch over during the propagation just
    // above.
    if (!_touchIntercepted) sendTouchEvent(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    if (_touchIntercepted) {
        _touchIntercepted = false;
    } else {
        // Read before setHighlighted clears it. A finger lifted on the widget gives ENDED and a
        // click; one lifted after sliding off, or after the widget was disabled during the touch,
        // gives CANCELED.
        const bool highlighted = _highlighted;
        setHighlighted(false);
        if (highlighted && _enabled) {
            sendTouchEvent(TouchEventType::ENDED);
            if (_clickCallback) {
                // Looked up after ENDED was sent, so a click callback set by that handler is the
                // one that runs. The copy stays valid if the callback replaces itself.
                const ccWidgetClickCallback click = _clickCallback;
                click(this);
            }
        } else {
            sendTouchEvent(TouchEventType::CANCELED);
        }
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    if (_touchIntercepted) {
        _touchIntercepted = false;
    } else {
        setHighlighted(false);
        sendTouchEvent(TouchEventType::CANCELED);
    }
    release();
}

void Widget::cancelTouchForIntercept() {
    if (_touchIntercepted) return;
    // Set before the callbacks run, so a nested call returns at once and CANCELED is not sent
    // twice.
    _touchIntercepted = true;
    retain();
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
    release();
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!_touchCallback) return;
    // A copy: the callback may replace itself.
    const ccWidgetTouchCallback callback = _touchCallback;
    callback(this, type);
}

// Finds the nearest widget above, passing over plain nodes in between; null when there is none.
Widget* Widget::getWidgetParent() const {
    for (Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    }
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    Widget* parent = getWidgetParent();
    if (parent != nullptr) parent->interceptTouchEvent(event, sender, touch);
}

// Together with propagateTouchEvent this climbs one widget at a time with the original sender;
// here, a widget with propagation off ends the climb.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (_propagateTouchEvents) propagateTouchEvent(event, sender, touch);
}

}  // namespace ui
}  // namespace cocos2d
