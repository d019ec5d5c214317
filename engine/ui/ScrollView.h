#pragma once

// A clipping view over an inner container that the user drags. The
// container's position is its bottom-left corner relative to the view:
// y = view height - container height shows the top, y = 0 the bottom.
// Dragging follows the touch; with bounce on, a drag past an end overshoots
// elastically and settles back in 0.5 s; with inertia on, the release
// velocity carries on and decays over 0.5 s. Touches that begin on widgets
// inside the view are taken over once they move more than 5 points in a
// direction the view scrolls. Children added to the view go into the
// container.

#include <functional>
#include <memory>

#include "engine/ui/Layout.h"

namespace cocos2d {
namespace ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
        SCROLLING_BEGAN = 10,
        SCROLLING_ENDED = 11,
        AUTOSCROLL_ENDED = 12,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    // How far (points) a touch that began on a child widget moves before the
    // view takes it over.
    static constexpr float kInterceptDistance = 5.0f;
    // Time the container takes to settle back after an overshoot.
    static constexpr float kBounceTime = 0.5f;
    // Time the release velocity takes to decay.
    static constexpr float kInertiaTime = 0.5f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // The view rectangle; the container is never smaller.
    void setContentSize(const Size& size) override;
    // Raised to the view size. The container's top edge keeps its place in
    // the view, within the scroll range.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Layout* getInnerContainer() const { return _innerContainer; }
    // Not clamped; always reports CONTAINER_MOVED.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    // Moves the container to position (clamped to the scroll range) over
    // time seconds, easing out; time <= 0 jumps.
    void scrollToPosition(const Vec2& position, float time);
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDragging() const { return _dragging; }

    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }

    // One callback; the next call replaces it.
    void addEventListener(const ccScrollViewCallback& callback);

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    ScrollView();
    ~ScrollView() override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    // Lowest and highest container positions that leave no gap.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampToRange(const Vec2& position) const;
    // Sets the container position; reports CONTAINER_MOVED when it changed
    // (always when force is set).
    void moveContainer(const Vec2& position, bool force);

    Layout* _innerContainer = nullptr;

private:
    bool scrollsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool scrollsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }
    void sendEvent(EventType type);
    void handlePress();
    void handleMove(Touch* touch);
    void handleRelease(bool withInertia);
    void startAutoScroll(const Vec2& target, float time, bool bounceBack);
    void startBounceBackIfNeeded();
    void ensureTicking();
    void tick(float dt);

    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;
    // Shared so that a callback replacing itself runs to its end, and calling
    // it copies nothing.
    std::shared_ptr<ccScrollViewCallback> _eventCallback;

    // Touch state.
    bool _pressed = false;         // a touch is down on the view or a child widget
    bool _dragging = false;        // the container follows that touch
    bool _interceptActive = false; // a child's touch was taken over
    Vec2 _frameMove;               // drag movement since the last tick
    static constexpr int kSamples = 6;
    Vec2 _sampleMove[kSamples];
    float _sampleTime[kSamples] = {};
    int _sampleCount = 0;
    int _sampleNext = 0;

    // Automatic motion (inertia, bounce back, scrolls).
    bool _autoScrolling = false;
    bool _autoIsBounce = false;
    Vec2 _autoStart;
    Vec2 _autoTarget;
    float _autoTime = 0.0f;
    float _autoElapsed = 0.0f;
};

}  // namespace ui
}  // namespace cocos2d
