/*
 * Draws a scroll bar for a scroll view as a track with a thumb inside it, both nine-slice sprites.
 * The view stores a copy of the listener, which fits the thumb to the view's scroll state at each
 * event and then passes the event on to the caller's callback. As no event has come when the bar
 * is attached, attachScrollBar fits the thumb once by hand.
 */
#include "ui/menu/ScrollBar.h"

#include <memory>
#include <utility>

#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/ui/Scale9Sprite.h"

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::ui::Scale9Sprite;
using cocos2d::ui::ScrollView;

namespace {

// The thumb fills the track inside a 2-point border.
constexpr float kBorder = 2.0f;

// Lives in the scroll view's callback slot. It keeps the thumb alive, so a
// bar removed before its view leaves nothing dangling.
class ScrollBarListener {
public:
    ScrollBarListener(const Size& size, ScrollView* view, Scale9Sprite* thumb, ScrollView::ccScrollViewCallback forward)
        : size_(size),
          view_(view),
          thumb_(retained(thumb)),
          forward_(std::move(forward)) {}

    // The thumb is updated first, so the forwarded callback runs with the bar already in step.
    void operator()(cocos2d::Ref* sender, ScrollView::EventType type) const {
        updateThumb();
        if (forward_) forward_(sender, type);
    }

    void updateThumb() const {
        Scale9Sprite* thumb = thumb_.get();
        if (thumb == nullptr || view_ == nullptr) return;
        const float w = size_.width - 2.0f * kBorder;
        const float h = size_.height - 2.0f * kBorder;
        const float inner = view_->getInnerContainerSize().height;
        const float visible = view_->getContentSize().height;
        // Nothing to scroll: the thumb fills the track. This also keeps an inner height of 0 away
        // from the divisions below.
        if (visible >= inner) {
            thumb->setContentSize(Size(w, h));
            thumb->setPosition(Vec2(kBorder, kBorder));
            return;
        }
        const float y = view_->getInnerContainerPosition().y;
        // For a 10 x 104 bar h is 100; a view of 200 over an inner height of 800 gives a thumb of
        // 25. At the top of the list y is -600, so the thumb sits at 2 + 75 = 77 and ends at 102,
        // the border; at the bottom y is 0 and it sits at 2.
        thumb->setContentSize(Size(w, visible * h / inner));
        thumb->setPosition(Vec2(kBorder, kBorder - y * h / inner));
    }

private:
    // Copies of the listener share this one retain, and the release comes when the last copy is
    // gone.
    static std::shared_ptr<Scale9Sprite> retained(Scale9Sprite* sprite) {
        if (sprite == nullptr) return nullptr;
        sprite->retain();
        return std::shared_ptr<Scale9Sprite>(sprite, [](Scale9Sprite* s) { s->release(); });
    }

    Size size_;
    ScrollView* view_;  // owns this listener
    std::shared_ptr<Scale9Sprite> thumb_;
    ScrollView::ccScrollViewCallback forward_;
};

// An empty nine-slice filled from frameName's texture with the texel
// rectangle and insets given (scaled to points); it stays empty when the frame
// is not registered.
Scale9Sprite* createBarPiece(const char* frameName, const Rect& texels, const Rect& insetTexels) {
    Scale9Sprite* piece = Scale9Sprite::create();
    if (piece == nullptr) return nullptr;
    const float s = 1.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    auto scaled = [s](const Rect& r) {
        // At a content scale factor of 2 the track's texels (48, 0, 20, 18) become (24, 0, 10, 9)
        // in points.
        return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
    };
    cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frameName);
    if (sprite != nullptr) piece->init(sprite, scaled(texels), false, scaled(insetTexels));
    // Positions then mean the lower left corner, as the thumb arithmetic expects.
    piece->setAnchorPoint(Vec2::ZERO);
    return piece;
}

}  // namespace

Scale9Sprite* attachScrollBar(ScrollView* view, cocos2d::Node* parent, const Vec2& topLeft, const Size& size,
                              const ScrollView::ccScrollViewCallback& onEvent) {
    Scale9Sprite* track = createBarPiece("menu/ScrollArea", Rect(48, 0, 20, 18), Rect(7, 7, 6, 4));
    if (track == nullptr) return nullptr;
    // Turns the top-left corner into the bottom-left one: y 200 with a height of 150 becomes 50.
    track->setPosition(topLeft - Vec2(0.0f, size.height));
    track->setContentSize(size);
    if (parent != nullptr) parent->addChild(track);

    Scale9Sprite* thumb = createBarPiece("menu/ScrollBox", Rect(68, 0, 16, 12), Rect(5, 5, 6, 2));
    // With no thumb the track is returned alone and the view gets no listener, so onEvent is not
    // called either.
    if (thumb == nullptr) return track;
    track->addChild(thumb);
    thumb->setContentSize(size - Size(2.0f * kBorder, 2.0f * kBorder));
    thumb->setPosition(Vec2(kBorder, kBorder));

    if (view == nullptr) return track;
    // Turns off the engine's own bar, which would otherwise show beside this one.
    view->setScrollBarEnabled(false);
    const ScrollBarListener listener(size, view, thumb, onEvent);
    view->addEventListener(listener);
    // The local listener and the view's copy share the thumb, so updating through either has the
    // same effect.
    listener.updateThumb();
    return track;
}
