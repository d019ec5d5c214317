// Switches a page between a small set of sub-pages: icon buttons (the
// current one lit and not tappable), the L and R keys and horizontal swipes.
// A change slides the new sub-page in from the side over 0.75 s.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/2d/Node.h"
#include "ui/menu/InputManager.h"

namespace cocos2d {
class Sprite;
class SpriteFrame;
}  // namespace cocos2d

namespace nsMenu {

class ArrowNavigator;
class CustomButton;

class Pager : public cocos2d::Node {
public:
    // Tag of the slide that takes the old sub-page away.
    static constexpr int kSlideOutTag = 1234;
    static constexpr float kSlideSeconds = 0.75f;

    Pager() = default;
    ~Pager() override;

    // Lights icon index, makes every other icon tappable, and makes index
    // current.
    virtual void setCurrent(int index);
    // Takes the page's input-manager events: L shows the previous sub-page,
    // R the next one.
    virtual void onKey(nsInput::EventType type, int value);

    // Shows index (taken modulo count), sliding in from the right when
    // direction > 0 and from the left otherwise. Nothing happens while
    // locked, during a slide, or with fewer than two sub-pages.
    void changePage(int index, int direction);
    // Adds to controlHost a swipe detector: a swipe of at least 100 points to
    // the left shows the next sub-page, to the right the previous one.
    void createSwipeControl();
    // Adds to controlHost the edge arrows (left: previous, right: next) and,
    // when there are icon pictures, previews of the neighbouring icons on
    // them.
    void createArrows();

    cocos2d::Node* controlHost = nullptr;
    cocos2d::Node* pageHost = nullptr;
    cocos2d::Node* swipeDetector = nullptr;
    ArrowNavigator* arrows = nullptr;
    std::vector<CustomButton*> icons;
    // Retained; empty for pagers without icon pictures.
    std::vector<cocos2d::SpriteFrame*> iconFrames;
    std::array<cocos2d::Sprite*, 2> previews{};
    std::function<cocos2d::Node*(int)> pageFactory;
    int count = 0;
    int current = 0;
    cocos2d::Node* currentPage = nullptr;
    // Distance of the slide; 0 means the window width.
    float pageWidth = 0;
    bool locked = false;
    bool animating = false;

protected:
    // The click of icon i.
    void onIconTap(int i) { changePage(i, i - current); }
    // Adds icon i of iconFrames[i] (a 40 x 40 button) whose picture's
    // top-left corner is at corner, tapping it shows sub-page i. False when
    // it cannot be made.
    bool addIcon(int i, const cocos2d::Vec2& corner);
    // The icon picture k steps from index, wrapping; null without pictures.
    cocos2d::SpriteFrame* neighbourFrame(int index, int k) const;
};

}  // namespace nsMenu
