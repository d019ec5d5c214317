#pragma once

// The base of every touchable widget: hit test over the content box (inside
// every clipping ancestor, visible with all ancestors), highlight while a
// touch is down on it, touch and click callbacks, press-state hooks for
// subclasses, swallowing, and touch propagation to ancestor widgets so that a
// scroll view can take a drag over from a row.

#include <functional>

#include "engine/2d/Node.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;

    // Enabling registers the widget's own touch listener (scene-graph
    // priority, swallowing unless switched off).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Disabled widgets take no touches; the press state follows.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Not bright: the disabled look without disabling touches.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Touches on the widget are offered to ancestor widgets (scroll views).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // The content size is the hit area either way; kept for callers.
    virtual void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // Each replaces the previous callback.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Whether the world point lies in the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether the world point lies inside every clipping ancestor.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Visible with all ancestors.
    bool isVisibleInTree() const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Called by an ancestor that takes the current touch over (a scroll view
    // starting a drag): CANCELED is sent at once, the highlight goes off and
    // the rest of the touch only travels to the ancestors.
    void cancelTouchForIntercept();

    void cleanup() override;
    void onEnter() override;

protected:
    Widget();
    ~Widget() override;

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // A touch on sender (this widget or a descendant) offered to this widget;
    // the base passes it on to the next widget ancestor when propagating.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = true;
    // The current touch was taken over by an ancestor.
    bool _touchIntercepted = false;

    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;

private:
    void updatePressState();
    void sendTouchEvent(TouchEventType type);

    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
};

}  // namespace ui
}  // namespace cocos2d
